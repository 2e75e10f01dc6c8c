/*
 * Tests the line splitting and the line list, the search for a section's line range, the reading
 * of a section's text, the small string helpers, and the creating and deleting of sections. A
 * range is the 0-based first and last line after the header: -1 and -1 when the section is absent,
 * and an end one less than the start when it is empty. Sections are created where the [Code]
 * section or the end of the list allows, and FindInsertLine then says where a new entry goes.
 */
#include <gtest/gtest.h>

#include "linelist.h"
#include "scriptstrings.h"
#include "sectionedit.h"
#include "sectionrange.h"
#include "testlines.h"
#include "textlines.h"

namespace {

TEST(TextLines, SplitsAtEveryLineBreakKindWithoutTrailingEmptyLine)
{
    // "\r\n", "\r" and "\n" each end one line; a final break adds no empty line, but "\n\n" leaves
    // one.
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(SplitLines("a\n\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(SplitLines("\r\r\n"), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(LineList, OutOfRangeReadsEmptyAndInsertAtCountAppends)
{
    // Reads outside the range give "", Insert at Count appends, and Text ends every line with
    // "\r\n".
    TStringLineList lines(std::string_view("a\nb"));
    EXPECT_EQ(lines.Get(-1), "");
    EXPECT_EQ(lines.Get(2), "");
    lines.Insert(2, "c");
    lines.Delete(0);
    lines.Put(0, "B");
    EXPECT_EQ(lines.Text(), "B\r\nc\r\n");
}

struct FindCase
{
    const char *name;
    const char *text;
    const char *header;
    int start;
    int end;
};

class FindSectionTest : public ::testing::TestWithParam<FindCase>
{};

TEST_P(FindSectionTest, Range)
{
    const auto &c = GetParam();
    // Starting at 99 shows that both values are written even when the section is absent.
    int start = 99, end = 99;
    FindSection(c.text, c.header, start, end);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
    // The line-list form agrees with the text form.
    const auto range = FindSection(MakeLines(c.text), c.header);
    EXPECT_EQ(range.startLine, c.start);
    EXPECT_EQ(range.endLine, c.end);
}

// The header matches without regard to case and must start the line, the first of two headers
// wins, and text after the header is allowed. The range takes in trailing blank lines, and only a
// header at the line start ends it: "[Files]\n[Icons]" gives 1 and 0, and a header as the last
// line gives 2 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindSectionTest,
    ::testing::Values(
        FindCase{"LowerCaseFindsMixedCase", "[Setup]\nA=1\n[Files]\nSource: x\n", "[files]", 3, 3},
        FindCase{"LeadingBlankHidesHeader", " [Files]\nSource: x\n", "[Files]", -1, -1},
        FindCase{"FirstOfTwoHeaders", "[Files]\na: 1\n[Files]\nb: 2\n", "[Files]", 1, 1},
        FindCase{"CommentAfterHeader", "[Files] ; mine\na: 1\n\n", "[Files]", 1, 2},
        FindCase{"DirectlyFollowedByHeader", "[Files]\n[Icons]\n", "[Files]", 1, 0},
        FindCase{"HeaderIsLastLine", "a\n[Files]", "[Files]", 2, 1},
        FindCase{"IndentedBracketDoesNotEnd", "[Files]\n a: 1\n  [x]\nb: 2", "[Files]", 1, 3},
        FindCase{"Absent", "[Setup]\n", "[Files]", -1, -1},
        FindCase{"EmptyText", "", "[Files]", -1, -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GetSectionText, JoinsContentWithCrLfAndLeavesResultForAbsentSection)
{
    std::string result = "untouched";
    // An absent section returns false and leaves result as it was; a present one returns its
    // lines, each ended with "\r\n".
    EXPECT_FALSE(GetSectionText("[Setup]\nA=1\n", "[Files]", result));
    EXPECT_EQ(result, "untouched");
    EXPECT_TRUE(GetSectionText("[Setup]\nA=1\nB=2\n[Files]\n", "[setup]", result));
    EXPECT_EQ(result, "A=1\r\nB=2\r\n");
}

TEST(ScriptStrings, LineKindsAndHelpers)
{
    // A comment line is one whose first non-blank character is ";".
    EXPECT_TRUE(IsCommentLine(" \t; x"));
    EXPECT_FALSE(IsCommentLine("a ; x"));
    EXPECT_FALSE(IsCommentLine(""));
    // Only the lower-case forms count, and "#if" alone is not taken.
    EXPECT_TRUE(IsIfLine("  #ifdef X"));
    EXPECT_TRUE(IsIfLine("#ifnexist \"a\""));
    EXPECT_FALSE(IsIfLine("#IFDEF X")); // case-sensitive
    EXPECT_FALSE(IsIfLine("#if X"));
    EXPECT_TRUE(IsEndifLine("\t#endif"));
    EXPECT_TRUE(SameName("", ""));
    EXPECT_TRUE(SameName("DestDir", "destdir"));
    EXPECT_FALSE(SameName("DestDir", "DestDi"));
    // One leading and one trailing quote are removed where present, so a lone quote gives "" and
    // inner quotes stay.
    EXPECT_EQ(Unquote("\""), "");
    EXPECT_EQ(Unquote(""), "");
    EXPECT_EQ(Unquote("\"a\"b\""), "a\"b");
    EXPECT_EQ(Unquote("a\""), "a");
    EXPECT_EQ(TrimBlanks(" \t a b\t "), "a b");
}

TEST(DeleteEmptySection, RemovesOnlyAnEmptyLastOccurrence)
{
    // Only a header of exactly that name, with nothing but blank lines up to the next header or
    // the end, is removed along with those blanks, and only its last occurrence. A comment or
    // entry counts as content, and the result always ends with "\r\n".
    struct Case
    {
        const char *name;
        const char *before;
        const char *after;
    } cases[] = {
        {"header last line", "[Setup]\nA=1\n[Files]", "[Setup]\nA=1\n"},
        {"empty lines then header", "[Files]\n\n\n[Icons]\nx: 1", "[Icons]\nx: 1\n"},
        {"empty lines to the end", "[Setup]\nA=1\n[Files]\n\n", "[Setup]\nA=1\n"},
        {"comment is content", "[Files]\n; keep\n[Icons]", "[Files]\n; keep\n[Icons]\n"},
        {"entry is content", "[Files]\nSource: a\n", "[Files]\nSource: a\n"},
        {"header with trailing text is not matched", "[Files] ; c\n\n[Icons]", "[Files] ; c\n\n[Icons]\n"},
        {"only the last of two", "[Files]\n\n[Files]\n\n[Icons]", "[Files]\n\n[Icons]\n"},
    };
    for (const auto &c : cases) {
        auto lines = MakeLines(c.before);
        DeleteEmptySection("[files]", lines);
        EXPECT_EQ(lines.Text(), MakeLines(c.after).Text()) << c.name;
    }
}

TEST(CreateSection, GoesInFrontOfCodeBetweenEmptyLines)
{
    auto lines = MakeLines("[Setup]\nA=1\n[Code]\nbegin end.");
    int start = 0, end = 0;
    // With [Code] present, the new header goes in front of it with a blank line on each side.
    // start and end are both 4, the blank under the header, and FindInsertLine puts the first
    // entry there.
    CreateSection("[Files]", lines, start, end);
    EXPECT_EQ(LinesOf(lines), (std::vector<std::string>{"[Setup]", "A=1", "", "[Files]", "", "[Code]", "begin end."}));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 4);
    // A new entry goes directly under the new header.
    EXPECT_EQ(FindInsertLine(start, end, lines), 4);
}

TEST(CreateSection, CodeAlreadyPrecededByEmptyLine)
{
    auto lines = MakeLines("A=1\n\n[code]\n");
    int start = 0, end = 0;
    // The blank line already before "[code]", matched without regard to case, is reused, so only
    // the header and one blank are inserted.
    CreateSection("[Files]", lines, start, end);
    EXPECT_EQ(LinesOf(lines), (std::vector<std::string>{"A=1", "", "[Files]", "", "[code]"}));
    EXPECT_EQ(start, 3);
}

TEST(CreateSection, AtTheEndWhenAskedOrWithoutCode)
{
    struct Case
    {
        const char *name;
        const char *before;
        bool newSecCode;
        std::vector<std::string> after;
        int start;
    } cases[] = {
        {"no code section", "[Setup]\nA=1\n\n\n", false, {"[Setup]", "A=1", "", "[Files]", "", ""}, 4},
        {"option set", "[Code]\nx\n", true, {"[Code]", "x", "", "[Files]"}, 4},
        {"empty list", "", false, {"[Files]", ""}, 1},
        {"only empty lines", "\n\n", false, {"[Files]", "", ""}, 1},
    };
    for (const auto &c : cases) {
        auto lines = MakeLines(c.before);
        int start = -1, end = -1;
        CreateSection("[Files]", lines, start, end, c.newSecCode);
        EXPECT_EQ(LinesOf(lines), c.after) << c.name;
        EXPECT_EQ(start, c.start) << c.name;
        EXPECT_EQ(end, c.start) << c.name;
    }
}

TEST(FindInsertLine, BeforeLastEmptyLineOrAfterSection)
{
    auto lines = MakeLines("[Files]\na: 1\nb: 2\n\n[Icons]\nc: 3");
    // The range 1..3 ends with a blank line, so the entry goes at 3, before that blank; the range
    // 5..5 has none, so the entry goes after it at 6.
    EXPECT_EQ(FindInsertLine(1, 3, lines), 3);
    EXPECT_EQ(FindInsertLine(5, 5, lines), 6);
}

TEST(FindInsertLine, EntriesOfASectionCreatedAtTheEndKeepTheirOrder)
{
    auto lines = MakeLines("[Setup]\nA=1\n");
    int start = -1, end = -1;
    CreateSection("[Files]", lines, start, end);
    for (const char *entry : {"Source: a", "Source: b"}) {
        // Each insert lands after the previous one because end grows by one each time, so the
        // entries keep their order.
        lines.Insert(FindInsertLine(start, end, lines), entry);
        ++end;
    }
    EXPECT_EQ(LinesOf(lines), (std::vector<std::string>{"[Setup]", "A=1", "", "[Files]", "Source: a", "Source: b"}));
}

} // namespace
