/*
 * Tests the text generators behind the wizards, each run on a TStringLineList and compared line by
 * line. InsertBelowHeader is the shared step. It puts a run's lines directly below the section
 * header in reverse order, above older entries, and when the section is missing it creates it
 * before [Code] or at the end. The runtime, BDE, OCX and script generators are each checked
 * through that placement. A final test runs all four over every corpus script that survives a
 * load-and-encode round trip. It requires every original line to keep its bytes and line end, the
 * PrivilegesRequired line aside.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bdewizard.h"
#include "corpusmanifest.h"
#include "documentfile.h"
#include "linelist.h"
#include "ocxwizard.h"
#include "runtimewizard.h"
#include "scriptwizard.h"
#include "wizardframe.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Flags every VB and VC runtime line carries; regserver or regtypelib may follow.
const std::string kVBFlags = "restartreplace uninsneveruninstall sharedfile";

// A folder of the test's own, removed after it.
class TempFolder
{
public:
    // The name joins the test's name and the process id, so tests and parallel processes get
    // separate folders; leftovers from an earlier run are removed first.
    TempFolder()
    {
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        m_path = fs::temp_directory_path() / (std::string("tessarin-wiz-") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempFolder() { fs::remove_all(m_path); }
    fs::path Path() const { return m_path; }
    std::string Touch(const std::string &name) const
    {
        const fs::path file = m_path / name;
        fs::create_directories(file.parent_path());
        // Writes one zero byte, so the file exists with content.
        std::ofstream(file).put('\0');
        // Returns the full path, for tests that hand it to a generator.
        return file.string();
    }

private:
    fs::path m_path;
};

TEST(WizardFrame, LinesOfARunStandReversedBelowTheHeaderAheadOfEarlierOnes)
{
    struct Case
    {
        const char *what;
        Lines text;
        bool newSecCode;
        Lines expected;
    };
    // Inserting a then b under [Files] above old gives [Files], b, a, old. A missing section goes
    // before [Code] with a blank line on each side, or at the end after a blank with NewSecCode.
    // Empty text gets header, b, a and a blank line. Header matching ignores case.
    const Case cases[] = {
        {"existing section", {"[Files]", "old", "", "[Code]"}, false, {"[Files]", "b", "a", "old", "", "[Code]"}},
        {"created before [Code]", {"[Setup]", "X=1", "[Code]", "begin"}, false,
         {"[Setup]", "X=1", "", "[Files]", "b", "a", "", "[Code]", "begin"}},
        {"created at the end with NewSecCode", {"[Setup]", "[Code]", "begin"}, true,
         {"[Setup]", "[Code]", "begin", "", "[Files]", "b", "a"}},
        {"empty text", {}, false, {"[Files]", "b", "a", ""}},
        {"header case ignored", {"[FILES]", "old"}, false, {"[FILES]", "b", "a", "old"}},
    };
    for (const Case &c : cases) {
        TStringLineList lines(c.text);
        InsertBelowHeader(lines, "[Files]", {"a", "b"}, c.newSecCode);
        EXPECT_EQ(lines.Lines(), c.expected) << c.what;
    }
}

TEST(WizardFrame, QuotedValueDoublesEachQuote)
{
    // Each double quote becomes two, so the four quotes in the input give eight; non-ASCII bytes
    // pass unchanged.
    EXPECT_EQ(QuotedValue(R"(a "b" "")"), R"(a ""b"" """")");
    EXPECT_EQ(QuotedValue("日本語"), "日本語");
}

TEST(RuntimeWizard, FoundFilesGoBelowTheHeaderInReverseTableOrderWithTheNameOnDisk)
{
    TempFolder folder;
    const fs::path runtime = folder.Path() / "rt";
    // Only table names are taken, so unrelated.dll is ignored, and MSVBVM60.DLL keeps its on-disk
    // case in the Source line.
    folder.Touch("rt/MSVBVM60.DLL");
    folder.Touch("rt/stdole2.tlb");
    folder.Touch("rt/unrelated.dll");
    const TWizardTarget target{false, (folder.Path() / "a.iss").string()};

    TStringLineList lines(Lines{"[Setup]", "AppName=x", "PrivilegesRequired=none", "", "[Code]", "begin end."});
    ASSERT_TRUE(RunRuntimeWizard(lines, TRuntimeKind::VB, runtime.string(), target));
    // stdole2.tlb, later in the table, stands above MSVBVM60.DLL, and PrivilegesRequired=none
    // becomes admin.
    EXPECT_EQ(lines.Lines(), (Lines{"[Setup]", "AppName=x", "PrivilegesRequired=admin", "", "[Files]",
                                    R"(Source: "rt\stdole2.tlb"; DestDir: "{sys}"; Flags: )" + kVBFlags + " regtypelib",
                                    R"(Source: "rt\MSVBVM60.DLL"; DestDir: "{sys}"; Flags: )" + kVBFlags + " regserver",
                                    "", "[Code]", "begin end."}));
}

TEST(RuntimeWizard, VCExtraParametersSourceDirAndEarlierLines)
{
    TempFolder folder;
    folder.Touch("dl/ATLA.dll");
    folder.Touch("dl/mfc42u.dll");
    folder.Touch("dl/msvcrt.dll");
    // SourceDir is the base of the paths: the script lies elsewhere.
    const TWizardTarget target{false, (folder.Path() / "scripts" / "a.iss").string()};
    TStringLineList lines(Lines{"[Setup]", "SourceDir=" + folder.Path().string(), "[Files]", "Source: \"old\"; DestDir: \"{app}\""});
    ASSERT_TRUE(RunRuntimeWizard(lines, TRuntimeKind::VC, (folder.Path() / "dl").string(), target));
    const Lines &out = lines.Lines();
    ASSERT_EQ(out.size(), 8u);
    // The script had no PrivilegesRequired line, so one is added among the first three lines.
    EXPECT_NE(std::find(out.begin(), out.begin() + 3, "PrivilegesRequired=admin"), out.begin() + 3);
    EXPECT_EQ(out[3], "[Files]");
    EXPECT_EQ(out[4], R"(Source: "dl\msvcrt.dll"; DestDir: "{sys}"; Flags: )" + kVBFlags);
    // VC lines can carry MinVersion, and ATLA.dll also a DestName, while Source keeps the on-disk
    // name.
    EXPECT_EQ(out[5], R"(Source: "dl\mfc42u.dll"; DestDir: "{sys}"; MinVersion: 0, 4; Flags: )" + kVBFlags + " regserver");
    EXPECT_EQ(out[6], R"(Source: "dl\ATLA.dll"; DestDir: "{sys}"; DestName: "atl.dll"; MinVersion: 4, 0; Flags: )" +
                          kVBFlags + " regserver");
    // The earlier entry stays below the three new ones.
    EXPECT_EQ(out[7], "Source: \"old\"; DestDir: \"{app}\"");
}

TEST(RuntimeWizard, AFolderWithoutRuntimeFilesOrMissingChangesNothing)
{
    TempFolder folder;
    folder.Touch("rt/readme.txt");
    folder.Touch("rt/msvbvm60.dll/inside"); // a folder of that name is no file
    const Lines text{"[Setup]", "PrivilegesRequired=none"};
    // A folder without runtime files and a missing folder both return false and leave the text
    // exactly as it was.
    for (const fs::path &dir : {folder.Path() / "rt", folder.Path() / "missing"}) {
        TStringLineList lines(text);
        EXPECT_FALSE(RunRuntimeWizard(lines, TRuntimeKind::VB, dir.string(), {}));
        EXPECT_EQ(lines.Lines(), text);
        EXPECT_FALSE(AnyRuntimeFileFound(FindRuntimeFiles(TRuntimeKind::VB, dir.string())));
    }
}

TEST(BDEWizard, FileAndRunLinesWithAndWithoutMiniReg)
{
    TBDEWizardInput input;
    input.MiniRegPath = R"(tools\MiniReg.exe)";
    // Each argument is wrapped in quotes and the whole Parameters value then has its quotes
    // doubled, so My"DB becomes ""My""DB"" inside it.
    input.AliasName = R"(My"DB)";
    input.DataDir = "{app}\\data";
    input.DriverName = "PARADOX";
    TStringLineList lines(Lines{"[Run]", "Filename: \"old.exe\""});
    // MiniReg keeps its default here, which gives the MiniReg.exe lines; [Files] is missing and
    // the text has no [Code], so it is added after a blank line at the end.
    RunBDEWizard(lines, input, false);
    EXPECT_EQ(lines.Lines(),
              (Lines{"[Run]", R"(Filename: "{tmp}\MiniReg.exe"; Parameters: """{tmp}\BdeInst.dll""";)",
                     R"(Filename: "{tmp}\AddAlias.exe"; Parameters: """My""DB"" ""{app}\data"" ""PARADOX""";)",
                     "Filename: \"old.exe\"", "", "[Files]", R"(Source: "AddAlias.exe"; DestDir: "{tmp}";)",
                     R"(Source: "BdeInst.dll"; DestDir: "{tmp}";)", R"(Source: "tools\MiniReg.exe"; DestDir: "{tmp}";)"}));

    input = {};
    input.MiniReg = false;
    TStringLineList plain;
    // Without MiniReg, regsvr32 from {sys} registers the DLL, and empty alias fields still give
    // three empty quoted arguments.
    RunBDEWizard(plain, input, false);
    EXPECT_EQ(plain.Lines(), (Lines{"[Files]", R"(Source: "AddAlias.exe"; DestDir: "{tmp}";)",
                                    R"(Source: "BdeInst.dll"; DestDir: "{tmp}";)", "", "[Run]",
                                    R"(Filename: "{sys}\regsvr32.exe"; Parameters: """{tmp}\BdeInst.dll""";)",
                                    R"(Filename: "{tmp}\AddAlias.exe"; Parameters: """"" """" """"";)", ""}));
}

TEST(OCXWizard, OneLinePerControlLastChosenOnTop)
{
    TempFolder folder;
    const TWizardTarget target{true, (folder.Path() / "a.iss").string()};
    TStringLineList lines(Lines{"[Setup]", "[Code]"});
    RunOCXWizard(lines, {(folder.Path() / "ocx" / "a.ocx").string(), "/elsewhere/b.ocx"}, target);
    EXPECT_EQ(lines.Lines(), (Lines{"[Setup]", "[Code]", "", "[Files]",
                                    R"(Source: "..\..\elsewhere\b.ocx"; DestDir: "{sys}"; Flags: restartreplace sharedfile regserver)",
                                    R"(Source: "ocx\a.ocx"; DestDir: "{sys}"; Flags: restartreplace sharedfile regserver)"}));
}

TEST(ScriptWizard, LinkListsFollowFilesWithComponentsAndUninstallOnPageOne)
{
    const std::string text = "[Files]\r\nSource: \"bin\\app.exe\"; DestDir: \"{app}\"; Components: main help\r\n"
                             "Source: \"x.dll\"; DestDir: \"{sys}\"; DestName: \"y.dll\"\r\n";
    // Page 1 lists each entry as DestDir joined to DestName, or to Source's file name (bin\app.exe
    // gives {app}\app.exe), and adds {uninstallexe} last.
    const auto page1 = ScriptWizLinks(text, 1);
    ASSERT_EQ(page1.size(), 3u);
    EXPECT_EQ(page1[0].Path, "{app}\\app.exe");
    EXPECT_EQ(page1[1].Path, "{sys}\\y.dll");
    EXPECT_EQ(page1[2].Path, "{uninstallexe}");
    // Page 6 lists only the files, each keeping its Components value, which is empty when the line
    // has none.
    const auto page6 = ScriptWizLinks(text, 6);
    ASSERT_EQ(page6.size(), 2u);
    EXPECT_EQ(page6[0].Components, "main help");
    EXPECT_EQ(page6[1].Components, "");
}

// Builds the input for one page with a default link and name; other fields keep their defaults.
TScriptWizInput Wiz(int page, std::string link = "{app}\\a.exe", std::string name = "App")
{
    TScriptWizInput input;
    input.Page = page;
    input.Link = std::move(link);
    input.Name = std::move(name);
    return input;
}

TEST(ScriptWizard, PageOnePlaces)
{
    const char *folders[] = {"{group}", "{commonprograms}", "{userprograms}", "{userstartmenu}", "{commonstartmenu}"};
    // Each place index picks the folder at the same position above, and the icon line goes
    // directly under [Icons], above old.
    for (int place = 0; place < ScriptWizPlaceCount; ++place) {
        TScriptWizInput input = Wiz(1);
        input.Place = place;
        TStringLineList lines(Lines{"[Icons]", "old"});
        RunScriptWizard(lines, input, false);
        EXPECT_EQ(lines.Lines(), (Lines{"[Icons]", "Name: \"" + std::string(folders[place]) + "\\App\"; Filename: \"{app}\\a.exe\";", "old"}));
    }
}

TEST(ScriptWizard, ShortcutPages)
{
    const std::string ql = R"({userappdata}\Microsoft\Internet Explorer\Quick Launch)";
    const std::string qlAll = R"({commonappdata}\Microsoft\Internet Explorer\Quick Launch)";
    const std::string qlTask = "Name: \"QuicklaunchShortcut\"; Description: \"クイックランチにショートカットを作る\"; "
                               "GroupDescription:\"ショートカット\"; Flags: unchecked;";
    const std::string deskTask = "Name: \"DesktopShortcut\"; Description: \"デスクトップにショートカットを作る\"; "
                                 "GroupDescription:\"ショートカット\"; Flags: unchecked;";
    struct Case
    {
        const char *what;
        TScriptWizInput input;
        Lines text;
        Lines expected;
    };
    // Page 2 adds a Tasks reference to the icon and a quick launch task carrying the selected
    // entry's components, with both sections created before [Code].
    TScriptWizInput p2 = Wiz(2);
    p2.LinkComponents = "main help";
    // With Confirm off, no task line or Tasks reference is written, yet [Tasks] is still created.
    TScriptWizInput p3off = Wiz(3);
    p3off.Confirm = false;
    // AllUsers swaps the user folders for the common ones.
    TScriptWizInput p4all = Wiz(4);
    p4all.AllUsers = true;
    TScriptWizInput p5 = Wiz(5, R"(C:\a "b".exe)", R"(say "hi")");
    // The text already holds the desktop task, spelt in another case, so only the quick launch
    // task is added.
    TScriptWizInput p4dup = Wiz(4);
    const Case cases[] = {
        {"page 2 with the selected entry's components", p2, {"[Code]"},
         {"[Icons]", "Name: \"" + ql + "\\App\"; Filename: \"{app}\\a.exe\"; Tasks: QuicklaunchShortcut;", "",
          "[Tasks]", qlTask + " Components: main help;", "", "[Code]"}},
        {"page 3 without confirmation still prepares [Tasks]", p3off, {},
         {"[Icons]", "Name: \"{userdesktop}\\App\"; Filename: \"{app}\\a.exe\";", "", "[Tasks]", ""}},
        {"page 4 for All Users: quick launch above desktop", p4all, {"[Icons]", "[Tasks]", "old"},
         {"[Icons]", "Name: \"" + qlAll + "\\App\"; Filename: \"{app}\\a.exe\"; Tasks: QuicklaunchShortcut;",
          "Name: \"{commondesktop}\\App\"; Filename: \"{app}\\a.exe\"; Tasks: DesktopShortcut;", "[Tasks]", qlTask,
          deskTask, "old"}},
        {"page 4 with the desktop task there already (any case)", p4dup,
         {"[Icons]", "[Tasks]", "Name: \"desktopshortcut\"; Description: \"mine\""},
         {"[Icons]", "Name: \"" + ql + "\\App\"; Filename: \"{app}\\a.exe\"; Tasks: QuicklaunchShortcut;",
          "Name: \"{userdesktop}\\App\"; Filename: \"{app}\\a.exe\"; Tasks: DesktopShortcut;", "[Tasks]", qlTask,
          "Name: \"desktopshortcut\"; Description: \"mine\""}},
        {"page 5 doubles typed quotes", p5, {"[Icons]", "[Tasks]"},
         {"[Icons]", R"(Name: "{userstartup}\say ""hi"""; Filename: "C:\a ""b"".exe"; Tasks: StartUpShortcut;)", "[Tasks]",
          "Name: \"StartUpShortcut\"; Description: \"スタートアップにショートカットを作る\"; GroupDescription:\"ショートカット\"; Flags: unchecked;"}},
    };
    for (const Case &c : cases) {
        TStringLineList lines(c.text);
        RunScriptWizard(lines, c.input, false);
        EXPECT_EQ(lines.Lines(), c.expected) << c.what;
    }
}

TEST(ScriptWizard, PageSixWritesTypedAndSelectedLinks)
{
    // Two runs on one list: the second run's line lands above the first, and only the selected
    // link carries Components.
    TScriptWizInput typed = Wiz(6, "{app}\\typed.exe", "起動する");
    TStringLineList lines(Lines{"[Run]", "old"});
    RunScriptWizard(lines, typed, false);
    TScriptWizInput selected = Wiz(6, "{app}\\a.exe", "run");
    selected.LinkComponents = "main";
    RunScriptWizard(lines, selected, false);
    EXPECT_EQ(lines.Lines(),
              (Lines{"[Run]", R"(Filename: "{app}\a.exe"; Description: "run"; Flags: nowait postinstall skipifdoesntexist; Components: main;)",
                     R"(Filename: "{app}\typed.exe"; Description: "起動する"; Flags: nowait postinstall skipifdoesntexist;)",
                     "old"}));
}

// The lines of bytes, each with its line end.
Lines ByteLines(const std::string &bytes)
{
    // Splits after each newline and keeps it, so "a\r\nb" gives "a\r\n" and "b"; empty input gives
    // no lines.
    Lines lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find('\n', start);
        const size_t next = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, next - start));
        start = next;
    }
    return lines;
}

std::string ReadBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps every \r byte as it is.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Matches anywhere in the line and ignores case, so the key line drops out on both sides whatever
// the wizard wrote into it.
bool IsPrivilegesLine(const std::string &line)
{
    std::string lower;
    for (char c : line)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("privilegesrequired") != std::string::npos;
}

TEST(WizardGenerators, CorpusScriptsKeepEveryByteBesideTheGeneratedLines)
{
    const auto files = CorpusFiles();
    ASSERT_FALSE(files.empty()) << "corpus not found";
    TempFolder folder;
    folder.Touch("rt/MSVCRT.DLL");
    folder.Touch("rt/comcat.dll");
    const std::string ocx = folder.Touch("x.ocx");
    int checked = 0;
    for (const auto &file : files) {
        if (!file.Name.ends_with(".iss"))
            continue;
        const auto document = LoadDocument(file.Path);
        ASSERT_TRUE(document) << file.Name;
        // A script whose encoding cannot reproduce its bytes would fail the byte comparison
        // whatever the wizards did, so it is skipped.
        if (!document->SurvivesRoundTrip())
            continue;
        SCOPED_TRACE(file.Name);
        const std::string original = ReadBytes(file.Path);
        // Whether the encoding holds the Japanese task text decides whether page 4 runs with
        // confirmation and writes its tasks.
        const bool japanese = EncodingHolds(document->Encoding, "ショートカット");
        TDocumentText edited = *document;
        TStringLineList lines(edited.Lines);
        const TWizardTarget target{false, file.Path};
        ASSERT_TRUE(RunRuntimeWizard(lines, TRuntimeKind::VC, (folder.Path() / "rt").string(), target));
        RunBDEWizard(lines, {}, false);
        RunOCXWizard(lines, {ocx}, target);
        TScriptWizInput wiz = Wiz(4);
        wiz.Confirm = japanese;
        RunScriptWizard(lines, wiz, false);
        edited.Lines = lines.Lines();
        const auto bytes = EncodeDocument(edited);
        ASSERT_TRUE(bytes);

        // Every original line (the PrivilegesRequired line aside) stands in order, byte for byte
        // with its line end; what was added is the generated lines, created headers and blanks.
        Lines before = ByteLines(original), after = ByteLines(*bytes);
        std::erase_if(before, IsPrivilegesLine);
        std::erase_if(after, IsPrivilegesLine);
        // An in-order greedy match: each new line is either the next unmatched original line or
        // counts as added.
        size_t at = 0;
        Lines added;
        for (const auto &line : after) {
            if (at < before.size() && line == before[at])
                ++at;
            else
                added.push_back(line);
        }
        // A file without a final line end gets one before the lines that follow its last line.
        const bool lastLineMoved = at + 1 == before.size() && !before.back().ends_with('\n');
        // Either every original line matched, or all but the last, which had no newline and now
        // differs by its line end.
        EXPECT_TRUE(at == before.size() || lastLineMoved);
        // The line end added lines must carry, taken from the loaded document.
        const std::string lineEnd = document->LineEnd == TLineEnd::Lf ? "\n" : "\r\n";
        int generated = 0;
        for (const auto &line : added) {
            if (line == lineEnd || line.starts_with("["))
                continue;
            // The moved last line comes back with a line end added, so it is not counted as
            // generated.
            if (lastLineMoved && line.starts_with(before.back()))
                continue;
            // Each generated line ends with the document's line end, except one that is the last
            // line of the file.
            EXPECT_TRUE(line.ends_with(lineEnd) || &line == &added.back()) << line;
            ++generated;
        }
        // VC 2, BDE 3 + 2, OCX 1, page 4: 2 icons and, with confirmation, up to 2 tasks.
        EXPECT_GE(generated, 10);
        // Ten lines without confirmation; with it, page 4 adds at most two task lines, fewer when
        // a script already has them.
        EXPECT_LE(generated, japanese ? 12 : 10);
        ++checked;
    }
    // Over 100 scripts must have been checked, so the filters above cannot leave the test with
    // nothing to check.
    EXPECT_GT(checked, 100);
}

} // namespace
