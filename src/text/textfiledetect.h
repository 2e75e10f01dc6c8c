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
    TLineEnd LineEnd = TLineEnd::CrLf;
    // Empty for Binary: such bytes are not decoded.
    std::string Text;
};

// Detects the encoding of the bytes and decodes them. Zero bytes count as spaces, in the
// detection and in the text.
TDetectedText DecodeTextDetect(std::string_view bytes);

// Reads a file and decodes it as above. Nothing when it cannot be read; error then holds
// the errno value.
std::optional<TDetectedText> LoadTextFileDetect(const std::string &path, int *error = nullptr);
