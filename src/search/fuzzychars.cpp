#include "fuzzychars.h"

#include <algorithm>
#include <array>

namespace fuzzychars {
namespace {

// A run of characters mapped onto another run by a fixed distance.
struct TShift {
    char32_t Lo, Hi;
    char32_t ToLo;
};

constexpr char32_t FullWidthOffset = 0xFEE0;

// Letters: both cases and both widths form one group of four.
constexpr std::array<TShift, 12> Shifts{{
    {'A', 'Z', 'a'}, {'a', 'z', 'A'},
    {'A', 'Z', 0xFF41}, {'a', 'z', 0xFF21},
    {0xFF21, 0xFF3A, 'a'}, {0xFF41, 0xFF5A, 'A'},
    {0xFF21, 0xFF3A, 0xFF41}, {0xFF41, 0xFF5A, 0xFF21},
    // Every printable ASCII character (letters, digits, punctuation) with its full-width form.
    {0x21, 0x7E, 0x21 + FullWidthOffset}, {0x21 + FullWidthOffset, 0x7E + FullWidthOffset, 0x21},
    {0x20, 0x20, 0x3000}, {0x3000, 0x3000, 0x20},
}};

// Half-width katakana U+FF61..U+FF9F and their full-width forms.
constexpr std::array<char32_t, 0x3F> HalfToFull{{
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2,                                 // FF61-FF66
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, // FF67-FF70
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA,                                         // a i u e o
    0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,                                         // ka
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD,                                         // sa
    0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8,                                         // ta
    0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE,                                         // na
    0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB,                                         // ha
    0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2,                                         // ma
    0x30E4, 0x30E6, 0x30E8,                                                         // ya
    0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED,                                         // ra
    0x30EF, 0x30F3,                                                                 // wa n
    0x309B, 0x309C,                                                                 // voicing marks
}};

constexpr char32_t HalfFirst = 0xFF61;
constexpr char32_t Dakuten = 0xFF9E;
constexpr char32_t Handakuten = 0xFF9F;

char32_t FullOfHalf(char32_t half)
{
    if (half < HalfFirst || half >= HalfFirst + HalfToFull.size())
        return 0;
    return HalfToFull[half - HalfFirst];
}

char32_t HalfOfFull(char32_t full)
{
    for (size_t i = 0; i < HalfToFull.size(); ++i)
        if (HalfToFull[i] == full)
            return HalfFirst + static_cast<char32_t>(i);
    return 0;
}

// Whether the base's full-width form has voiced (+1) and half-voiced (+2) neighbours.
bool TakesDakuten(char32_t full)
{
    return (full >= 0x30AB && full <= 0x30C8 && full != 0x30C3) || (full >= 0x30CF && full <= 0x30DB)
           || full == 0x30A6 || full == 0x30EF || full == 0x30F2;
}
bool TakesHandakuten(char32_t full) { return full >= 0x30CF && full <= 0x30DB; }

// A voiced full-width katakana's base half-width character and mark, or {0, 0}.
std::pair<char32_t, char32_t> DecomposeVoiced(char32_t full)
{
    switch (full) {
    case 0x30F4: return {0xFF73, Dakuten};   // vu
    case 0x30F7: return {0xFF9C, Dakuten};   // va
    case 0x30FA: return {0xFF66, Dakuten};   // vo
    default: break;
    }
    if (full >= 0x30AC && full <= 0x30DD) {
        // Only a character with a half-width form is a base (the voiced ones lie between).
        char32_t base = full - 1;
        if (HalfOfFull(base) && TakesDakuten(base) && base != 0x30A6)
            return {HalfOfFull(base), Dakuten};
        base = full - 2;
        if (HalfOfFull(base) && TakesHandakuten(base))
            return {HalfOfFull(base), Handakuten};
    }
    return {0, 0};
}

} // namespace

std::vector<char32_t> Equivalents(char32_t code)
{
    std::vector<char32_t> out;
    for (const TShift &s : Shifts)
        if (code >= s.Lo && code <= s.Hi)
            out.push_back(code - s.Lo + s.ToLo);
    if (char32_t full = FullOfHalf(code))
        out.push_back(full);
    if (char32_t half = HalfOfFull(code))
        out.push_back(half);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    std::erase(out, code);
    return out;
}

std::vector<std::u32string> SequenceEquivalents(char32_t code)
{
    auto [base, mark] = DecomposeVoiced(code);
    if (!base)
        return {};
    return {std::u32string{base, mark}};
}

char32_t ComposeHalfWidth(char32_t base, char32_t mark)
{
    char32_t full = FullOfHalf(base);
    if (!full || (mark != Dakuten && mark != Handakuten))
        return 0;
    if (mark == Dakuten) {
        if (full == 0x30A6) return 0x30F4;
        if (full == 0x30EF) return 0x30F7;
        if (full == 0x30F2) return 0x30FA;
        return TakesDakuten(full) ? full + 1 : 0;
    }
    return TakesHandakuten(full) ? full + 2 : 0;
}

TRangeEquivalents RangeEquivalents(char32_t lo, char32_t hi)
{
    TRangeEquivalents out;
    for (const TShift &s : Shifts) {
        char32_t a = std::max(lo, s.Lo), b = std::min(hi, s.Hi);
        if (a <= b)
            out.Ranges.emplace_back(a - s.Lo + s.ToLo, b - s.Lo + s.ToLo);
    }
    // The katakana tables are small: walk them instead of the range.
    for (size_t i = 0; i < HalfToFull.size(); ++i) {
        char32_t half = HalfFirst + static_cast<char32_t>(i), full = HalfToFull[i];
        if (half >= lo && half <= hi)
            out.Ranges.emplace_back(full, full);
        if (full >= lo && full <= hi)
            out.Ranges.emplace_back(half, half);
    }
    const char32_t voicedLo = std::max<char32_t>(lo, 0x30AC), voicedHi = std::min<char32_t>(hi, 0x30FA);
    for (char32_t c = voicedLo; c <= voicedHi; ++c)
        for (std::u32string &seq : SequenceEquivalents(c))
            out.Sequences.push_back(std::move(seq));
    return out;
}

} // namespace fuzzychars
