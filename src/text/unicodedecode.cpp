#include "unicodedecode.h"

#include "filebytes.h"
#include "utf8.h"

#include <algorithm>

std::string Utf8ToAnsi(std::string_view bytes)
{
    if (utf8::IsValid(bytes))
        return std::string(bytes);
    return utf8::Sanitize(bytes);
}

std::string Utf8BomToAnsi(std::string_view bytes)
{
    return Utf8ToAnsi(bytes.substr(std::min<size_t>(3, bytes.size())));
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t k) -> char16_t {
        const auto a = static_cast<unsigned char>(bytes[2 * k]);
        const auto b = static_cast<unsigned char>(bytes[2 * k + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    size_t k = 0;
    if (units > 0 && unit(0) == 0xFEFF)
        k = 1;
    for (; k < units; ++k) {
        const char16_t u = unit(k);
        if (u == 0) {
            out += ' ';
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00
                   && unit(k + 1) <= 0xDFFF) {
            utf8::Append(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
            ++k;
        } else {
            utf8::Append(out, u); // a lone surrogate turns into U+FFFD there
        }
    }
    if (bytes.size() % 2 != 0)
        out += utf8::Replacement;
    return out;
}

std::optional<std::string> ReadUtf16File(const std::string &path, bool bigEndian, int *error)
{
    auto bytes = ReadFileBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return DecodeUtf16(*bytes, bigEndian);
}
