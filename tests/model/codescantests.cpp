/*
 * Tests the [Code] routine scanner, the section header list and the [Files] target list, each of
 * which fills a list from script text. Heading lines are 1-based, and only text in the right
 * section counts.
 */
#include <gtest/gtest.h>

#include "codescan.h"
#include "testlines.h"

namespace {

const TINOCodeItem &Find(const TCodeItemList &list, const std::string &name)
{
    for (const auto &item : list) {
        if (item->Name == name)
            return *item;
    }
    // A shared empty item returned after recording the failure, so the test can go on checking.
    static TINOCodeItem none;
    ADD_FAILURE() << "no routine " << name;
    return none;
}

TEST(ScanCodeRoutines, Headings)
{
    const char *text = "[Setup]\n"
                       "procedure NotCode(a: Integer);\n"
                       "[Code]\n"
                       "function IsX(): Boolean;\n"
                       "procedure Log2(const S: String);\n"
                       "  PROCEDURE Upper(var A, B: Integer);\n"
                       "procedure InitializeWizard;\n"
                       "procedure Bare\n"
                       "function GetDir: String;\n"
                       "function Multi(A: Integer;\n"
                       "   B: String;\n"
                       "   C: Boolean): Cardinal; forward;\n"
                       "procedure Commented(A: Integer); // a note\n"
                       "{ procedure InComment(X: Integer); }\n"
                       "functional(x);\n"
                       "function\n"
                       "[Files]\n"
                       "procedure After(a: Integer);\n";
    TCodeItemList list;
    ScanCodeRoutines(text, list);
    std::vector<std::string> names;
    for (const auto &item : list)
        names.push_back(item->Name);
    // Kept are headings in [Code] in any case and indent, one split over lines, and one with a
    // trailing comment. Left out are a heading without ';', one inside braces, functional, a bare
    // function, and anything after [Files].
    EXPECT_EQ(names, (std::vector<std::string>{"IsX", "Log2", "Upper", "InitializeWizard", "GetDir", "Multi",
                                               "Commented"}));

    const auto &isX = Find(list, "IsX");
    EXPECT_TRUE(isX.IsFunction);
    EXPECT_TRUE(isX.Params.empty());
    EXPECT_EQ(isX.ResultType, "Boolean");
    EXPECT_EQ(isX.Line, 4);

    const auto &log = Find(list, "Log2");
    EXPECT_FALSE(log.IsFunction);
    EXPECT_EQ(log.Params, (std::vector<std::string>{"const S: String"}));
    EXPECT_EQ(log.ResultType, "");

    // Parameters split at each comma and semicolon, so var and the type stay with the name they
    // were written beside.
    EXPECT_EQ(Find(list, "Upper").Params, (std::vector<std::string>{"var A", "B: Integer"}));
    EXPECT_TRUE(Find(list, "InitializeWizard").Params.empty());
    EXPECT_EQ(Find(list, "InitializeWizard").Line, 7);
    EXPECT_EQ(Find(list, "GetDir").ResultType, "String");
    EXPECT_TRUE(Find(list, "GetDir").Params.empty());

    const auto &multi = Find(list, "Multi");
    EXPECT_EQ(multi.Params, (std::vector<std::string>{"A: Integer", "B: String", "C: Boolean"}));
    EXPECT_EQ(multi.ResultType, "Cardinal");
    EXPECT_EQ(Find(list, "Commented").Params, (std::vector<std::string>{"A: Integer"}));
}

TEST(ScanCodeRoutines, LongParameterListStopsAfterTheEleventhLine)
{
    // The heading line and ten parameter lines fill eleven lines, so P11 and P12 are not read.
    std::string text = "[Code]\nprocedure Long(\n";
    for (int i = 1; i <= 12; ++i)
        text += "  P" + std::to_string(i) + ": Integer;\n";
    text += ");\n";
    TCodeItemList list;
    ScanCodeRoutines(text, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Params.size(), 10u);
    EXPECT_EQ(list[0]->Params.back(), "P10: Integer");
}

TEST(ScanCodeRoutines, NoCodeSectionNothingFound)
{
    TCodeItemList list;
    ScanCodeRoutines("[Setup]\nprocedure X(a: Integer);\n", list);
    EXPECT_TRUE(list.empty());
}

TEST(ListSectionHeaders, ColumnOneBracketsWithOneBasedLines)
{
    // Only a '[' in column one starts a header; the rest of the line, comment included, is kept as
    // the name.
    auto lines = MakeLines("; top\n[Setup]\n [NotHeader]\n\n[Files] ; c\n");
    TCodeItemList list;
    ListSectionHeaders(lines, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Name, "[Setup]");
    EXPECT_EQ(list[0]->Line, 2);
    EXPECT_EQ(list[1]->Name, "[Files] ; c");
    EXPECT_EQ(list[1]->Line, 5);
    // Headers are stored as TINOCodeItemForSetup items.
    EXPECT_NE(dynamic_cast<TINOCodeItemForSetup *>(list[1].get()), nullptr);
}

TEST(ListFilesTargets, DestNameOrFileNameOfSource)
{
    const char *text = "[Files]\n"
                       "Source: \"bin\\App.exe\"; DestDir: \"{app}\"\n"
                       "Source: \"doc/readme.txt\"; DestDir: \"{app}\\doc\"; DestName: \"README\"\n"
                       "Source: plain.dll; DestDir: {sys}\n";
    std::vector<std::string> targets;
    ListFilesTargets(text, targets);
    // Each target is DestDir, a backslash, then DestName, or else the source's file name after its
    // last slash or backslash; quotes are optional.
    EXPECT_EQ(targets, (std::vector<std::string>{"{app}\\App.exe", "{app}\\doc\\README", "{sys}\\plain.dll"}));

    std::vector<TFilesTarget> withItems;
    ListFilesTargets(text, withItems);
    ASSERT_EQ(withItems.size(), 3u);
    EXPECT_EQ(withItems[2].Path, "{sys}\\plain.dll");
    EXPECT_EQ(withItems[2].Item->Line, 3);
}

} // namespace
