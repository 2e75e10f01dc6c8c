/*
 * Tests the reading of "Name=Value" directives, the lookup of one value in [Setup], and the
 * editing of directives inside a section's line range. Parsing skips comments, blank lines, lines
 * without "=", header-like names and the lines of a conditional block. It removes the blanks from
 * names and keeps everything after the first "=" as the value. SetDirective and its bool and
 * default forms edit only the lines from start to end. They take end by reference and move it as
 * lines are inserted or deleted, so successive calls must pass the same variable.
 */
#include <gtest/gtest.h>

#include "directiveparser.h"
#include "directivevalue.h"
#include "directivewriter.h"
#include "sectionrange.h"
#include "testlines.h"

namespace {

TEST(ParseDirectives, NamesValuesAndConditionalBlocks)
{
    const char *section = "AppName = My App \n"
                          "; Comment=1\n"
                          "\n"
                          "[x]=1\n"
                          "#ifdef DEBUG\n"
                          "Compression=none\n"
                          "#endif\n"
                          "  App Version=1=2\n"
                          "NoEquals\n"
                          "#ifndef A\n"
                          "#ifdef B\n"
                          "#endif\n"
                          "After=1\n";
    TDirectiveList items;
    ParseDirectives(section, items);
    // Only three remain: "[x]=1" and "NoEquals" are rejected, "Compression=none" lies inside
    // #ifdef, and "#ifndef A" skips everything up to the first "#endif".
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Name, "AppName");
    // The value keeps its surrounding blanks and is taken after the first "=" only, which is why
    // the second entry's value is "1=2".
    EXPECT_EQ(items[0]->Value, " My App ");
    EXPECT_EQ(items[0]->Line, 1);
    // Blanks inside the name are removed, so "  App Version" becomes "AppVersion"; the line number
    // counts the section text's first line as 1.
    EXPECT_EQ(items[1]->Name, "AppVersion");
    EXPECT_EQ(items[1]->Value, "1=2");
    EXPECT_EQ(items[1]->Line, 8);
    // Conditionals do not nest: the first #endif ends the skipping.
    EXPECT_EQ(items[2]->Name, "After");

    // After the shift, the directive numbered 1 sits at 10, and LastLine moves along with Line.
    ShiftItemLines(items, 10);
    EXPECT_EQ(items[0]->Line, 10);
    EXPECT_EQ(items[0]->LastLine, 10);
}

TEST(ParseDirectiveLine, FirstDirectiveNumberedZero)
{
    auto item = ParseDirectiveLine("Key=Value");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Line, 0);
    EXPECT_EQ(item->LineCount, 1);
    EXPECT_EQ(ParseDirectiveLine("; Key=Value"), nullptr);
}

TEST(DirectiveValue, LastLineOfTheKeyTrimmed)
{
    // Only [Setup] counts, matched without regard to case: the [Files] and [Code] values are
    // ignored and the one inside #ifdef is skipped. Of the two lines left, the last one, "Source
    // Dir" with its blank removed, wins.
    const auto lines = MakeLines("[Files]\n"
                                 "SourceDir=wrong\n"
                                 "[setup]\n"
                                 "sourcedir = Z:\\first \n"
                                 "#ifdef X\n"
                                 "SourceDir=skipped\n"
                                 "#endif\n"
                                 "Source Dir=\tZ:\\src\\ \n"
                                 "[Code]\n"
                                 "SourceDir=also wrong\n");
    // The blanks and the tab around the value are trimmed and the trailing backslash is kept.
    EXPECT_EQ(SetupSourceDir(lines), "Z:\\src\\");
    // A missing key gives an empty string, and so does a script without a [Setup] section.
    EXPECT_EQ(DirectiveValue(lines, "Setup", "Missing"), "");
    EXPECT_EQ(SetupSourceDir(MakeLines("[Files]\nSource: a\n")), "");
}

