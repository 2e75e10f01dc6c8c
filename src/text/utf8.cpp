/*
 * Validates, measures and decodes UTF-8 by hand. SequenceLength defines a well-formed sequence,
 * and FirstInvalid, TruncatedTail, Next and Sanitize rely on it. FirstInvalid adds fast paths that
 * must accept exactly what SequenceLength accepts, or IsValid would disagree with Sanitize. Append
 * is the encoding direction, which the transforms and decoders use to write code points.
 */
#include "utf8.h"

#include <cstdint>
#include <cstring>

namespace utf8 {

namespace {

inline unsigned char Byte(std::string_view text, size_t pos)
{
    return static_cast<unsigned char>(text[pos]);
}

inline bool IsTrail(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

} // namespace

// Requires pos < text.size(), since the lead byte is read unchecked. Leads 0x80-0xC1 are stray
// trail bytes or overlong two-byte forms. E3 81 82 gives 3, and E0 80 80 gives 0.
size_t SequenceLength(std::string_view text, size_t pos)
{
    const size_t size = text.size();
    const unsigned char b0 = Byte(text, pos);
    if (b0 < 0x80)
        return 1;
    if (b0 < 0xC2)
        return 0;
    if (b0 < 0xE0) {
        return pos + 1 < size && IsTrail(Byte(text, pos + 1)) ? 2 : 0;
    }
    if (b0 < 0xF0) {
        // Fewer than three bytes remain, so the sequence is truncated.
        if (pos + 2 >= size)
            return 0;
        const unsigned char b1 = Byte(text, pos + 1);
        if (!IsTrail(b1) || !IsTrail(Byte(text, pos + 2)))
            return 0;
        if (b0 == 0xE0 && b1 < 0xA0)
            return 0; // overlong
        if (b0 == 0xED && b1 >= 0xA0)
            return 0; // surrogate
        return 3;
    }
    if (b0 < 0xF5) {
        if (pos + 3 >= size)
            return 0;
        const unsigned char b1 = Byte(text, pos + 1);
        if (!IsTrail(b1) || !IsTrail(Byte(text, pos + 2)) || !IsTrail(Byte(text, pos + 3)))
            return 0;
        if (b0 == 0xF0 && b1 < 0x90)
            return 0; // overlong
        if (b0 == 0xF4 && b1 >= 0x90)
            return 0; // above U+10FFFF
        return 4;
    }
    return 0;
}

size_t FirstInvalid(std::string_view text, bool *multiByte)
{
    const auto *begin = reinterpret_cast<const unsigned char *>(text.data());
    const unsigned char *p = begin;
    const unsigned char *const end = begin + text.size();
    bool multi = false;
    size_t invalid = std::string_view::npos;
    while (p < end) {
        // ASCII runs eight bytes at a time; most script text is ASCII.
        if (end - p >= 8) {
            std::uint64_t block;
            std::memcpy(&block, p, 8);
            if ((block & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned b0 = *p;
        if (b0 < 0x80) {
            ++p;
            continue;
        }
        multi = true;
        // Three-byte sequences (all of Japanese) inline; the rest through SequenceLength.
        if ((b0 & 0xF0) == 0xE0 && end - p >= 3) {
            const unsigned b1 = p[1];
            // Repeats SequenceLength's E0 and ED limits, so this fast path accepts exactly the
            // same three-byte sequences.
            if (IsTrail(b1) && IsTrail(p[2]) && (b0 != 0xE0 || b1 >= 0xA0) && (b0 != 0xED || b1 < 0xA0)) {
                p += 3;
                continue;
            }
        }
        // Two- and four-byte sequences, and three-byte ones the fast path rejected, are decided
        // here; 0 marks the first bad offset.
        const size_t len = SequenceLength(text, static_cast<size_t>(p - begin));
        if (len == 0) {
            invalid = static_cast<size_t>(p - begin);
            break;
        }
        p += len;
    }
    if (multiByte)
        *multiByte = multi;
    return invalid;
}

bool IsValid(std::string_view text)
{
    return FirstInvalid(text) == std::string_view::npos;
}

size_t TruncatedTail(std::string_view text)
{
    // Tries cuts of one to three bytes from the end, skipping trail bytes until a lead is found.
    // The cut must leave at least one byte before it, so a text holding only a fragment gives 0.
    for (size_t cut = 1; cut <= 3 && cut < text.size(); ++cut) {
        const size_t start = text.size() - cut;
        const unsigned char lead = Byte(text, start);
        if (IsTrail(lead))
            continue;
        const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        // A need no larger than the cut means the last sequence is complete, or the lead cannot
        // start one (need 0 or above F4).
        if (need <= cut || lead > 0xF4)
            return 0;
        // The cut sequence must be a prefix of a well-formed one: pad it and check.
        std::string padded(text.substr(start));
        if (cut == 1)
            padded += lead == 0xE0 ? '\xA0' : lead == 0xF0 ? '\x90' : '\x80';
        while (padded.size() < need)
            padded += '\x80';
        if (SequenceLength(padded, 0) != need)
            return 0;
        const std::string_view head = text.substr(0, start);
        // An ASCII head gives no evidence of UTF-8, so a lone high byte at the end counts as
        // another encoding.
        if (!IsValid(head) || IsAscii(head))
            return 0;
        return cut;
    }
    return 0;
}

bool IsAscii(std::string_view text)
{
    // ORs all bytes, so the high bit survives if any byte has it; empty text counts as ASCII.
    unsigned char any = 0;
    for (char c : text)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

bool HasBom(std::string_view text)
{
    return text.substr(0, 3) == Bom;
}

void Append(std::string &out, char32_t code)
{
    // Surrogates and values above U+10FFFF cannot be encoded, so they become U+FFFD.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

char32_t Next(std::string_view text, size_t &pos)
{
    const unsigned char b0 = Byte(text, pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    const size_t len = SequenceLength(text, pos);
    // A malformed byte yields U+FFFD and advances one byte, so callers still make progress.
    if (len == 0) {
        ++pos;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead. For E3 81 82 the steps are 0x03, then 0xC1, then 0x3042.
    char32_t code = b0 & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (size_t i = 1; i < len; ++i)
        code = (code << 6) | (Byte(text, pos + i) & 0x3F);
    pos += len;
    return code;
}

std::string Sanitize(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t len = SequenceLength(text, pos);
        // Each bad byte is replaced on its own, so a cut three-byte tail of two bytes gives two
        // U+FFFD.
        if (len == 0) {
            out += Replacement;
            ++pos;
        } else {
            out.append(text.substr(pos, len));
            pos += len;
        }
    }
    return out;
}

} // namespace utf8
