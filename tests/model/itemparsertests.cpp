/*
 * Tests the parsing of "Name: value; ..." entries. It covers the token rules of one line,
 * gathering entries from one section with continuation lines and document line numbers, and
 * turning away lines that are not entries.
 */
#include <gtest/gtest.h>

#include "itemparser.h"

namespace {

using Tokens = std::vector<TInnoSetupItemToken>;

// A line that is not an entry gives no tokens, so a failed parse compares as an empty token list.
Tokens TokensOf(const char *line)
{
    auto item = ParseItemLine(line);
    return item ? item->Tokens : Tokens{};
}

// Values keep their quotes. Inside quotes ";" and ":" do not split, and a "{...}" constant keeps
// its colon. Blanks and tabs around names and values are trimmed, and an unclosed quote takes the
// rest of the line, trimmed at its end.
TEST(ParseItem, TokenRules)
{
    struct Case
    {
        const char *name;
        const char *line;
        Tokens tokens;
    } cases[] = {
        {"plain", "Source: \"a.exe\"; DestDir: \"{app}\"", {{"Source", "\"a.exe\""}, {"DestDir", "\"{app}\""}}},
        {"quoted semicolon and colon stay",
         "Name: \"a;b:c\"; Flags: x",
         {{"Name", "\"a;b:c\""}, {"Flags", "x"}}},
        {"unquoted code constant keeps its colon",
         "Source: a; DestDir: {code:GetDir|x}; Flags: y",
         {{"Source", "a"}, {"DestDir", "{code:GetDir|x}"}, {"Flags", "y"}}},
        {"no blank after semicolon", "A: 1;B: 2", {{"A", "1"}, {"B", "2"}}},
        {"values trimmed, tabs too", "A:\t 1 \t;  B:2  ", {{"A", "1"}, {"B", "2"}}},
        {"blank before colon is not part of the name", "Source : \"a\"; DestDir\t: b", {{"Source", "\"a\""}, {"DestDir", "b"}}},
        {"unclosed quote runs to the end", "Source: \"a; b: c  ", {{"Source", "\"a; b: c"}}},
        {"trailing semicolon", "A: 1;", {{"A", "1"}}},
        {"empty value", "A:; B: 2", {{"A", ""}, {"B", "2"}}},
        {"name case kept", "dEsTdIr: x", {{"dEsTdIr", "x"}}},
        {"non-ascii value", "Description: \"日本語の説明\"", {{"Description", "\"日本語の説明\""}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TokensOf(c.line), c.tokens) << c.name;
}

TEST(ParseSectionItems, EntriesWithDocumentLineNumbers)
{
    const char *text = "[Setup]\n"
                       "AppName=x\n"
                       "[Files]\n"
                       "; comment: with colon\n"
                       "\n"
                       "Source: a; \\\n"
                       "  DestDir: b; \\\n"
                       "  Flags: c\n"
                       "no colon here\n"
                       "#ifdef X\n"
                       "#define Y: 1\n"
                       "Source: d\n"
                       "[Icons]\n"
                       "Name: e\n";
    TItemList items;
    ParseSectionItems(text, "[files]", items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Line, 5);
    EXPECT_EQ(items[0]->LastLine, 7);
    EXPECT_EQ(items[0]->LineCount, 3);
    EXPECT_EQ(items[0]->Tokens, (Tokens{{"Source", "a"}, {"DestDir", "b"}, {"Flags", "c"}}));
    // A preprocessor line with a colon is taken like an entry.
    EXPECT_EQ(items[1]->Line, 10);
    EXPECT_EQ(items[2]->Line, 11);
    // Parsing leaves Changed false.
    EXPECT_FALSE(items[0]->Changed);
}

TEST(ParseSectionItems, ContinuationEndsAtCommentAndAtSectionEnd)
{
    // A trailing backslash joins the next line only when that line can continue the entry. A
    // comment or a section header ends the entry instead, so each entry here keeps one line.
    const char *text = "[Files]\n"
                       "Source: a; \\\n"
                       "; comment\n"
                       "Source: b; \\\n"
                       "[Icons]\n";
    TItemList items;
    ParseSectionItems(text, "[Files]", items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->LineCount, 1);
    // The continuation mark is not part of the last value.
    EXPECT_EQ(items[0]->Tokens.back().Value, "a");
    EXPECT_EQ(items[1]->Line, 3);
    EXPECT_EQ(items[1]->LineCount, 1);
}

TEST(ParseSectionItems, AbsentOrEmptySectionYieldsNothing)
{
    TItemList items;
    ParseSectionItems("[Setup]\nA=1\n", "[Files]", items);
    ParseSectionItems("[Files]\n[Icons]\nName: x\n", "[Files]", items);
    // Neither an absent section nor a header followed straight by the next header adds anything.
    EXPECT_TRUE(items.empty());
}

TEST(ParseItemLine, NumbersTheEntryZeroAndRejectsNonEntries)
{
    auto item = ParseItemLine("Name: x");
    ASSERT_TRUE(item);
    // A single line is numbered 0. Comments, section headers (even ones with a colon after them)
    // and lines without a colon give nullptr.
    EXPECT_EQ(item->Line, 0);
    EXPECT_EQ(item->LineCount, 1);
    EXPECT_EQ(ParseItemLine("; Name: x"), nullptr);
    EXPECT_EQ(ParseItemLine("[Files]: x"), nullptr);
    EXPECT_EQ(ParseItemLine("no colon"), nullptr);
}

} // namespace
