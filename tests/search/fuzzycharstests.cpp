/*
 * Checks the character-equivalence tables used for fuzzy matching. It covers single-character
 * groups across the Basic Multilingual Plane, the two-character half-width forms of voiced
 * katakana and their composition back, and mapping whole ranges in one call. Each test calls the
 * fuzzychars functions directly and checks counts and members.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fuzzychars.h"

namespace {

bool Has(const std::vector<char32_t> &list, char32_t c)
{
    return std::find(list.begin(), list.end(), c) != list.end();
}

TEST(FuzzyChars, GroupsAreSymmetric)
{
    // Every member of a group lists every other member: letters in groups of four, the rest
    // in pairs.
    for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
        // Each listed equivalent must list c back. The inner loop also requires c to reach every
        // other member of other's group, so groups are closed.
        for (char32_t other : fuzzychars::Equivalents(c)) {
            EXPECT_TRUE(Has(fuzzychars::Equivalents(other), c)) << std::hex << unsigned(c) << " " << unsigned(other);
            for (char32_t third : fuzzychars::Equivalents(other))
                if (third != c) {
                    EXPECT_TRUE(Has(fuzzychars::Equivalents(c), third)) << std::hex << unsigned(c) << " " << unsigned(third);
                }
        }
    }
    // 'g' lists three others, the rest of its group of four. Digits, the space and the long-vowel
    // mark each have exactly one partner.
    EXPECT_EQ(fuzzychars::Equivalents('g').size(), 3u);
    EXPECT_EQ(fuzzychars::Equivalents(U'Ｇ').size(), 3u);
    EXPECT_EQ(fuzzychars::Equivalents('7'), std::vector<char32_t>{U'７'});
    EXPECT_EQ(fuzzychars::Equivalents(' '), std::vector<char32_t>{U'　'});
    EXPECT_EQ(fuzzychars::Equivalents(U'ｰ'), std::vector<char32_t>{U'ー'});
    EXPECT_TRUE(fuzzychars::Equivalents(U'あ').empty()); // hiragana has no half-width form
    // Every half-width katakana has its full-width form.
    for (char32_t half = 0xFF61; half <= 0xFF9F; ++half)
        EXPECT_EQ(fuzzychars::Equivalents(half).size(), 1u) << std::hex << unsigned(half);
}

TEST(FuzzyChars, VoicedKatakanaAreTwoHalfWidthCharacters)
{
    const std::u32string voiced = U"ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポヴヷヺ";
    // Walks 0x30A1 to 0x30FA. Exactly the 28 characters in voiced have one sequence, made of two
    // half-width characters that ComposeHalfWidth turns back into the same katakana. Every other
    // katakana has none.
    for (char32_t v = 0x30A1; v <= 0x30FA; ++v) {
        const auto seqs = fuzzychars::SequenceEquivalents(v);
        const bool isVoiced = voiced.find(v) != std::u32string::npos;
        ASSERT_EQ(seqs.size(), isVoiced ? 1u : 0u) << std::hex << unsigned(v);
        if (isVoiced) {
            ASSERT_EQ(seqs[0].size(), 2u);
            EXPECT_EQ(fuzzychars::ComposeHalfWidth(seqs[0][0], seqs[0][1]), v) << std::hex << unsigned(v);
        }
    }
    EXPECT_EQ(fuzzychars::SequenceEquivalents(U'ヂ')[0], U"ﾁﾞ");
    EXPECT_EQ(fuzzychars::SequenceEquivalents(U'ポ')[0], U"ﾎﾟ");
    // ComposeHalfWidth returns 0 for a base and mark that form no character.
    EXPECT_EQ(fuzzychars::ComposeHalfWidth(U'ｱ', U'ﾞ'), 0u);
    EXPECT_EQ(fuzzychars::ComposeHalfWidth(U'ｶ', U'ﾟ'), 0u);
}

TEST(FuzzyChars, RangesMapWithoutWalkingThem)
{
    // Ranges come back as pairs of end points, not as lists of characters.
    auto eq = fuzzychars::RangeEquivalents('a', 'c');
    EXPECT_NE(std::find(eq.Ranges.begin(), eq.Ranges.end(), std::pair<char32_t, char32_t>('A', 'C')), eq.Ranges.end());
    EXPECT_NE(std::find(eq.Ranges.begin(), eq.Ranges.end(), std::pair<char32_t, char32_t>(U'ａ', U'ｃ')), eq.Ranges.end());
    EXPECT_NE(std::find(eq.Ranges.begin(), eq.Ranges.end(), std::pair<char32_t, char32_t>(U'Ａ', U'Ｃ')), eq.Ranges.end());
    EXPECT_TRUE(eq.Sequences.empty());
    eq = fuzzychars::RangeEquivalents(U'カ', U'コ');
    EXPECT_EQ(eq.Sequences.size(), 4u); // ガ ギ グ ゲ lie between カ and コ; ゴ after
    // The whole Basic Multilingual Plane in one range is answered at once.
    eq = fuzzychars::RangeEquivalents(0, 0xFFFF);
    // 28 is the number of voiced katakana in the list above, and all of them fall inside this
    // range.
    EXPECT_EQ(eq.Sequences.size(), 28u);
}

} // namespace
