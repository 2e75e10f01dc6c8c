#include "textfiledetect.h"

#include <algorithm>

#include "codepage.h"
#include "documentencoding.h"
#include "filebytes.h"
#include "japanesecode.h"
#include "legacycodepage.h"
#include "unicodedecode.h"
#include "utf8.h"

TDetectedText DecodeTextDetect(std::string_view bytes)
{
    TDetectedText result;
    std::string spaced;
    std::string_view text = bytes;
    if (text.find('\0') != std::string_view::npos) {
        spaced.assign(bytes);
        std::replace(spaced.begin(), spaced.end(), '\0', ' ');
        text = spaced;
    }
    result.Code = DetectCharCode(text);
    switch (result.Code) {
    case CharCode::Binary:
        // 0xFF makes a text binary to the Japanese-code detection, but it is a letter in the
        // other code pages (CP1251's я); control bytes below 0x08 stay binary.
        if (!text.empty() && std::none_of(text.begin(), text.end(), [](char c) { return c >= 0 && c < 0x08; })) {
            if (const int codePage = ChooseLegacyCodePage(text); codePage != 932 && codePage != Utf8CodePage) {
                result.CodePage = codePage;
                result.Text = DecodeCodePage(text, CodePageCharset(codePage));
            }
        }
        break;
    case CharCode::Utf16Le:
    case CharCode::Utf16Be:
        // From the original bytes: their zero bytes are half of most characters.
        result.Text = DecodeUtf16(bytes, result.Code == CharCode::Utf16Be);
        break;
    case CharCode::Utf8Bom:
        result.Text = Utf8BomToAnsi(text);
        break;
    case CharCode::Utf8:
        result.Text = Utf8ToAnsi(text);
        break;
    default:
        // Bytes of another Windows code page look like Japanese codes too.
        if (result.Code != CharCode::Jis && result.Code != CharCode::JisOld && !utf8::IsAscii(text)) {
            const int codePage = ChooseLegacyCodePage(text);
            if (codePage == Utf8CodePage) {
                result.Code = CharCode::Utf8;
                result.Text = Utf8ToAnsi(text);
                break;
            }
            if (codePage != 932) {
                result.CodePage = codePage;
                result.Text = DecodeCodePage(text, CodePageCharset(codePage));
                break;
            }
        }
        result.Text = DecodeJapaneseCode(text, result.Code);
        break;
    }
    result.LineEnd = ChooseLineEnd(CountLineEnds(result.Text));
    return result;
}

std::string DetectedEncodingName(const TDetectedText &text)
{
    if (text.CodePage != 0)
        return CodePageCharset(text.CodePage);
    return CharCodeName(text.Code);
}

std::optional<TDetectedText> LoadTextFileDetect(const std::string &path, int *error)
{
    const auto bytes = ReadFileBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return DecodeTextDetect(*bytes);
}
