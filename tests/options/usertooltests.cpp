// The user tool and external help list files, the tool macros and how a tool is started.
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "appsettings.h"
#include "customhelps.h"
#include "innosetupinstallation.h"
#include "tabfieldlist.h"
#include "testfolder.h"
#include "toolmacros.h"
#include "usertoolcall.h"
#include "usertools.h"

namespace {

// A tool line has tab-separated fields: name, path, parameters, folder, then four boolean flags.
TEST(UserToolFile, FieldsBooleanWordsAndDefaults)
{
    struct TCase
    {
        const char *Line;
        TToolObject Expected;
    };
    // "-1", "1" and "7" are true because they are non-zero integers. " 1" with a leading blank,
    // "0x1" and the word "yes" are not read as integers and so are false.
    const TCase cases[] = {
        {"Lint\t/usr/bin/lint\t-v \"$ActivePath$\"\t$ActiveFol$\t0\t-1\t0\t-1\t",
         {"Lint", "/usr/bin/lint", "-v \"$ActivePath$\"", "$ActiveFol$", false, true, false, true}},
        // Any non-zero integer and "True" in any case are true; "False", words and blanks false.
        {"a\tp\t\t\t1\tTRUE\ttrue\t7\t", {"a", "p", "", "", true, true, true, true}},
        {"a\tp\t\t\tFalse\tyes\t 1\t0x1\t", {"a", "p", "", "", false, false, false, false}},
        // Missing trailing fields keep their defaults; no final tab is needed.
        {"only name", {"only name", "", "", "", false, false, false, false}},
        {"n\tp\tq\t\t-1", {"n", "p", "q", "", true, false, false, false}},
    };
    for (const TCase &c : cases) {
        // ParseUserTools takes the file's lines and gives one tool per non-empty line.
        const std::vector<TToolObject> tools = ParseUserTools({c.Line});
        ASSERT_EQ(tools.size(), 1u) << c.Line;
        EXPECT_EQ(tools[0], c.Expected) << c.Line;
    }
}

TEST(UserHelpFile, KindIsANumberElseZero)
{
    // The third field is the kind: "HTML" is not a number and reads as 0, a missing or empty field
    // is 0 too, and "D" alone gives an empty path.
    const std::vector<TCustomHelp> helps =
        ParseUserHelps({"A\t/h/a.chm\t1\t", "B\t/h/b.hlp\tHTML\t", "C\t/h/c.pdf\t2", "D", "E\t/h/e\t\t"});
    const std::vector<TCustomHelp> expected{
        {"A", "/h/a.chm", 1}, {"B", "/h/b.hlp", 0}, {"C", "/h/c.pdf", 2}, {"D", "", 0}, {"E", "/h/e", 0}};
    EXPECT_EQ(helps, expected);
    // The written form ends each line with a tab, as the tool file does.
    EXPECT_EQ(FormatUserHelps({{"A", "/h/a.chm", 1}}), std::vector<std::string>{"A\t/h/a.chm\t1\t"});
}

TEST(UserToolFile, WrittenAndReadBackInEitherEncoding)
{
    TTestFolder folder;
    // UserToolFile gives the tool list's path inside the given folder.
    const std::string toolFile = UserToolFile(folder.Path().string());
    const std::vector<TToolObject> tools{
        {"整形", "/opt/整形 ツール/run", "\"$ActivePath$\" --col=$COL$", "$ActiveFol$", false, true, true, false},
        {"Site", "https://example.org/", "", "", true, false, false, true},
    };
    ASSERT_TRUE(WriteUserTools(toolFile, tools));
    // Written as UTF-8 with LF ends, booleans as -1 and 0, and a tab after the last field.
    EXPECT_EQ(ReadBytes(toolFile),
              "整形\t/opt/整形 ツール/run\t\"$ActivePath$\" --col=$COL$\t$ActiveFol$\t0\t-1\t-1\t0\t\n"
              "Site\thttps://example.org/\t\t\t-1\t0\t0\t-1\t\n");
    EXPECT_EQ(ReadUserTools(toolFile), tools);

    // A tab or line break typed into a field would shift the later fields or split the line.
    const std::vector<TToolObject> broken{{"a\tb", "p\r\nq", "x\ty", "", true, false, false, false}};
    ASSERT_TRUE(WriteUserTools(toolFile, broken));
    // Each tab, CR and LF is replaced by one blank, so "p\r\nq" becomes "p  q" with two blanks and
    // the line stays whole.
    EXPECT_EQ(ReadUserTools(toolFile),
              (std::vector<TToolObject>{{"a b", "p  q", "x y", "", true, false, false, false}}));

    // Older files are Shift_JIS with CR LF: 整形 is 90 AE 8C 60.
    WriteBytes(toolFile, "\x90\xae\x8c\x60\t/bin/true\t\t\t0\t0\t0\t0\t\r\n\r\nB\t/bin/false\t\r\n");
    // CR LF ends and the blank line are accepted, and the blank line gives no tool, so two remain.
    // The short second line keeps the defaults of its missing fields.
    const std::vector<TToolObject> old = ReadUserTools(toolFile);
    ASSERT_EQ(old.size(), 2u);
    EXPECT_EQ(old[0].Name, "整形");
    EXPECT_EQ(old[1].Path, "/bin/false");

    // A missing file gives an empty list, not an error.
    EXPECT_TRUE(ReadUserTools(folder / "missing.ini").empty());

    const std::string helpFile = UserHelpFile(folder.Path().string());
    const std::vector<TCustomHelp> helps{{"説明書", "/usr/share/doc/説明書.pdf", 2}, {"Lib", "/h/lib.chm", 1}};
    ASSERT_TRUE(WriteUserHelps(helpFile, helps));
    // Help entries round-trip with a non-ASCII name and path.
    EXPECT_EQ(ReadUserHelps(helpFile), helps);
}

// Returns the context of an open, saved document with the caret at column 7, row 12, and both Inno
// Setup program paths set. Each call builds a fresh copy, so a test can change its own.
TToolMacroContext Document()
{
    TToolMacroContext context;
    context.HasDocument = true;
    context.FileName = "/home/u/my setup/main.iss";
    context.SetupExeName = "/home/u/my setup/Output/setup.exe";
    context.Column = 7;
    context.Row = 12;
    context.Iscc = "/opt/inno/ISCC.exe";
    context.Compile32 = "/opt/inno/Compil32.exe";
    return context;
}

TEST(ToolMacros, ExpandEachMacroWithoutRegardToCase)
{
    // No document: only the two program paths are set, and Compile32 is in Windows form to show it
    // passes through as typed.
    TToolMacroContext none;
    none.Iscc = "/opt/inno/ISCC.exe";
    none.Compile32 = "C:\\Inno\\Compil32.exe";
    struct TCase
    {
        const char *Text;
        const char *WithDocument;
        const char *WithoutDocument;
        const char *ThroughWine; // with the document, in the Windows form
    };
    // Without a document the path macros give "" and $COL$ and $ROW$ give -1, while the program
    // macros still expand. In Windows form the document's paths gain "Z:" and backslashes, but
    // ISCC and Compile32 stay as given. $ActiveFol$ ends in a separator, so "tool.sh" appends
    // directly. In "$$ROW$$" the scan finds $ROW$ and leaves the outer dollars.
    const TCase cases[] = {
        {"$ActivePath$", "/home/u/my setup/main.iss", "", "Z:\\home\\u\\my setup\\main.iss"},
        {"$ActiveFol$", "/home/u/my setup/", "", "Z:\\home\\u\\my setup\\"},
        {"$FileName$", "main.iss", "", "main.iss"},
        {"$ActiveSetup$", "/home/u/my setup/Output/setup.exe", "", "Z:\\home\\u\\my setup\\Output\\setup.exe"},
        {"$ActiveSetupFol$", "/home/u/my setup/Output/", "", "Z:\\home\\u\\my setup\\Output\\"},
        {"$ActiveISCC$", "/opt/inno/ISCC.exe", "/opt/inno/ISCC.exe", "/opt/inno/ISCC.exe"},
        {"$ActiveCompile32$", "/opt/inno/Compil32.exe", "C:\\Inno\\Compil32.exe", "/opt/inno/Compil32.exe"},
        {"$COL$", "7", "-1", "7"},
        {"$ROW$", "12", "-1", "12"},
        // Letter case does not matter; text outside the table stays as typed.
        {"--line=$row$:$Col$", "--line=12:7", "--line=-1:-1", "--line=12:7"},
        {"$activefol$tool.sh", "/home/u/my setup/tool.sh", "tool.sh", "Z:\\home\\u\\my setup\\tool.sh"},
        {"$Unknown$ $ $$ROW$$", "$Unknown$ $ $12$", "$Unknown$ $ $-1$", "$Unknown$ $ $12$"},
        {"", "", "", ""},
    };
    for (const TCase &c : cases) {
        // Each text is checked three ways: with the document, without it, and with the document in
        // Windows form.
        EXPECT_EQ(ExpandToolMacros(c.Text, Document()), c.WithDocument) << c.Text;
        EXPECT_EQ(ExpandToolMacros(c.Text, none), c.WithoutDocument) << c.Text;
        EXPECT_EQ(ExpandToolMacros(c.Text, Document(), TToolPathForm::Windows), c.ThroughWine) << c.Text;
    }
}

TEST(ToolMacros, ValuesAreNotExpandedAgain)
{
    TToolMacroContext context = Document();
    // The file name itself contains macro text, so the expected result shows whether inserted
    // values are scanned again.
    context.FileName = "/w/$ROW$/$FileName$.iss";
    // Expansion is one pass: the inserted path keeps its "$ROW$" and "$FileName$" as literal text.
    EXPECT_EQ(ExpandToolMacros("$ActivePath$ $FILENAME$", context), "/w/$ROW$/$FileName$.iss $FileName$.iss");
    // An untitled document has no file: its path macros are empty, its caret is known.
    context.FileName.clear();
    context.SetupExeName.clear();
    EXPECT_EQ(ExpandToolMacros("[$ActivePath$|$ActiveFol$|$ActiveSetupFol$|$Row$]", context), "[|||12]");
    context.FileName = "/top.iss";
    // For a file at the root the folder is "/", and in Windows form "Z:\".
    EXPECT_EQ(ExpandToolMacros("$ActiveFol$", context), "/");
    EXPECT_EQ(ExpandToolMacros("$ActiveFol$", context, TToolPathForm::Windows), "Z:\\");
}

class UserToolPlan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.Wine = "/opt/wine/bin/wine";
        // The script's name holds blanks, quotes, backticks, "$(...)" and ";", so any shell
        // reading the arguments would change them.
        script = WriteFile("プロジェクト $(x)/a 'b' `c`; \"d\".iss", "");
        tool = WriteFile("bin/tool", "#!/bin/sh\n");
        ::chmod(tool.c_str(), 0755);
        document = WriteFile("notes.txt", "");
    }
    std::string WriteFile(const std::string &name, const std::string &bytes)
    {
        const std::filesystem::path path = folder.Path() / name;
        std::filesystem::create_directories(path.parent_path());
        ::WriteBytes(path.string(), bytes);
        return path.string();
    }
    TUserToolLaunch Plan(const TToolObject &object) const
    {
        TToolMacroContext context = Document();
        context.FileName = script;
        // The settings go in through TInnoSetupInstallation, which supplies the Wine path used for
        // .exe tools.
        return PlanUserTool(object, context, TInnoSetupInstallation(settings));
    }

    TTestFolder folder;
    TAppSettings settings;
    std::string script, tool, document;
};

