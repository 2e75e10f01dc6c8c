// The line work behind sorting and duplicate removal.
#include "linesort.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Lines = std::vector<std::string_view>;

// LineNumber reads a whole line as a signed 64-bit integer. Spaces and tabs around it and one
// leading sign are allowed. Anything else gives 0: other text, an empty line, full-width digits, a
// fraction or a value past the int64 range.
TEST(LineSort, NumberOfALine)
{
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    const struct
    {
        std::string_view Line;
        std::int64_t Value;
    } cases[] = {
        {"10", 10},
        {" \t-42 ", -42},
        {"+7", 7},
        {"9223372036854775807", max},
        {"-9223372036854775808", min},
        {"9223372036854775808", 0}, // beyond 64 bits
        {"-9223372036854775809", 0},
        {"x", 0},
        {"1x", 0},
        {"1 2", 0},
        {"-", 0},
        {"", 0},
        {"１２", 0}, // full-width digits are no number
        {"3.5", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LineNumber(c.Line), c.Value) << c.Line;
}

TEST(LineSort, NumericOrderIsStableBothWays)
{
    const Lines lines{"10", "9", "x", "0", "-1"};
    // Non-numbers count as 0 and the sort is stable. With values 10, 9, 0 ("x"), 0, -1, ascending
    // gives -1 first, then "x" before "0" because that is their input order. Descending keeps "x"
    // before "0" for the same reason.
    EXPECT_EQ(SortLinesByNumber(lines, TSortOrder::Ascending), (Lines{"-1", "x", "0", "9", "10"}));
    // Equal values keep their order in a descending sort too.
    EXPECT_EQ(SortLinesByNumber(lines, TSortOrder::Descending), (Lines{"10", "9", "x", "0", "-1"}));
}

TEST(LineSort, FinalLineBreakEndsTheLastLine)
{
    // A final break ends the last line rather than starting an empty one, so "\n" is one empty
    // line and "" is no lines.
    EXPECT_EQ(SplitBufferLines("a\nb\n"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitBufferLines("a\n\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitBufferLines("\n"), (Lines{""}));
    EXPECT_TRUE(SplitBufferLines("").empty());
    EXPECT_EQ(JoinBufferLines({"a", "", "b"}), "a\n\nb");
}

TEST(LineSort, DuplicatesKeepTheFirstOfEachGroup)
{
    EXPECT_EQ(WithoutDuplicateLines({"b", "a", "b"}), (Lines{"b", "a"}));
    // Not adjacent, case-sensitive, blanks count.
    EXPECT_EQ(WithoutDuplicateLines({"x", "X", "", "x ", "x", "", "X"}), (Lines{"x", "X", "", "x "}));
}

} // namespace
