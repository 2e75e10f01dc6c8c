#include "textfiledetect.h"

#include <algorithm>

#include "filebytes.h"
#include "japanesecode.h"
#include "unicodedecode.h"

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
        result.Text = DecodeJapaneseCode(text, result.Code);
        break;
    }
    result.LineEnd = ChooseLineEnd(CountLineEnds(result.Text));
    return result;
}

std::optional<TDetectedText> LoadTextFileDetect(const std::string &path, int *error)
{
    const auto bytes = ReadFileBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return DecodeTextDetect(*bytes);
}