TEST_F(UserToolPlan, PathIsOneProgramAndParametersSplitBeforeExpansion)
{
    const std::string scriptFolder = std::filesystem::path(script).parent_path().string() + "/";
    // Quoted or bare, a macro gives one argument however many blanks, quotes and shell
    // characters its value holds; an argument that expands to nothing stays.
    const TUserToolLaunch launch = Plan(
        {"n", "\"" + tool + "\"", "\"$ActivePath$\" $ActivePath$ -f \"$FileName$\" \"\" $ActiveSetup$x a\\\"b", "$ActiveFol$",
         false, false, false, false});
    ASSERT_EQ(launch.Kind, TUserToolLaunch::TKind::Start);
    // The quoted program path loses its quotes and is not split, and no Wine is involved for a
    // non-.exe program.
    EXPECT_EQ(launch.Call.Program, tool);
    EXPECT_FALSE(launch.Call.ThroughWine);
    // "\"\"" stays as an empty argument, $ActiveSetup$ with "x" after it forms one argument, and
    // a\"b gives a"b.
    const std::vector<std::string> expected{script,  script, "-f", "a 'b' `c`; \"d\".iss", "",
                                            std::filesystem::path(Document().SetupExeName).string() + "x", "a\"b"};
    EXPECT_EQ(launch.Call.Arguments, expected);
    // The working folder is the expanded $ActiveFol$, ending in "/".
    EXPECT_EQ(launch.Folder, scriptFolder);

    // A program path with blanks is never split, a macro in it included.
    const TUserToolLaunch inFolder = Plan({"n", "$ActiveFol$../bin/tool", "", "", false, false, false, false});
    // The "../" is kept as typed, not resolved.
    EXPECT_EQ(inFolder.Call.Program, scriptFolder + "../bin/tool");
    EXPECT_TRUE(inFolder.Call.Arguments.empty());
}

