#pragma once

#include <string>
#include <vector>

// The character-equivalence table: each ASCII letter with its other case and both full-width
// forms; each digit, ASCII punctuation mark and the blank with its full-width form; each
// katakana with its half-width form (a voiced one with two half-width characters).
namespace fuzzychars {

// The single characters equivalent to code (code itself excluded).
std::vector<char32_t> Equivalents(char32_t code);
// The equivalent sequences of two or more characters (a voiced katakana's half-width pair).
std::vector<std::u32string> SequenceEquivalents(char32_t code);
// The full-width katakana that a half-width base and its voicing mark stand for, or 0.
char32_t ComposeHalfWidth(char32_t base, char32_t mark);

// Every equivalent of the characters in [lo, hi], as ranges (lo, hi) of single characters and
// as sequences, without walking the range character by character.
struct TRangeEquivalents {
    std::vector<std::pair<char32_t, char32_t>> Ranges;
    std::vector<std::u32string> Sequences;
};
TRangeEquivalents RangeEquivalents(char32_t lo, char32_t hi);

} // namespace fuzzychars
