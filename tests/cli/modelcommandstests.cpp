/*
 * Runs the script-model verbs of the command-line program against scripts written into a folder
 * per test. sections, find, items, directives, routines and targets only read, format prints a
 * laid-out section, and set rewrites the file in place. The tests compare printed text or parsed
 * JSON and the file's bytes afterwards. Each folder is named by process id and test name and is
 * removed in TearDown.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runprocess.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

TProcessResult Cli(std::vector<std::string> args)
{
    args.insert(args.begin(), TestPath("TESSARIN_CLI_PATH"));
    return RunProcess(args);
}

// Binary reading keeps CR bytes, so line ends compare exactly.
std::string ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class ModelCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test name in the folder keeps the tests of one run from sharing files.
        m_dir = fs::temp_directory_path() / ("tessarin-cli-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Script(const std::string &bytes, const char *name = "s.iss")
    {
        const auto path = m_dir / name;
        WriteBytes(path, bytes);
        return path;
    }

    fs::path m_dir;
};

const char *kScript = "[Setup]\r\n"
                      "AppName=Demo\r\n"
                      "\r\n"
                      "[Files]\r\n"
                      "Source: \"a \\\"x\\\".exe\"; DestDir: \"{app}\"; \\\r\n"
                      "  Flags: ignoreversion\r\n"
                      "Source: b.dll; DestDir: {sys}\r\n"
                      "\r\n"
                      "[Code]\r\n"
                      "procedure InitializeWizard;\r\n"
                      "begin end;\r\n"
                      "function Check(const A: String; B: Integer): Boolean;\r\n";

TEST_F(ModelCommands, ReadingVerbs)
{
    const auto path = Script(kScript).string();

    auto r = Cli({"sections", path});
    EXPECT_EQ(r.exitCode, 0);
    // Each line gives the header's line number from one, a tab, and the header.
    EXPECT_EQ(r.out, "1\t[Setup]\n4\t[Files]\n9\t[Code]\n");

    r = Cli({"find", path, "[files]"});
    EXPECT_EQ(r.out, "4 7\n");
    r = Cli({"find", path, "[Icons]"});
    EXPECT_EQ(r.out, "-1 -1\n");

    r = Cli({"items", path, "[Files]"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto items = json::parse(r.out);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["line"], 4);
    EXPECT_EQ(items[0]["lastLine"], 5);
    EXPECT_EQ(items[0]["lineCount"], 2);
    // Quotes kept, and escaped per JSON.
    EXPECT_EQ(items[0]["tokens"][0], json::array({"Source", "\"a \\\"x\\\".exe\""}));
    EXPECT_EQ(items[1]["tokens"][1], json::array({"DestDir", "{sys}"}));

    r = Cli({"directives", path, "[Setup]"});
    EXPECT_EQ(json::parse(r.out), json::parse(R"([{"line":1,"name":"AppName","value":"Demo"}])"));

    r = Cli({"routines", path});
    const auto routines = json::parse(r.out);
    ASSERT_EQ(routines.size(), 2u);
    EXPECT_EQ(routines[0], json::parse(R"({"line":10,"kind":"procedure","name":"InitializeWizard","params":[],"resultType":""})"));
    // Parameters are split at the semicolon and keep their modifiers and types.
    EXPECT_EQ(routines[1]["params"], json::parse(R"(["const A: String","B: Integer"])"));
    EXPECT_EQ(routines[1]["resultType"], "Boolean");

    r = Cli({"targets", path});
    // The target name is what follows the Source's last backslash.
    EXPECT_EQ(r.out, "{app}\\\".exe\n{sys}\\b.dll\n");
}

TEST_F(ModelCommands, FormatLaysOutEveryEntryInTheFilesLineEnds)
{
    const auto path = Script(kScript).string();
    const auto r = Cli({"format", path, "[Files]"});
    ASSERT_EQ(r.exitCode, 0);
    // Every entry ends with a semicolon, the continuation keeps a one-space indent and the file's
    // CRLF ends are used.
    EXPECT_NE(r.out.find("Source: \"a \\\"x\\\".exe\"; DestDir: \"{app}\"; \\\r\n Flags: ignoreversion;\r\n"
                         "Source: b.dll; DestDir: {sys};\r\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(ReadBytes(path), kScript) << "format prints, it does not write";
}

TEST_F(ModelCommands, SetWritesInPlaceKeepingLineEnds)
{
    const auto path = Script("[Setup]\nAppName=Demo\n").string();
    ASSERT_EQ(Cli({"set", path, "[Setup]", "AppVersion", "1.2"}).exitCode, 0);
    // A new key goes right after the header, before the existing keys.
    EXPECT_EQ(ReadBytes(path), "[Setup]\nAppVersion=1.2\nAppName=Demo\n");
    ASSERT_EQ(Cli({"set", path, "[setup]", "appname", "New"}).exitCode, 0);
    // Header and key match in any case, and the key keeps its spelling in the file.
    EXPECT_EQ(ReadBytes(path), "[Setup]\nAppVersion=1.2\nAppName=New\n");

    // A missing section is created; removing its only key removes it again.
    ASSERT_EQ(Cli({"set", path, "[Tessarin]", "Zip", "1"}).exitCode, 0);
    // A created section is appended after a blank line.
    EXPECT_EQ(ReadBytes(path), "[Setup]\nAppVersion=1.2\nAppName=New\n\n[Tessarin]\nZip=1\n");
    ASSERT_EQ(Cli({"set", path, "[Tessarin]", "Zip", ""}).exitCode, 0);
    // An empty value removes the key; the blank line before the removed section stays.
    EXPECT_EQ(ReadBytes(path), "[Setup]\nAppVersion=1.2\nAppName=New\n\n");
}

// A header may be written with or without its brackets; a bare name never matches the
// directive lines that start with it ("Setup" and "SetupIconFile=").
TEST_F(ModelCommands, HeadersWithOrWithoutBrackets)
{
    const std::string script = "[Setup]\nSetupIconFile=a.ico\nAppName=Demo\n\n[Files]\nSource: a\n";
    const auto path = Script(script).string();
    for (const char *header : {"Setup", "[Setup]", " setup "}) {
        EXPECT_EQ(Cli({"find", path, header}).out, "1 3\n") << header;
        EXPECT_EQ(json::parse(Cli({"directives", path, header}).out).size(), 2u) << header;
    }
    EXPECT_EQ(json::parse(Cli({"items", path, "Files"}).out).size(), 1u);
    EXPECT_NE(Cli({"format", path, "Files"}).out.find("Source: a;\n"), std::string::npos);

    ASSERT_EQ(Cli({"set", path, "Setup", "AppVersion", "2"}).exitCode, 0);
    // SetupIconFile= was not taken for the header, and the new key still goes first.
    EXPECT_EQ(ReadBytes(path), "[Setup]\nAppVersion=2\nSetupIconFile=a.ico\nAppName=Demo\n\n[Files]\nSource: a\n");
    // A new section gets its brackets; removing its only key removes it again.
    ASSERT_EQ(Cli({"set", path, "Tessarin", "Zip", "1"}).exitCode, 0);
    EXPECT_NE(ReadBytes(path).find("\n[Tessarin]\nZip=1\n"), std::string::npos);
    ASSERT_EQ(Cli({"set", path, "Tessarin", "Zip", ""}).exitCode, 0);
    EXPECT_EQ(ReadBytes(path).find("Tessarin"), std::string::npos);
}

// A value with line breaks stays on its line: the breaks become blanks.
TEST_F(ModelCommands, SetKeepsAValueOnOneLine)
{
    const auto path = Script("[Setup]\r\nAppName=Demo\r\n").string();
    ASSERT_EQ(Cli({"set", path, "Setup", "AppName", "a\r\n[Code]\nb"}).exitCode, 0);
    // CRLF counts as one break and turns into one blank, so [Code] cannot start a new section.
    EXPECT_EQ(ReadBytes(path), "[Setup]\r\nAppName=a [Code] b\r\n");
}

TEST_F(ModelCommands, ErrorsAndUsage)
{
    const auto missing = (m_dir / "missing.iss").string();
    auto r = Cli({"sections", missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("missing.iss"), std::string::npos);

    r = Cli({"set", missing, "[Setup]", "A", "1"});
    EXPECT_EQ(r.exitCode, 1);
    // set refuses a missing file rather than creating it.
    EXPECT_FALSE(fs::exists(missing));

    // A folder that cannot be written leaves the file as it was.
    const auto locked = m_dir / "locked";
    fs::create_directories(locked);
    const auto file = locked / "s.iss";
    WriteBytes(file, "[Setup]\nA=1\n");
    // Read and enter only: the folder takes no new file, yet s.iss stays readable.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(locked.c_str(), W_OK) != 0) { // root may write anywhere
        r = Cli({"set", file.string(), "[Setup]", "A", "2"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(ReadBytes(file), "[Setup]\nA=1\n");
    }
    // Write access comes back so TearDown can remove the folder.
    fs::permissions(locked, fs::perms::owner_all);

    // No verb and an unknown verb are usage errors, as is a verb with too few arguments.
    EXPECT_EQ(Cli({}).exitCode, 2);
    EXPECT_EQ(Cli({"nonsense"}).exitCode, 2);
    r = Cli({"items", "only-one-arg"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("usage"), std::string::npos);
    r = Cli({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    // --help succeeds and lists the verbs on standard output.
    EXPECT_NE(r.out.find("routines"), std::string::npos);
}

} // namespace
