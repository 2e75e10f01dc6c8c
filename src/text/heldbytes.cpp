/*
 * Writes and recognises the three-byte UTF-8 form of the held characters. HoldInvalidUtf8 copies
 * each valid run unchanged and turns each byte that utf8::FirstInvalid reports into one held
 * character.
 */
#include "heldbytes.h"

#include <cstring>

#include "utf8.h"

// In UTF-8 the range is EF 9E 80 - EF 9F BF.

void AppendHeldByte(std::string &out, unsigned char byte)
{
    const char32_t code = HeldByteCharacter(byte);
    // Every held code point has 0xF as its top four bits, so the lead byte is always EF; byte 0xC1
    // gives U+F7C1, which is written as EF 9F 81.
    out += '\xEF';
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
}

size_t HeldByteAt(std::string_view text, size_t pos)
{
    if (pos + 2 >= text.size() || text[pos] != '\xEF')
        return 0;
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    const auto third = static_cast<unsigned char>(text[pos + 2]);
    // A second byte of 9E or 9F singles out U+F780 to U+F7FF among the sequences that start with
    // EF.
    return (second == 0x9E || second == 0x9F) && (third & 0xC0) == 0x80 ? 3 : 0;
}

size_t CountHeldBytes(std::string_view text)
{
    size_t count = 0;
    const char *const begin = text.data();
    const char *p = begin;
    const char *const end = begin + text.size();
    while (p < end) {
        const void *found = std::memchr(p, '\xEF', static_cast<size_t>(end - p));
        if (!found)
            break;
        const auto pos = static_cast<size_t>(static_cast<const char *>(found) - begin);
        if (HeldByteAt(text, pos)) {
            ++count;
            // Skipping the whole sequence keeps its continuation bytes from being searched again.
            p = begin + pos + 3;
        } else {
            p = begin + pos + 1;
        }
    }
    return count;
}

std::string HoldInvalidUtf8(std::string_view bytes, size_t *firstHeld, size_t *heldCount)
{
    size_t count = 0;
    std::string out;
    out.reserve(bytes.size());
    size_t first = std::string_view::npos;
    size_t pos = 0;
    while (pos < bytes.size()) {
        // The offset is relative to pos, so it also serves as the length of the valid run before
        // the bad byte.
        const size_t bad = utf8::FirstInvalid(bytes.substr(pos));
        if (bad == std::string_view::npos) {
            out.append(bytes.substr(pos));
            break;
        }
        out.append(bytes.substr(pos, bad));
        pos += bad;
        if (first == std::string_view::npos)
            first = pos;
        // One byte at a time: the next one may start a well-formed sequence.
        AppendHeldByte(out, static_cast<unsigned char>(bytes[pos]));
        ++pos;
        ++count;
    }
    if (firstHeld)
        *firstHeld = first;
    if (heldCount)
        *heldCount = count;
    return out;
}
