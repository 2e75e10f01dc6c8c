/*
 * Tests the search layer. PlainSearch and RegexSearch each find one hit inside a start offset and
 * an end limit. InRectangle tests a hit against a box selection. TCrLfText maps byte offsets to
 * lines and columns over CRLF text. ReplaceAll runs a search function over a range. The Plain and
 * Regex adapters give ReplaceAll a search function of text, start and limit only. Hit writes each
 * result as "start-end" so that a case compares as one string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crlftext.h"
#include "matchcore.h"
#include "replaceall.h"
#include "textsearch.h"

namespace {

std::string Hit(const TSearchHit &h)
{
    return h.Found ? std::to_string(h.Start) + "-" + std::to_string(h.End) : "none";
}

// In the backward cases a hit must start at or after Start and end by Limit. With start 1 and
// limit 4 in "ab ab", 0-2 starts too early and 3-5 ends too late, so the result is none.
TEST(PlainSearch, Cases)
{
    struct Case {
        const char *Pattern, *Text;
        size_t Start, Limit;
        bool Word, Case, Backward;
        const char *Expected;
    };
    const size_t all = std::string::npos;
    // Offsets are bytes: each kanji takes three, so start 7 falls inside the first 検 at 6-9 and
    // the next hit is 15-21.
    const Case cases[] = {
        {"Abc", "xABC", 0, all, false, true, false, "none"},
        {"Abc", "xABC", 0, all, false, false, false, "1-4"},
        {"abc", "xABC abc", 0, all, false, false, false, "1-4"},
        {"ab", "ab,abc", 0, all, true, true, false, "0-2"},
        {"ab", "ab,abc", 1, all, true, true, false, "none"},      // abc is no whole word
        {"ab", "abc,ab", 0, all, true, true, false, "4-6"},       // the end of the text is a delimiter
        {"ab", "x_ab ab", 0, all, true, true, false, "5-7"},      // the underscore belongs to words
        {"ab", "テab ab", 0, all, true, true, false, "6-8"},      // bytes above 0x7F are no delimiters
        {"ab", "abab", 0, 3, false, true, false, "0-2"},
        {"ab", "xxab", 0, 3, false, true, false, "none"},         // a match must end by the limit
        {"ab", "ab ab ab", 0, all, false, true, true, "6-8"},
        {"ab", "ab ab ab", 0, 7, false, true, true, "3-5"},
        {"AB", "ab ab ab", 1, 7, false, false, true, "3-5"},
        {"ab", "ab ab", 1, 4, false, true, true, "none"},
        {"", "abc", 0, all, false, true, false, "none"},
        {"abc", "ab", 0, all, false, true, false, "none"},
        {"検索", "全文検索と検索", 7, all, false, true, false, "15-21"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Hit(PlainSearch(c.Pattern, c.Text, c.Start, c.Limit, c.Word, c.Case, c.Backward)), c.Expected)
            << c.Pattern << " in " << c.Text << " from " << c.Start;
}

TEST(RegexSearch, Cases)
{
    struct Case {
        const char *Pattern, *Text;
        size_t Start, Limit;
        bool Word, Case;
        const char *Expected;
    };
    const size_t all = std::string::npos;
    // From 1 in "ab,xab b", the b at 1-2, the ab at 4-6 and the b at 5-6 all touch letters, so the
    // first whole word is 7-8.
    const Case cases[] = {
        {"-|ab", "x-ab", 0, all, true, true, "2-4"},   // the rejected "-" hides the word starting after it
        {"ab|b", "ab,xab b", 1, all, true, true, "7-8"},
        {"a.c", "abc", 0, 2, false, true, "none"},
        {"a.c", "abc", 0, 3, false, true, "0-3"},
        {"abc", "xABC", 0, all, false, false, "1-4"},
        {"abc", "xABC", 0, all, false, true, "none"},
        {"\\w+", "日本abc日本", 0, all, true, true, "none"}, // no delimiters around abc
        {"検.", "全文検索", 0, all, false, true, "6-12"},
    };
    for (const Case &c : cases) {
        TSecondAWKStr re;
        re.SetMatchCase(c.Case);
        re.SetRegExp(c.Pattern);
        EXPECT_EQ(Hit(RegexSearch(re, c.Text, c.Start, c.Limit, c.Word)), c.Expected) << c.Pattern << " in " << c.Text;
    }
}

TEST(TextSearch, InRectangle)
{
    // A hit must lie on one line from 2 to 5, start at column 4 or later and end at column 10 or
    // earlier, whichever selection end is given first.
    const TTextPoint selBegin{2, 4}, selEnd{5, 10};
    EXPECT_TRUE(InRectangle({3, 4}, {3, 10}, selBegin, selEnd));
    EXPECT_TRUE(InRectangle({3, 6}, {3, 8}, selEnd, selBegin)); // selection made upwards
    EXPECT_FALSE(InRectangle({3, 3}, {3, 6}, selBegin, selEnd));
    EXPECT_FALSE(InRectangle({3, 8}, {3, 11}, selBegin, selEnd));
    EXPECT_FALSE(InRectangle({1, 5}, {1, 6}, selBegin, selEnd));
    EXPECT_FALSE(InRectangle({6, 5}, {6, 6}, selBegin, selEnd));
    EXPECT_FALSE(InRectangle({3, 8}, {4, 5}, selBegin, selEnd)); // over a line end
}

TEST(CrLfText, RoundTrips)
{
    const TCrLfText text("ab\n日本語\n\nc\r\nd");
    EXPECT_EQ(text.Text(), "ab\r\n日本語\r\n\r\nc\r\nd");
    ASSERT_EQ(text.LineCount(), 5);
    // Every offset maps to a point and back, except the one just after a CR, which lies inside a
    // line break.
    for (size_t offset = 0; offset <= text.Text().size(); ++offset) {
        const TTextPoint p = text.Point(offset);
        const bool inLineEnd = offset > 0 && text.Text()[offset - 1] == '\r';
        if (!inLineEnd) {
            EXPECT_EQ(text.Offset(p), offset) << offset;
        }
    }
    EXPECT_EQ(text.Point(4).Line, 1);
    EXPECT_EQ(text.Point(4).Column, 0);
    EXPECT_EQ(text.Point(13).Line, 1); // between CR and LF: the end of line 1
    EXPECT_EQ(text.Point(13).Column, 9);
    // Points out of range are clamped: a column past a line's end gives that end, a line past the
    // last gives the start of the last line, and negative values give 0.
    EXPECT_EQ(text.Offset({1, 99}), 13u);
    EXPECT_EQ(text.Offset({99, 0}), text.Text().size() - 1);
    EXPECT_EQ(text.Offset({-1, -1}), 0u);

    // The lines are joined with CRLF and there is none after the last line; yz starts at 5, so
    // column 1 is offset 6.
    const TCrLfText lines(std::vector<std::string>{"x", "", "yz"});
    EXPECT_EQ(lines.Text(), "x\r\n\r\nyz");
    EXPECT_EQ(lines.Offset({2, 1}), 6u);
    EXPECT_EQ(lines.Point(6).Line, 2);
    const TCrLfText empty(std::string_view{});
    EXPECT_EQ(empty.LineCount(), 1);
    EXPECT_EQ(empty.Point(0).Line, 0);
}

TReplaceSearch Plain(std::string pattern)
{
    return [pattern](std::string_view text, size_t start, size_t limit) {
        return PlainSearch(pattern, text, start, limit, false, true, false);
    };
}

// The closure holds re by reference, so it must not outlive re and always searches with re's
// current pattern.
TReplaceSearch Regex(const TSecondAWKStr &re)
{
    return [&re](std::string_view text, size_t start, size_t limit) { return RegexSearch(re, text, start, limit, false); };
}

TEST(ReplaceAll, AToAaInAaaStops)
{
    // Three replacements show that an inserted aa is never searched again; otherwise the run would
    // not end.
    const auto r = ReplaceAll(Plain("a"), "aaa", 0, 3, "aa");
    EXPECT_EQ(r.Text, "aaaaaa");
    EXPECT_EQ(r.Count, 3u);
    EXPECT_FALSE(r.Cancelled);
}

TEST(ReplaceAll, EmptyMatchesMoveOnByCharacters)
{
    TSecondAWKStr re;
    re.SetRegExp("x*");
    // Empty matches between Japanese characters: one character on, never into one.
    EXPECT_EQ(ReplaceAll(Regex(re), "日本", 0, 6, "").Text, "日本");
    // x* matches empty at 0, 3 and 6, the boundaries of the two three-byte kanji.
    EXPECT_EQ(ReplaceAll(Regex(re), "日本", 0, 6, "|").Text, "|日|本|");
    // After a non-empty match an empty one at its end still counts (as PCRE2's own global
    // substitution does).
    EXPECT_EQ(ReplaceAll(Regex(re), "日xx本", 0, 8, "-").Text, "-日--本-");
    re.SetRegExp("^");
    // The range end just after the last CRLF counts as a line start, hence the trailing "> ".
    EXPECT_EQ(ReplaceAll(Regex(re), "ab\r\ncd\r\n", 0, 8, "> ").Text, "> ab\r\n> cd\r\n> ");
}

TEST(ReplaceAll, RangeAndConfirmation)
{
    // Only inside the range; the text around stays.
    EXPECT_EQ(ReplaceAll(Plain("ab"), "ab ab ab ab", 3, 8, "X").Text, "ab X X ab");
    EXPECT_EQ(ReplaceAll(Plain("ab"), "ab ab ab", 3, 7, "X").Text, "ab X ab"); // the last one crosses the end

    std::vector<std::pair<size_t, size_t>> asked;
    std::vector<TReplaceAnswer> answers{TReplaceAnswer::No, TReplaceAnswer::YesToAll};
    auto confirm = [&](size_t s, size_t e) {
        asked.emplace_back(s, e);
        return answers[asked.size() - 1];
    };
    // No keeps the a at 0-1, and YesToAll at 2-3 replaces that a and both after it.
    const auto r = ReplaceAll(Plain("a"), "a a a a", 0, 7, "bb", confirm);
    EXPECT_EQ(r.Text, "a bb bb bb");
    EXPECT_EQ(r.Count, 3u);
    EXPECT_EQ(asked.size(), 2u); // Yes to all stops asking
    EXPECT_EQ(asked[1], std::make_pair(size_t{2}, size_t{3}));

    answers = {TReplaceAnswer::Yes, TReplaceAnswer::Cancel};
    asked.clear();
    // Cancel leaves the second match and every later one as they are; only the first is counted.
    const auto cancelled = ReplaceAll(Plain("a"), "a a a", 0, 5, "b", confirm);
    EXPECT_EQ(cancelled.Text, "b a a");
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_EQ(cancelled.Count, 1u);
}

} // namespace
