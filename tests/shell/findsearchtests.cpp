// The rules of one search of the find and replace forms, on plain strings.
#include <gtest/gtest.h>

#include "crlftext.h"
#include "findsearch.h"
#include "matchcore.h"

namespace {

TFindSelection Selection(size_t start, size_t end)
{
    TFindSelection selection;
    selection.Start = start;
    selection.End = end;
    return selection;
}

struct TRangeCase
{
    const char *Name;
    TFindOptions Options;
    const char *Pattern;
    size_t SelStart, SelEnd;
    bool Found;
    size_t Start;
};

} // namespace

TEST(FindSearchTest, RangeAndDirectionFollowTheOptions)
{
    // Offsets:   0    5    10   15   20
    const std::string text = "ab1 ab2 ab3 AB4";
    TFindOptions up;
    up.Up = true;
    TFindOptions regexUp = up;
    regexUp.RegEx = true;
    TFindOptions selection;
    selection.Selection = true;
    TFindOptions matchCase;
    matchCase.Case = true;
    const TRangeCase cases[] = {
        {"forward from the selection end", {}, "ab", 4, 6, true, 8},
        {"backward: the last match before the selection", up, "ab", 8, 9, true, 4},
        {"backward: a match running into the selection is not taken", up, "ab2", 5, 5, false, 0},
        // The disabled backward box does not hold an expression search to the text before.
        {"expression with the backward box: forward", regexUp, "ab", 4, 6, true, 8},
        {"selection only: inside it", selection, "ab", 4, 11, true, 4},
        {"selection only: a match past its end is not taken", selection, "ab3", 4, 9, false, 0},
        {"case off finds other letter case", {}, "ab4", 0, 0, true, 12},
        {"case on does not", matchCase, "ab4", 0, 0, false, 0},
    };
    for (const TRangeCase &c : cases) {
        TSecondAWKStr re;
        const TFindSearch search(c.Options, c.Pattern, re, {}, Selection(c.SelStart, c.SelEnd));
        const TSearchHit hit = search.Find(text);
        EXPECT_EQ(hit.Found, c.Found) << c.Name;
        if (c.Found && hit.Found) {
            EXPECT_EQ(hit.Start, c.Start) << c.Name;
        }
    }
}

TEST(FindSearchTest, EquivalenceAndSynonymsWorkOnLiteralText)
{
    TSecondAWKStr re;
    TFindOptions fuzzy;
    fuzzy.Fuzzy = true;
    // A dot is no operator without regular expressions.
    EXPECT_TRUE(TFindSearch(fuzzy, "A.C", re, {}, {}).Find("x ａ．ｃ").Found);
    EXPECT_FALSE(TFindSearch(fuzzy, "A.C", re, {}, {}).Find("x abc").Found);

    TFindOptions synonym;
    synonym.Synonym = true;
    const TSearchHit hit = TFindSearch(synonym, "検索", re, {{"検索", "サーチ"}}, {}).Find("この サーチ");
    ASSERT_TRUE(hit.Found);
    EXPECT_EQ(std::string("この サーチ").substr(hit.Start, hit.End - hit.Start), "サーチ");

    // Backward through the expression object: the last match before the selection.
    TFindOptions fuzzyUp = fuzzy;
    fuzzyUp.Up = true;
    const std::string text = "ab ＡＢ ab";
    const TSearchHit last = TFindSearch(fuzzyUp, "ab", re, {}, Selection(text.size() - 2, text.size())).Find(text);
    ASSERT_TRUE(last.Found);
    EXPECT_EQ(last.Start, 3u);
}

TEST(FindSearchTest, FaultyPatternThrowsAndTheObjectStaysUsable)
{
    TSecondAWKStr re;
    TFindOptions regex;
    regex.RegEx = true;
    EXPECT_THROW(TFindSearch(regex, "a[", re, {}, {}), TRegexError);
    // The next search sets its options on the object still holding the faulty pattern.
    TFindOptions fuzzyRegex = regex;
    fuzzyRegex.Fuzzy = true;
    EXPECT_TRUE(TFindSearch(fuzzyRegex, "b+", re, {}, {}).Find("abb").Found);
}

TEST(FindSearchTest, BoxSelectionPassesOverMatchesOutsideTheRectangle)
{
    // Columns 2-5 of lines 0-2; the byte columns of ASCII text are its columns.
    const TCrLfText text(std::string_view("x ab\nab abx\nab\n"));
    TFindSelection box = Selection(text.Offset({0, 2}), text.Offset({2, 2}));
    box.Box = true;
    box.BoxBegin = {0, 2};
    box.BoxEnd = {2, 5};
    box.BoxPoint = [&text](size_t offset) { return text.Point(offset); };
    TFindOptions options;
    options.Selection = true;
    TSecondAWKStr re;
    for (bool regex : {false, true}) {
        options.RegEx = regex;
        const TFindSearch search(options, "ab", re, {}, box);
        const size_t limit = search.RangeEnd(text.Text().size());
        const TSearchHit hit = search.Find(text.Text());
        ASSERT_TRUE(hit.Found) << regex;
        EXPECT_EQ(text.Point(hit.Start).Line, 0) << regex;
        // Line 1's first "ab" (columns 0-2) lies left of the box: its second is taken.
        const TSearchHit next = search.Search(text.Text(), hit.End, limit);
        ASSERT_TRUE(next.Found) << regex;
        EXPECT_EQ(text.Point(next.Start).Line, 1) << regex;
        EXPECT_EQ(text.Point(next.Start).Column, 3) << regex;
        // Line 2's "ab" is in the range but not in the box.
        EXPECT_FALSE(search.Search(text.Text(), next.End, limit).Found) << regex;
    }
    TFindOptions up = options;
    up.RegEx = false;
    up.Up = true;
    const TSearchHit last = TFindSearch(up, "ab", re, {}, box).Find(text.Text());
    ASSERT_TRUE(last.Found);
    EXPECT_EQ(text.Point(last.Start).Line, 1);
    EXPECT_EQ(text.Point(last.Start).Column, 3);
}

TEST(FindSearchTest, ReplaceAllBackwardEndsEachSearchWhereTheLastMatchBegan)
{
    const auto search = [](std::string_view text, size_t start, size_t limit) {
        return PlainSearch("aa", text, start, limit, false, true, true);
    };
    // From the end: the pair at 1-3 first, then nothing fits before it.
    EXPECT_EQ(ReplaceAllBackward(search, "aaa", 0, 3, "b").Text, "ab");

    std::vector<size_t> asked;
    const TReplaceAllResult result =
        ReplaceAllBackward(search, "aa aa aa aa", 0, 11, "b", [&asked](size_t start, size_t) {
            asked.push_back(start);
            return asked.size() == 1 ? TReplaceAnswer::No : TReplaceAnswer::YesToAll;
        });
    EXPECT_EQ(result.Text, "b b b aa");
    EXPECT_EQ(result.Count, 3u);
    EXPECT_EQ(asked, (std::vector<size_t>{9, 6}));

    const TReplaceAllResult cancelled = ReplaceAllBackward(
        search, "aa aa", 0, 5, "b", [](size_t start, size_t) { return start == 3 ? TReplaceAnswer::Yes : TReplaceAnswer::Cancel; });
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_EQ(cancelled.Text, "aa b");
}