TEST_F(UserToolPlan, ExeGoesThroughWineWithWindowsPaths)
{
    // A program ending in .exe is started through Wine, with the macros expanded in Windows form.
    const TUserToolLaunch launch =
        Plan({"n", "$ActiveFol$x.exe", "/in=\"$ActivePath$\" $ActiveFol$ $ActiveISCC$", "", false, false, false, false});
    EXPECT_TRUE(launch.Call.ThroughWine);
    // Wine becomes the program, and the .exe's own path becomes the first argument.
    EXPECT_EQ(launch.Call.Program, "/opt/wine/bin/wine");
    const std::string windowsFolder = "Z:" + std::filesystem::path(script).parent_path().string() + "/";
    auto windows = [](std::string path) {
        for (char &c : path)
            c = c == '/' ? '\\' : c;
        return path;
    };
    // The quotes around "$ActivePath$" group it into the "/in=" argument and are removed.
    // $ActiveISCC$ stays in Unix form, as in the Windows column of the macro table.
    const std::vector<std::string> expected{windows(windowsFolder + "x.exe"), "/in=" + windows("Z:" + script),
                                            windows(windowsFolder), "/opt/inno/ISCC.exe"};
    EXPECT_EQ(launch.Call.Arguments, expected);

    // A bare name is Wine's to find; the shell flag does not change a Windows program.
    const TUserToolLaunch bare = Plan({"n", "notepad.exe", "", "", true, false, false, false});
    EXPECT_EQ(bare.Kind, TUserToolLaunch::TKind::Start);
    // With the shell flag set, the bare name is still started, passed to Wine as its only
    // argument.
    EXPECT_EQ(bare.Call.Arguments, std::vector<std::string>{"notepad.exe"});
}

TEST_F(UserToolPlan, ShellOpensWhatIsNoProgram)
{
    struct TCase
    {
        std::string Path;
        bool Opened;
    };
    const TCase cases[] = {
        {tool, false},       // an executable file starts with its arguments
        {"sh", false},       // so does a program found in PATH
        {document, true},    // a document opens with its application
        {folder.Path().string(), true},
        {"https://example.org/?a=$ROW$", true},
    };
    for (const TCase &c : cases) {
        // Every case sets the shell flag and passes "--x", so the plan's kind alone tells start
        // from open.
        const TUserToolLaunch launch = Plan({"n", c.Path, "--x", "", true, false, false, false});
        EXPECT_EQ(launch.Kind == TUserToolLaunch::TKind::Open, c.Opened) << c.Path;
        if (c.Opened)
            EXPECT_EQ(launch.Target, ExpandToolMacros(c.Path, Document())) << c.Path;
        else
            EXPECT_EQ(launch.Call.Arguments, std::vector<std::string>{"--x"}) << c.Path;
    }
}

} // namespace
