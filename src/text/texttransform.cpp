/*
 * Implements the width, case and kana conversions by walking UTF-8 text with Transform. Transform
 * hands each well-formed character to a map callback and copies it unchanged when the callback
 * declines. TransformEach adapts one-to-one maps. The two half-width kana converters use Transform
 * directly, because they read or write a separate voiced or semi-voiced mark. They also share the
 * HalfToFullKana table and the voiceable ranges.
 */
#include "texttransform.h"

#include <array>

#include "utf8.h"

namespace {

// Full-width katakana for U+FF67-U+FF9D.
constexpr std::array<char16_t, 0xFF9D - 0xFF67 + 1> HalfToFullKana = {
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, // ｧ-ｯ
    0x30FC,                                                                 // ｰ
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA,                                 // ｱ-ｵ
    0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,                                 // ｶ-ｺ
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD,                                 // ｻ-ｿ
    0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8,                                 // ﾀ-ﾄ
    0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE,                                 // ﾅ-ﾉ
    0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB,                                 // ﾊ-ﾎ
    0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2,                                 // ﾏ-ﾓ
    0x30E4, 0x30E6, 0x30E8,                                                 // ﾔ-ﾖ
    0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED,                                 // ﾗ-ﾛ
    0x30EF, 0x30F3,                                                         // ﾜ ﾝ
};

// Half-width voiced and semi-voiced marks; they come as separate characters after a half-width
// kana.
constexpr char32_t VoicedMark = 0xFF9E;
constexpr char32_t SemiVoicedMark = 0xFF9F;

// Half-width form of a plain katakana (U+30A1-U+30FA), or 0 when there is none.
char32_t FullToHalfKana(char32_t c)
{
    // Linear search of the table, with the index mapping back to U+FF67 + i: 0x30A2 sits at index
    // 10, giving U+FF71.
    for (size_t i = 0; i < HalfToFullKana.size(); ++i) {
        if (HalfToFullKana[i] == c)
            return 0xFF67 + static_cast<char32_t>(i);
    }
    // Half-width wo (U+FF66) lies just below the table's first code point, so it is checked on its
    // own.
    if (c == 0x30F2)
        return 0xFF66; // ｦ
    return 0;
}

// Plain kana whose voiced form is the next code point: the ka to to rows (small tsu excluded) and
// the ha row. U+30A6 is voiceable but voices to U+30F4, outside that pattern.
bool IsVoiceable(char32_t full)
{
    return (full >= 0x30AB && full <= 0x30C8 && full != 0x30C3) || (full >= 0x30CF && full <= 0x30DB)
        || full == 0x30A6;
}

// The ha row, whose semi-voiced form is two code points on, as in U+30CF to U+30D1.
bool IsSemiVoiceable(char32_t full)
{
    return full >= 0x30CF && full <= 0x30DB;
}

// Walks the text character by character; map returns the replacement text of a character
// and how many following characters it also consumed, or nothing to copy it.
template <typename Map>
std::string Transform(std::string_view text, Map map)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        // A malformed byte is copied alone, and scanning resumes at the following byte, so bad
        // input never stops the walk.
        const size_t len = utf8::SequenceLength(text, pos);
        if (len == 0) {
            out += text[pos++];
            continue;
        }
        size_t next = pos;
        const char32_t c = utf8::Next(text, next);
        // The callback may move next forward to consume following characters, as the voiced-mark
        // join does.
        if (!map(c, text, next, out))
            out.append(text.substr(pos, len));
        pos = next;
    }
    return out;
}

// A transform that maps one character to one character (0 for unchanged).
template <typename Map>
std::string TransformEach(std::string_view text, Map map)
{
    return Transform(text, [&](char32_t c, std::string_view, size_t &, std::string &out) {
        const char32_t mapped = map(c);
        if (mapped == 0)
            return false;
        utf8::Append(out, mapped);
        return true;
    });
}

// Offset 0xFEE0 from ASCII to the full-width block: 'A' (0x41) becomes U+FF21.
constexpr char32_t FullWidthOffset = 0xFF10 - U'0';

bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool IsAsciiLower(char32_t c) { return c >= U'a' && c <= U'z'; }
bool IsFullDigit(char32_t c) { return c >= 0xFF10 && c <= 0xFF19; }
bool IsFullUpper(char32_t c) { return c >= 0xFF21 && c <= 0xFF3A; }
bool IsFullLower(char32_t c) { return c >= 0xFF41 && c <= 0xFF5A; }

} // namespace

