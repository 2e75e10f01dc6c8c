/*
 * Runs the command-line tool's wizard verb as a child process against a scratch Shift_JIS script,
 * then compares the script's exact bytes. Each test gets a fresh folder from SetUp. The folder
 * holds the script, and its starting bytes are kept in m_original. Wizard puts the tool path, the
 * verb and the script path in front of the given arguments. A successful run must rewrite the
 * script in place with its encoding and line ends kept. A failing run must report on standard
 * error and leave the script byte for byte as it was.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codepage.h"
#include "runprocess.h"
#include "testhome.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Sjis(const std::string &utf8)
{
    // EncodeCodePage yields an optional. The check flags any text CP932 cannot hold, and the empty
    // fallback lets the test keep running so the byte comparisons fail visibly.
    const auto bytes = EncodeCodePage(utf8, "CP932");
    EXPECT_TRUE(bytes);
    return bytes.value_or("");
}

class WizardVerb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and test name keep concurrent runs and separate tests out of each other's
        // folders. The removal that follows clears leftovers from an aborted earlier run.
        m_dir = fs::temp_directory_path() / ("tessarin-wizverb-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // A Shift_JIS script with LF line ends and no final line end.
        m_original = Sjis("; 日本語のスクリプト\n[Setup]\nAppName=x\nPrivilegesRequired=none\n\n[Code]\nbegin end.");
        WriteBytes(Script(), m_original);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Script() const { return m_dir / "s.iss"; }
    std::string Touch(const std::string &name) const
    {
        // Writes an empty file, creating any folders it needs, and returns the path as a string
        // ready to pass as a command-line argument.
        WriteBytes(m_dir / name, "");
        return (m_dir / name).string();
    }
    TProcessResult Wizard(std::vector<std::string> args, const fs::path &script = {}) const
    {
        // An empty script argument means the fixture's own script. A caller passes another path
        // only to aim the tool at a different file, as the failure test does with a script that
        // does not exist.
        args.insert(args.begin(), {TestPath("TESSARIN_CLI_PATH"), "wizard", (script.empty() ? Script() : script).string()});
        return RunProcess(args);
    }

    fs::path m_dir;
    std::string m_original;
};

TEST_F(WizardVerb, RuntimeFolderWritesInPlaceKeepingEncodingAndLineEnds)
{
    Touch("rt/MSVBVM60.DLL");
    // The runtime folder holds MSVBVM60.DLL. In the expected text PrivilegesRequired goes from
    // none to admin, and a [Files] section is inserted before [Code] with the Source path given
    // relative to the script's folder.
    const auto result = Wizard({"vb", (m_dir / "rt").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadBytes(Script()),
              Sjis("; 日本語のスクリプト\n[Setup]\nAppName=x\nPrivilegesRequired=admin\n\n[Files]\n"
                   "Source: \"rt\\MSVBVM60.DLL\"; DestDir: \"{sys}\"; Flags: restartreplace uninsneveruninstall "
                   "sharedfile regserver\n\n[Code]\nbegin end."));
}

TEST_F(WizardVerb, NewSectionsFollowTheUsersSetting)
{
    // The settings file in the test home sets NewSecCode=1. With it, the new [Icons] and [Tasks]
    // sections land after the existing text, and the double quote in the name is doubled inside
    // the quoted value.
    WriteBytes(fs::path(TestHome()) / "Setting" / "Setting.ini", "[ScriptEdit]\r\nNewSecCode=1\r\n");
    const auto result = Wizard({"script", "3", "--link", "{app}\\a.exe", "--name", "ア\"プリ", "--no-confirm", "--all-users"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadBytes(Script()), m_original + Sjis("\n\n[Icons]\nName: \"{commondesktop}\\ア\"\"プリ\"; "
                                                     "Filename: \"{app}\\a.exe\";\n\n[Tasks]"));
}

TEST_F(WizardVerb, LinkItemsAndBDEOptions)
{
    const std::string text = "[Files]\r\nSource: \"a.exe\"; DestDir: \"{app}\"; Components: main\r\n";
    WriteBytes(Script(), text);
    // Three runs on one CRLF script. Page 6 with link item 1 adds a [Run] entry for the only
    // [Files] entry and carries over its Components. Page 1 with link item 2 and place 5 adds a
    // start-menu icon for {uninstallexe}. The bde run puts its files at the top of [Files] and its
    // [Run] lines before the earlier one.
    auto result = Wizard({"script", "6", "--link-item", "1", "--name", "run"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    result = Wizard({"script", "1", "--link-item", "2", "--place", "5", "--name", "U"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    result = Wizard({"bde", "--no-minireg", "--addalias", "t\\AA.exe", "--alias", "db", "--datadir", "{app}", "--driver", "DBASE"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadBytes(Script()),
              "[Files]\r\nSource: \"t\\AA.exe\"; DestDir: \"{tmp}\";\r\nSource: \"BdeInst.dll\"; DestDir: \"{tmp}\";\r\n"
              "Source: \"a.exe\"; DestDir: \"{app}\"; Components: main\r\n\r\n"
              "[Run]\r\nFilename: \"{sys}\\regsvr32.exe\"; Parameters: \"\"\"{tmp}\\BdeInst.dll\"\"\";\r\n"
              "Filename: \"{tmp}\\AA.exe\"; Parameters: \"\"\"db\"\" \"\"{app}\"\" \"\"DBASE\"\"\";\r\n"
              "Filename: \"{app}\\a.exe\"; Description: \"run\"; Flags: nowait postinstall skipifdoesntexist; Components: main;\r\n"
              "\r\n[Icons]\r\nName: \"{commonstartmenu}\\U\"; Filename: \"{uninstallexe}\";\r\n");
}

TEST_F(WizardVerb, FailuresLeaveTheFileUntouched)
{
    Touch("rt/readme.txt");
    const std::string ocx = Touch("a.ocx");
    struct Case
    {
        std::vector<std::string> args;
        int exit;
    };
    // Exit 1 covers problems on disk: a missing folder, a runtime folder without the runtime, or a
    // second OCX that does not exist. Exit 2 covers malformed arguments, out-of-range pages or
    // places, and names that span lines, do not fit Shift_JIS, or are not UTF-8.
    const Case cases[] = {
        {{"vc", (m_dir / "missing").string()}, 1},
        {{"vb", (m_dir / "rt").string()}, 1},
        {{"ocx", ocx, (m_dir / "b.ocx").string()}, 1},
        {{"zip"}, 2},
        {{"vb"}, 2},
        {{"ocx"}, 2},
        {{"bde", "--alias"}, 2},
        {{"bde", "--bogus", "x"}, 2},
        {{"script", "0"}, 2},
        {{"script", "7"}, 2},
        {{"script", "x"}, 2},
        {{"script", "1", "--place", "6"}, 2},
        {{"script", "1", "--link-item", "2"}, 2}, // page 1 lists only {uninstallexe}
        {{"script", "2", "--link-item", "1"}, 2}, // no [Files] entries
        {{"script", "2", "--link", "a", "--link-item", "1"}, 2},
        {{"script", "2", "--name", "a\nb"}, 2},
        {{"script", "2", "--name", "\xF0\x9F\x98\x80"}, 2}, // not in Shift_JIS
        {{"bde", "--alias", "\xFF"}, 2},                    // not UTF-8
    };
    for (const Case &c : cases) {
        const auto result = Wizard(c.args);
        EXPECT_EQ(result.exitCode, c.exit) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "") << ": " << result.err;
        // Every failure, whatever its exit code, must explain itself on standard error and leave
        // the script unchanged.
        EXPECT_NE(result.err, "");
        EXPECT_EQ(ReadBytes(Script()), m_original);
    }
    // A script path that does not exist fails with exit 1, the same code as the other problems on
    // disk.
    EXPECT_EQ(Wizard({"ocx", ocx}, m_dir / "nothere.iss").exitCode, 1);
}

TEST_F(WizardVerb, AFileASaveWouldChangeIsRefused)
{
    // Mixed line ends: a save writes one convention, so the file is read but not written.
    const std::string bytes = "[Files]\r\nSource: \"a\"\n";
    WriteBytes(Script(), bytes);
    // The OCX itself exists, so only the script's mixed line ends stop the run. Exit 1 comes with
    // the bytes left as written.
    const auto result = Wizard({"ocx", Touch("a.ocx")});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(ReadBytes(Script()), bytes);
}

} // namespace
