/*
 * Runs the built command-line tool's add subcommand on a scratch script and compares the file's
 * bytes afterwards. Each test gets a fresh folder from SetUp, Script writes the script into it,
 * and Add starts the tool as a separate process, so results are read from its exit code, its two
 * output streams and the file. A successful add must print nothing; usage errors exit with 2 and
 * file errors with 1, and in both cases the script must stay byte for byte as it was.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codepage.h"
#include "runprocess.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CRLF pairs intact, so comparisons see the exact line ends the tool wrote.
std::string ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path &path, const std::string &bytes)
{
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the tool starts.
    std::ofstream(path, std::ios::binary) << bytes;
}

// text with inserted put in front of the first occurrence of anchor.
std::string Inserted(std::string text, const std::string &anchor, const std::string &inserted)
{
    // EXPECT rather than ASSERT: a missing anchor is reported but the text comes back unchanged,
    // so the caller's comparison still runs and fails as well.
    const auto at = text.find(anchor);
    EXPECT_NE(at, std::string::npos) << anchor;
    return at == std::string::npos ? text : text.insert(at, inserted);
}

class AddCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and test name keep concurrent runs and separate tests out of each other's
        // folders; remove_all first clears whatever an aborted earlier run left there.
        m_dir = fs::temp_directory_path() / ("tessarin-add-" + std::to_string(getpid()) + "-"
                                             + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Script(const std::string &bytes)
    {
        // Always the same name, so each call overwrites the previous script; that is how every
        // case row starts again from kScript.
        const auto path = m_dir / "s.iss";
        WriteBytes(path, bytes);
        return path;
    }

    static TProcessResult Add(const fs::path &script, std::vector<std::string> args)
    {
        // The tool's path comes first, then the subcommand and the script, then the kind and the
        // FIELD=VALUE arguments as the case gives them, in whatever order and spelling.
        args.insert(args.begin(), {TestPath("TESSARIN_CLI_PATH"), "add", script.string()});
        return RunProcess(args);
    }

    fs::path m_dir;
};

// Check lists come from these sections; every other section is created before [Code].
const std::string kScript = "[Setup]\r\n"
                            "AppName=Demo\r\n"
                            "\r\n"
                            "[Languages]\r\n"
                            "Name: en; MessagesFile: compiler:Default.isl\r\n"
                            "Name: ja; MessagesFile: compiler:Languages\\Japanese.isl\r\n"
                            "\r\n"
                            "[Types]\r\n"
                            "Name: full; Description: Full\r\n"
                            "Name: custom; Description: Custom; Flags: iscustom\r\n"
                            "\r\n"
                            "[Components]\r\n"
                            "Name: main; Description: Main\r\n"
                            "Name: help; Description: Help\r\n"
                            "\r\n"
                            "[Tasks]\r\n"
                            "Name: icons; Description: Icons\r\n"
                            "\r\n"
                            "[Files]\r\n"
                            "Source: a.exe; DestDir: {app}\r\n"
                            "\r\n"
                            "[Code]\r\n"
                            "function Ok: Boolean; begin Result := True; end;\r\n";

struct TAddCase
{
    // Args[0] is the entry kind; the rows spell it in mixed case (FILES, tasks, customMESSAGES)
    // and still expect success.
    std::vector<std::string> Args; // KIND FIELD=VALUE...
    // The text goes directly in front of this: "\r\n[Code]" places a line at the end of the
    // section before the blank line, while "[Code]" places a whole new section just above [Code].
    std::string Anchor;            // the new text goes in front of it
    // Carries its own line ends; a created section brings its header and a trailing blank line, so
    // the blank line before [Code] still separates it from the section above.
    std::string Text;
};

// Parameters in the dialog's order whatever the order of the arguments; quoted values with
// inner quotes doubled; flag words in the dialog's order and spelling; check-list names in
// the list's order and the script's spelling; a missing section created with its header.
const TAddCase kCases[] = {
    {{"FILES", "DestDir={app}", "SOURCE=a \"b\".exe", "flags=32bit IgnoreVersion", "Components=HELP main",
      "Languages=ja en", "Check=Ok()"},
     "\r\n[Code]",
     "Source: \"a \"\"b\"\".exe\"; DestDir: \"{app}\"; Flags: ignoreversion 32Bit; Components: main help; "
     "Languages: en ja; Check: Ok();\r\n"},
    {{"Types", "Name=minimal", "Description=Minimal", "Flags=iscustom", "Languages=ja"},
     "\r\n[Components]",
     "Name: \"minimal\"; Description: \"Minimal\"; Flags: iscustom; Languages: ja;\r\n"},
    {{"Components", "Flags=fixed exclusive", "Name=docs", "Description=Docs", "Types=custom full",
      "ExtraDiskSpaceRequired=100"},
     "\r\n[Tasks]",
     "Name: \"docs\"; Description: \"Docs\"; Types: full custom; ExtraDiskSpaceRequired: 100; "
     "Flags: exclusive fixed;\r\n"},
    {{"tasks", "Name=desk", "Description=Desktop", "GroupDescription=Icons:", "Flags=unchecked checkedonce",
      "Components=main"},
     "\r\n[Files]",
     "Name: \"desk\"; Description: \"Desktop\"; GroupDescription: \"Icons:\"; Components: main; "
     "Flags: checkedonce unchecked;\r\n"},
    {{"Dirs", "Name={app}\\data", "Attribs=system readonly", "Permissions=users-modify",
      "Flags=uninsneveruninstall", "Tasks=icons", "MinVersion=6.1"},
     "[Code]",
     "[Dirs]\r\nName: \"{app}\\data\"; Attribs: readonly system; Permissions: users-modify; "
     "Flags: uninsneveruninstall; Tasks: icons; MinVersion: 6.1;\r\n\r\n"},
    {{"Icons", "Name={group}\\App", "Filename={app}\\app.exe", "HotKey=Ctrl+Alt+A", "IconIndex=2",
      "Flags=runminimized closeonexit", "AfterInstall=Done()"},
     "[Code]",
     "[Icons]\r\nName: \"{group}\\App\"; Filename: \"{app}\\app.exe\"; HotKey: \"Ctrl+Alt+A\"; IconIndex: 2; "
     "Flags: closeonexit runminimized; AfterInstall: Done();\r\n\r\n"},
    {{"ini", "Filename={app}\\a.ini", "Section=S", "Key=K", "String=V", "Flags=uninsdeleteentry"},
     "[Code]",
     "[Ini]\r\nFilename: \"{app}\\a.ini\"; Section: \"S\"; Key: \"K\"; String: \"V\"; "
     "Flags: uninsdeleteentry;\r\n\r\n"},
    {{"InstallDelete", "Type=files", "Name={app}\\*.tmp"},
     "[Code]",
     "[InstallDelete]\r\nType: files; Name: \"{app}\\*.tmp\";\r\n\r\n"},
    {{"uninstalldelete", "Type=filesandordirs", "Name={app}\\logs"},
     "[Code]",
     "[UnInstallDelete]\r\nType: filesandordirs; Name: \"{app}\\logs\";\r\n\r\n"},
    {{"Languages", "Name=de", "MessagesFile=compiler:Languages\\German.isl", "LicenseFile=license.txt"},
     "\r\n[Types]",
     "Name: \"de\"; MessagesFile: \"compiler:Languages\\German.isl\"; LicenseFile: \"license.txt\";\r\n"},
    {{"Registry", "Root=HKA", "Subkey=Software\\Demo", "ValueType=string", "ValueName=Path", "ValueData={app}",
      "Flags=uninsdeletekey noerror"},
     "[Code]",
     "[Registry]\r\nRoot: HKA; Subkey: \"Software\\Demo\"; ValueType: string; ValueName: \"Path\"; "
     "ValueData: \"{app}\"; Flags: noerror uninsdeletekey;\r\n\r\n"},
    {{"Run", "Filename={app}\\app.exe", "Description=Start", "Parameters=/x", "Flags=skipifsilent postinstall nowait"},
     "[Code]",
     "[Run]\r\nFilename: \"{app}\\app.exe\"; Description: \"Start\"; Parameters: \"/x\"; "
     "Flags: nowait postinstall skipifsilent;\r\n\r\n"},
    {{"UninstallRun", "Filename={app}\\app.exe", "RunOnceId=stop", "Flags=runhidden"},
     "[Code]",
     "[UninstallRun]\r\nFilename: \"{app}\\app.exe\"; RunOnceId: \"stop\"; Flags: runhidden;\r\n\r\n"},
    {{"Messages", "SetupAppTitle=Demo = Setup", "BeveledLabel=Demo"},
     "[Code]",
     "[Messages]\r\nSetupAppTitle=Demo = Setup\r\nBeveledLabel=Demo\r\n\r\n"},
    {{"customMESSAGES", "ja.Hello=こんにちは"},
     "[Code]",
     "[CustomMessages]\r\nja.Hello=こんにちは\r\n\r\n"},
};

TEST_F(AddCommand, EachKindWritesItsDialogsLine)
{
    // Each row writes a fresh kScript and makes one add; SCOPED_TRACE names the kind so a failing
    // row can be told apart.
    for (const TAddCase &row : kCases) {
        SCOPED_TRACE(row.Args.front());
        const auto script = Script(kScript);
        const auto r = Add(script, row.Args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out + r.err, "");
        // For the FILES row the anchor finds the blank line before [Code], so the new line follows
        // "Source: a.exe; DestDir: {app}\r\n" inside [Files].
        EXPECT_EQ(ReadBytes(script), Inserted(kScript, row.Anchor, row.Text));
    }
}

// Each usage error leaves the file as it was and says why on standard error.
TEST_F(AddCommand, UsageErrors)
{
    const struct
    {
        std::vector<std::string> Args;
        // Only a part of the message, searched for in standard error, not the whole text.
        const char *Says;
    } cases[] = {
        {{"Setup", "AppName=x"}, "no item dialog for 'Setup'"},
        {{"Scripts", "Name=x"}, "no item dialog"},
        {{"Files", "Source=a", "DestDir=b", "Size=1"}, "no field Size"},
        {{"Files", "Source=a", "DestDir=b", "Flags=ignoreversion nosuchflag"}, "no Flags box 'nosuchflag'"},
        {{"Dirs", "Name=a", "Attribs=archive"}, "no Attribs box 'archive'"},
        {{"Types", "Name=a", "Description=b", "Components=main"}, "no field Components"},
        {{"Files", "Source=a", "DestDir=b", "Tasks=icons nosuchtask"}, "'nosuchtask' is not an entry"},
        {{"Files", "Source=a"}, "needs Source, DestDir"},
        {{"Files", "Source=a", "DestDir= "}, "needs Source, DestDir"},
        {{"Registry", "Subkey=Software\\Demo"}, "needs Root, Subkey"},
        {{"Files", "Source=a\r\nb", "DestDir=c"}, "must be one line"},
        {{"Files", "Source=a", "source=b", "DestDir=c"}, "twice"},
        {{"Files", "Source"}, "not FIELD=VALUE"},
        {{"Messages"}, "no IDENTIFIER=TEXT"},
        {{"Messages", "=text"}, "not IDENTIFIER=TEXT"},
        {{"Messages", "Welcome="}, "needs an identifier and a text"},
        {{"Messages", " =Welcome"}, "needs an identifier and a text"},
        {{"CustomMessages", "Welcome=a\nb"}, "must be one line"},
        {{}, "usage"},
    };
    // Written once: no row may change the file, so every row sees the same kScript and any change
    // would show in every later row.
    const auto script = Script(kScript);
    for (const auto &row : cases) {
        SCOPED_TRACE(row.Says);
        const auto r = Add(script, row.Args);
        // Exit code 2 marks a usage error, set apart from the file errors' 1 in the next test.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(row.Says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        // Compared with kScript itself, so even a partial write by a refused add fails the test.
        EXPECT_EQ(ReadBytes(script), kScript);
    }
}

TEST_F(AddCommand, FileErrorsLeaveTheFileUntouched)
{
    const auto missing = m_dir / "missing.iss";
    // A missing script is a file error, and the tool must not create it.
    EXPECT_EQ(Add(missing, {"Dirs", "Name=a"}).exitCode, 1);
    EXPECT_FALSE(fs::exists(missing));

    // Mixed line ends would not survive the round trip.
    const std::string mixed = "[Dirs]\r\nName: a\nName: b\r\n";
    const auto script = Script(mixed);
    auto r = Add(script, {"Dirs", "Name=c"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("mixed line ends"), std::string::npos) << r.err;
    // Refused before any write: the mixed bytes are still there.
    EXPECT_EQ(ReadBytes(script), mixed);

    // A file that cannot be written, even for root: no byte may be written at all.
    WriteBytes(script, kScript);
    // ulimit -f 0 caps file size at zero so any write fails, and ignoring SIGXFSZ turns that into
    // a write error instead of killing the tool; exec "$@", with "sh" as $0, runs the tool with
    // the remaining arguments.
    r = RunProcess({"sh", "-c", "trap '' XFSZ; ulimit -f 0; exec \"$@\"", "sh", TestPath("TESSARIN_CLI_PATH"),
                    "add", script.string(), "Dirs", "Name=c"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(script), kScript);
    // Only s.iss may remain in the folder; any other entry would be a leftover temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1); // no temporary left
}

// A Shift_JIS script with LF line ends gets its new lines in Shift_JIS and LF; a value that
// Shift_JIS cannot hold is refused.
TEST_F(AddCommand, ShiftJisScriptKeepsItsEncodingAndLineEnds)
{
    const auto script = m_dir / "installer.iss";
    // A copy of the corpus file, so the shared original stays untouched.
    fs::copy_file(fs::path(TestPath("TESSARIN_CORPUS_DIR")) / "iss/073-katahiromz_mzimeja-installerd.iss", script);
    const std::string before = ReadBytes(script);

    // Two adds in a row: the second reads the file the first one wrote, so the encoding and the LF
    // line ends must survive the round trip.
    auto r = Add(script, {"Icons", "Name={group}\\日本語入力", "Filename={app}\\imepad.exe", "Languages=japanese"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = Add(script, {"CustomMessages", "japanese.Welcome=ようこそ"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // The expected lines are written as UTF-8 and converted to CP932, the Windows Shift_JIS code
    // page, with LF ends to match the file; a failed conversion tests false, which the ASSERT
    // below catches.
    const auto icon = EncodeCodePage("Name: \"{group}\\日本語入力\"; Filename: \"{app}\\imepad.exe\"; Languages: japanese;\n",
                                     "CP932");
    const auto message = EncodeCodePage("\n[CustomMessages]\njapanese.Welcome=ようこそ\n", "CP932");
    ASSERT_TRUE(icon && message);
    // The icon line goes in front of the first "\n[Run]"; the script has no [CustomMessages], so
    // that section is expected at the very end, after a blank line of its own.
    const std::string after = Inserted(before, "\n[Run]", *icon) + *message;
    EXPECT_EQ(ReadBytes(script), after);

    // A character Shift_JIS cannot encode: refused as a usage error with exit code 2 and a message
    // that mentions the encoding.
    r = Add(script, {"CustomMessages", "japanese.Smile=\xF0\x9F\x98\x80"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("encoding"), std::string::npos) << r.err;
    // Compared with after, not before: the refusal must leave the two earlier adds as they were.
    EXPECT_EQ(ReadBytes(script), after);
}

} // namespace
