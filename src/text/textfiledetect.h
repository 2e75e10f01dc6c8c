#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "charcode.h"
#include "lineends.h"

// A text file of any supported encoding brought into UTF-8.
struct TDetectedText
{
    CharCode Code = CharCode::Binary;
    // The Windows code page the text was read in when it is neither Unicode nor Japanese
    // (874, 936, 949, 950, 1250-1258; see ChooseLegacyCodePage), else 0. Code then still says
    // what the Japanese-code detection made of the bytes.
    int CodePage = 0;
    TLineEnd LineEnd = TLineEnd::CrLf;
    // Empty for Binary: such bytes are not decoded.
    std::string Text;

    // Binary bytes, not decoded (a code page may take bytes that look binary to the
    // Japanese-code detection: CP1251's я is 0xFF).
    bool IsBinary() const { return Code == CharCode::Binary && CodePage == 0; }
};

// Detects the encoding of the bytes and decodes them. Zero bytes count as spaces, in the
// detection and in the text. Bytes that do not decode become U+FFFD.
TDetectedText DecodeTextDetect(std::string_view bytes);

// What detect shows for a result: "CP1251" for a code page, else the CharCode's name.
std::string DetectedEncodingName(const TDetectedText &text);

// Reads a file and decodes it as above. Nothing when it cannot be read; error then holds
// the errno value.
std::optional<TDetectedText> LoadTextFileDetect(const std::string &path, int *error = nullptr);
