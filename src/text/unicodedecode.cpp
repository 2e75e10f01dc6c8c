/*
 * Turns Unicode file bytes into internal UTF-8. UTF-8 input is kept as it is when well-formed, and
 * otherwise sanitized byte by byte. UTF-16 is converted unit by unit into a buffer sized for the
 * worst case, then trimmed to what was written. ReadUtf16File only adds the reading of the file.
 */
#include "unicodedecode.h"

#include "filebytes.h"
#include "utf8.h"

#include <algorithm>
#include <cstring>

std::string Utf8ToAnsi(std::string_view bytes)
{
    if (utf8::IsValid(bytes))
        return std::string(bytes);
    return utf8::Sanitize(bytes);
}

std::string Utf8BomToAnsi(std::string_view bytes)
{
    // Clamping the start keeps substr from throwing on inputs shorter than three bytes; those give
    // empty text.
    return Utf8ToAnsi(bytes.substr(std::min<size_t>(3, bytes.size())));
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    const size_t units = bytes.size() / 2;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    auto unit = [&](size_t k) -> char32_t {
        const unsigned a = data[2 * k];
        const unsigned b = data[2 * k + 1];
        // In little-endian order the bytes 42 30 give unit 0x3042.
        return bigEndian ? (a << 8) | b : (b << 8) | a;
    };
    // Each unit gives at most three bytes (a pair of units four), plus a final U+FFFD.
    std::string out(units * 3 + 3, '\0');
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    auto putReplacement = [&o] {
        std::memcpy(o, utf8::Replacement.data(), utf8::Replacement.size());
        o += utf8::Replacement.size();
    };
    size_t k = 0;
    // Only a mark in the first unit is dropped; U+FEFF later on is decoded as a character.
    if (units > 0 && unit(0) == 0xFEFF)
        k = 1;
    for (; k < units; ++k) {
        char32_t u = unit(k);
        if (u < 0x80) {
            *o++ = u == 0 ? ' ' : static_cast<unsigned char>(u);
        } else if (u < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (u >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else if (u < 0xD800 || u > 0xDFFF) {
            *o++ = static_cast<unsigned char>(0xE0 | (u >> 12));
            *o++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else if (u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
            // A pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++k consumes
            // the low unit.
            u = 0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00);
            ++k;
            *o++ = static_cast<unsigned char>(0xF0 | (u >> 18));
            *o++ = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else {
            // A low surrogate on its own, or a high surrogate without a low one after it, becomes
            // one U+FFFD.
            putReplacement();
        }
    }
    // The integer division above ignores an odd final byte, so it is marked here with a U+FFFD.
    if (bytes.size() % 2 != 0)
        putReplacement();
    // Trims the worst-case buffer to the bytes actually written.
    out.resize(static_cast<size_t>(reinterpret_cast<char *>(o) - out.data()));
    return out;
}

std::optional<std::string> ReadUtf16File(const std::string &path, bool bigEndian, int *error)
{
    auto bytes = ReadFileBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return DecodeUtf16(*bytes, bigEndian);
}