class SetDirectiveTest : public ::testing::Test
{
protected:
    TStringLineList lines = MakeLines("[Setup]\n"
                                      " App Name =Old\n"
                                      "; Compression=x\n"
                                      "#ifdef X\n"
                                      "Compression=lzma\n"
                                      "#endif\n"
                                      "OutputDir=out\n"
                                      "\n"
                                      "[Files]\n"
                                      "Key=other section\n"
                                      "OutputDir=not setup\n");
    int start = 1;
    int end = 7;
};

TEST_F(SetDirectiveTest, ReplacesKeepingTheKeySpelling)
{
    // Only the text after "=" changes; the key keeps its blanks and capitals, and no line is
    // added, so end stays 7.
    SetDirective("AppName", "New", lines, start, end);
    EXPECT_EQ(lines.Get(1), " App Name =New");
    EXPECT_EQ(end, 7);
}

TEST_F(SetDirectiveTest, KeyOnlyInsideConditionalIsInsertedUnderHeader)
{
    SetDirective("compression", "zip", lines, start, end);
    EXPECT_EQ(lines.Get(1), "compression=zip");
    EXPECT_EQ(lines.Get(5), "Compression=lzma");
    EXPECT_EQ(end, 8);
}

TEST_F(SetDirectiveTest, EmptyValueDeletesAndShrinksTheSection)
{
    // Each deletion removes one line: OutputDir takes end from 7 to 6, AppName from 6 to 5, and 9
    // of the 11 lines remain.
    SetDirective("OutputDir", "", lines, start, end);
    EXPECT_EQ(end, 6);
    SetDirective("AppName", "", lines, start, end);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(lines.Count(), 9);
    // Later removals must not reach the next section's lines.
    SetDirective("Key", "", lines, start, end);
    SetDirective("OutputDir", "", lines, start, end);
    EXPECT_EQ(lines.Get(7), "Key=other section");
    EXPECT_EQ(lines.Get(8), "OutputDir=not setup");
}

TEST_F(SetDirectiveTest, NewKeysAppearInReverseOrderOfWriting)
{
    SetDirective("A", "1", lines, start, end);
    SetDirective("B", "2", lines, start, end);
    EXPECT_EQ(lines.Get(1), "B=2");
    EXPECT_EQ(lines.Get(2), "A=1");
    EXPECT_EQ(end, 9);
}

TEST_F(SetDirectiveTest, BoolAndDefaultForms)
{
    // FromOption picks the words: option 0 writes Yes, 1 writes True/False, 2 writes 1/0, and
    // option 7 writes No. The default is always the opposite of the state, so each case writes a
    // line under the header.
    struct Case
    {
        int boolOption;
        bool state;
        const char *line1;
    } cases[] = {{0, true, "Uninstallable=Yes"}, {1, false, "Uninstallable=False"}, {2, true, "Uninstallable=1"},
                 {2, false, "Uninstallable=0"}, {7, false, "Uninstallable=No"}};
    for (const auto &c : cases) {
        // Each case works on a copy, so the fixture's lines and end stay as they are for the
        // checks below.
        auto copy = lines;
        int e = end;
        SetBoolDirective("Uninstallable", c.state, !c.state, copy, start, e, TBoolWords::FromOption(c.boolOption));
        EXPECT_EQ(copy.Get(1), c.line1) << c.boolOption;
    }
    // At the default: an existing line goes, nothing is written.
    SetBoolDirective("AppName", true, true, lines, start, end);
    EXPECT_EQ(lines.Get(1), "; Compression=x");
    SetDirectiveUnlessDefault("OutputDir", "OUT", "out", lines, start, end);
    EXPECT_EQ(lines.Get(5), "");
    EXPECT_EQ(end, 5);
    // A value that differs from the default is written as a new line under the header.
    SetDirectiveUnlessDefault("OutputDir", "dist", "out", lines, start, end);
    EXPECT_EQ(lines.Get(1), "OutputDir=dist");
}

} // namespace