std::string ConvKomoji(std::string_view text)
{
    return TransformEach(text, [](char32_t c) -> char32_t {
        // Both blocks keep upper and lower case 0x20 apart: 'A' 0x41 becomes 0x61, and U+FF21
        // becomes U+FF41.
        if (IsAsciiUpper(c) || IsFullUpper(c))
            return c + 0x20;
        return 0;
    });
}

std::string ConvOOmoji(std::string_view text)
{
    return TransformEach(text, [](char32_t c) -> char32_t {
        if (IsAsciiLower(c) || IsFullLower(c))
            return c - 0x20;
        return 0;
    });
}

std::string ConvZenEiToHanEi(std::string_view text)
{
    return TransformEach(text, [](char32_t c) -> char32_t {
        if (IsFullDigit(c) || IsFullUpper(c) || IsFullLower(c))
            return c - FullWidthOffset;
        return 0;
    });
}

std::string ConvHanEiToZenEi(std::string_view text)
{
    return TransformEach(text, [](char32_t c) -> char32_t {
        if (IsAsciiDigit(c) || IsAsciiUpper(c) || IsAsciiLower(c))
            return c + FullWidthOffset;
        return 0;
    });
}

std::string ConvHiraToZenKana(std::string_view text)
{
    return TransformEach(text, [](char32_t c) -> char32_t {
        // Hiragana and katakana blocks are 0x60 apart, so U+3042 becomes U+30A2.
        return c >= 0x3041 && c <= 0x3093 ? c + 0x60 : 0;
    });
}

std::string ConvZenKanaToHira(std::string_view text)
{
    return TransformEach(text, [](char32_t c) -> char32_t {
        return c >= 0x30A1 && c <= 0x30F6 ? c - 0x60 : 0;
    });
}

std::string ConvHanKanaToZen(std::string_view text)
{
    return Transform(text, [](char32_t c, std::string_view whole, size_t &next, std::string &out) {
        if (c < 0xFF67 || c > 0xFF9D)
            return false;
        // The range check above keeps this index within the table's bounds.
        char32_t full = HalfToFullKana[c - 0xFF67];
        if (next < whole.size()) {
            size_t after = next;
            // The following character is decoded only when it is well-formed; a malformed byte
            // gives 0, which matches no mark.
            const char32_t mark = utf8::SequenceLength(whole, next) ? utf8::Next(whole, after) : 0;
            if (mark == VoicedMark && IsVoiceable(full)) {
                // For example ｶﾞ gives U+30AB + 1 = U+30AC, and ｳﾞ gives U+30F4. Moving next past
                // the mark consumes it.
                full = full == 0x30A6 ? 0x30F4 : full + 1;
                next = after;
            } else if (mark == SemiVoicedMark && IsSemiVoiceable(full)) {
                // ﾊﾟ gives U+30CF + 2 = U+30D1. A mark after a kana that cannot take it stays
                // unconsumed and is copied on the next turn.
                full += 2;
                next = after;
            }
        }
        utf8::Append(out, full);
        return true;
    });
}

std::string ConvZenKanaToHan(std::string_view text)
{
    return Transform(text, [](char32_t c, std::string_view, size_t &, std::string &out) {
        if (c < 0x30A1 || c > 0x30F6)
            return false;
        if (const char32_t half = FullToHalfKana(c)) {
            utf8::Append(out, half);
            return true;
        }
        // Voiced and semi-voiced kana: the plain kana and its mark.
        if (c == 0x30F4) {
            utf8::Append(out, FullToHalfKana(0x30A6));
            utf8::Append(out, VoicedMark);
            return true;
        }
        // U+30AC (ga) has ka (U+30AB) one below it, giving ｶﾞ. For U+30D1 (pa), U+30D0 has no
        // half-width form, so the test falls through to the semi-voiced case.
        if (IsVoiceable(c - 1) && FullToHalfKana(c - 1)) {
            utf8::Append(out, FullToHalfKana(c - 1));
            utf8::Append(out, VoicedMark);
            return true;
        }
        // Plain ha-row kana sit every third code point from U+30CF, so c - 2 must land on one of
        // them.
        if (IsSemiVoiceable(c - 2) && FullToHalfKana(c - 2) && (c - 2 - 0x30CF) % 3 == 0) {
            utf8::Append(out, FullToHalfKana(c - 2));
            utf8::Append(out, SemiVoicedMark);
            return true;
        }
        return false;
    });
}
