/*
 * Runs the tool's setup subcommand as a child process against private copies of corpus scripts. It
 * checks the JSON output, the exit code and the exact bytes left in the file. Each test gets its
 * own temporary directory, created in SetUp and removed in TearDown, which also holds the child's
 * captured stdout and stderr. By these tests, exit code 0 is success, 2 a rejected request and 1 a
 * file error, and a rejected request leaves the script unchanged.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "codepage.h"
#include "testpaths.h"
#include "utf8.h"

// environ is the POSIX process environment that Run passes on to each child.
extern char **environ;

namespace {

namespace fs = std::filesystem;

struct CliResult
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class SetupCli : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep concurrent runs and separate tests from sharing a
        // directory. Leftovers from an earlier run with the same name are removed first.
        m_dir = fs::temp_directory_path() / ("tessarin-setupcli-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A private copy of a corpus file.
    fs::path Copy(const char *corpusFile)
    {
        const fs::path source = fs::path(TestPath("TESSARIN_CORPUS_DIR")) / corpusFile;
        const fs::path target = m_dir / source.filename();
        // Corpus files are copied so that --set never edits the shared corpus. copy_file fails if
        // the target already exists, which the freshly created directory rules out.
        fs::copy_file(source, target);
        return target;
    }

    // home, when given, becomes the settings root of the run.
    CliResult Run(std::vector<std::string> args, const fs::path &home = {})
    {
        std::vector<std::string> environment;
        // The parent's environment is inherited. When home is given, any inherited TESSARIN_HOME
        // is dropped and replaced, so the child sees exactly one.
        for (char **entry = environ; *entry; ++entry) {
            if (home.empty() || !std::string_view(*entry).starts_with("TESSARIN_HOME="))
                environment.emplace_back(*entry);
        }
        if (!home.empty())
            environment.push_back("TESSARIN_HOME=" + home.string());
        // envp and argv point into the strings held by environment and args, so those vectors must
        // outlive the posix_spawn call.
        std::vector<char *> envp;
        for (auto &entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        const std::string program = TestPath("TESSARIN_CLI_PATH");
        args.insert(args.begin(), program);
        const fs::path outFile = m_dir / "stdout";
        const fs::path errFile = m_dir / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // stdout and stderr go to files that are truncated on every run. Output of any size is
        // captured without pipes and read back after the child exits.
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char *> argv;
        for (auto &arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        CliResult result;
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        // A failed spawn returns exitCode -1 with empty output.
        if (spawned != 0)
            return result;
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal reports -1, which matches none of the expected codes.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = ReadBytes(outFile);
        result.err = ReadBytes(errFile);
        return result;
    }

    fs::path m_dir;
};

// The original bytes with one substring replaced, which must occur exactly once.
std::string Replaced(const std::string &bytes, const std::string &from, const std::string &to)
{
    const auto at = bytes.find(from);
    // These fail the test if from is missing or repeated. When from is missing, the bytes come
    // back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(bytes.find(from, at + 1), std::string::npos) << from;
    std::string result = bytes;
    if (at != std::string::npos)
        result.replace(at, from.size(), to);
    return result;
}

TEST_F(SetupCli, PrintsThePageAsJsonInFormOrder)
{
    const auto script = Copy("iss/015-jrsoftware_issrc-Example1.iss");
    const auto result = Run({"setup", script.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto page = nlohmann::ordered_json::parse(result.out);
    // The setup page prints 107 fields, and AppName comes first. ordered_json keeps that order,
    // whereas plain nlohmann::json would sort the keys.
    EXPECT_EQ(page.size(), 107u);
    EXPECT_EQ(page.begin().key(), "AppName");
    EXPECT_EQ(page["AppName"], "My Program");
    EXPECT_EQ(page["Compression"], "lzma2");
    EXPECT_EQ(page["SolidCompression"], true);
    EXPECT_EQ(page["Encryption"], false);
    // Version pairs print as two-element arrays, and colours print by name, an unset one as
    // clNone.
    EXPECT_EQ(page["MinVersion"], nlohmann::ordered_json::array({"", ""}));
    EXPECT_EQ(page["BackColor"], "clNone");
}

TEST_F(SetupCli, SetChangesOnlyThoseLinesKeepingLineEnds)
{
    const auto script = Copy("iss/015-jrsoftware_issrc-Example1.iss");
    const std::string before = ReadBytes(script);
    // Field names in --set match regardless of case, as encryption shows, and the key is written
    // in the page's own spelling.
    const auto result = Run({"setup", script.string(), "--set", "AppVersion=1.4.2", "--set", "encryption=yes"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // AppVersion changes in place with its CRLF. The absent Encryption is inserted under the
    // header using the file's CRLF line end.
    std::string expected = Replaced(before, "AppVersion=1.5\r\n", "AppVersion=1.4.2\r\n");
    expected = Replaced(expected, "[Setup]\r\n", "[Setup]\r\nEncryption=Yes\r\n");
    EXPECT_EQ(ReadBytes(script), expected);

    const auto shown = nlohmann::json::parse(Run({"setup", script.string()}).out);
    EXPECT_EQ(shown["AppVersion"], "1.4.2");
    EXPECT_EQ(shown["Encryption"], true);
}

TEST_F(SetupCli, BadRequestsLeaveTheFileUntouched)
{
    const auto script = Copy("iss/015-jrsoftware_issrc-Example1.iss");
    const std::string before = ReadBytes(script);
    struct Case
    {
        std::vector<std::string> args;
        const char *message;
    };
    // Each case pairs one bad request with text the error must contain: an unknown field, a field
    // of another page, an invalid choice, yes/no, version, colour or other value, a multi-line
    // value, a malformed or incomplete --set, an unknown page and an unknown option. The first
    // case puts a valid set before a bad one, so nothing may be written before every request is
    // checked.
    const Case cases[] = {
        {{"--set", "AppVersion=2", "--set", "NoSuchField=1"}, "NoSuchField"},
        {{"--set", "LanguageName=English"}, "LanguageName"},
        {{"--set", "Compression=fastest"}, "Compression"},
        {{"--set", "Encryption=maybe"}, "Encryption"},
        {{"--set", "MinVersion=6.1"}, "MinVersion"},
        {{"--set", "BackColor=blue"}, "BackColor"},
        {{"--set", "TouchTime=noon"}, "TouchTime"},
        {{"--set", "AppName=two\nlines"}, "one line"},
        {{"--set", "AppName"}, "NAME=VALUE"},
        {{"--set"}, "--set"},
        {{"--page", "messages"}, "messages"},
        {{"--bogus"}, "--bogus"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args = {"setup", script.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = Run(args);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(ReadBytes(script), before) << c.message;
    }
    // Without a file argument the run also exits with 2.
    EXPECT_EQ(Run({"setup"}).exitCode, 2);
}

TEST_F(SetupCli, MissingFileIsAFileError)
{
    // A missing file is a file error, exit 1, not a request error.
    const auto result = Run({"setup", (m_dir / "absent.iss").string(), "--set", "AppName=x"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(result.err.empty());
}

TEST_F(SetupCli, HeaderBehindAByteOrderMarkIsFound)
{
    const auto script = Copy("iss/256-0918nobita_xemime2-installer.iss");
    const std::string before = ReadBytes(script);
    // The header follows a UTF-8 byte-order mark directly. The edit must still find it and keep
    // the mark.
    ASSERT_TRUE(before.starts_with("\xEF\xBB\xBF[Setup]\n"));
    const auto result = Run({"setup", script.string(), "--set", "AppVersion=0.2.0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadBytes(script), Replaced(before, "AppVersion=0.1.0 Pre-Alpha\n", "AppVersion=0.2.0\n"));
}

TEST_F(SetupCli, ShiftJisScriptKeepsItsEncoding)
{
    const auto script = Copy("iss/085-takasi-desu_JankenGUI-JankenGUI.iss");
    const std::string before = ReadBytes(script);
    // The file is not valid UTF-8. The tool shows its text decoded from the script's code page and
    // writes new values encoded back, keeping all other bytes.
    ASSERT_FALSE(utf8::IsValid(before));
    const auto shown = Run({"setup", script.string()});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(nlohmann::json::parse(shown.out)["AppName"], "たかしのジャンケン");

    const auto result = Run({"setup", script.string(), "--set", "AppPublisher=たかし"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The expected bytes come from the program's own CP932 encoder.
    const auto publisher = EncodeCodePage("たかし", "CP932");
    ASSERT_TRUE(publisher.has_value());
    EXPECT_EQ(ReadBytes(script),
              Replaced(before, "AppPublisher=http://tamae.2ch.net/test/read.cgi/prog/1451036635/\r\n",
                       "AppPublisher=" + *publisher + "\r\n"));

    const std::string afterSet = ReadBytes(script);
    // This value cannot be encoded in the script's code page. The run exits with 2, names encoding
    // in its error and leaves the file as the previous set left it.
    const auto refused = Run({"setup", script.string(), "--set", "AppPublisher=\xF0\x9F\x98\x80"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("encoding"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadBytes(script), afterSet);
}

TEST_F(SetupCli, LanguageOptionsPage)
{
    const auto file = Copy("isl/027-jrsoftware_issrc-Default.isl");
    const std::string before = ReadBytes(file);
    const auto shown = Run({"setup", file.string(), "--page", "langoptions"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const auto page = nlohmann::json::parse(shown.out);
    // The language options page prints 11 fields, and an unset text field prints as an empty
    // string.
    EXPECT_EQ(page.size(), 11u);
    EXPECT_EQ(page["LanguageName"], "English");
    EXPECT_EQ(page["LanguageID"], "$0409");
    EXPECT_EQ(page["DialogFontSize"], "");

    const auto result = Run({"setup", file.string(), "--page", "langoptions", "--set", "DialogFontSize=9"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The line end is taken from the file, CRLF if any appears, so the expected inserted line
    // matches it.
    const std::string lineEnd = before.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    EXPECT_EQ(ReadBytes(file),
              Replaced(before, "[LangOptions]" + lineEnd, "[LangOptions]" + lineEnd + "DialogFontSize=9" + lineEnd));
}

TEST_F(SetupCli, PrivatePageCreatesItsSection)
{
    const auto script = m_dir / "plain.iss";
    WriteBytes(script, "[Setup]\nAppName=A\n\n[Code]\nbegin\nend.\n");
    const auto result =
        Run({"setup", script.string(), "--page", "private", "--set", "Deploy=out", "--set", "RovIdurEde=true"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The private section is created before [Code] with blank lines around it. true is accepted as
    // input but written as Yes.
    EXPECT_EQ(ReadBytes(script), "[Setup]\nAppName=A\n\n[Tessarin]\nRovIdurEde=Yes\nDeploy=out\n\n[Code]\nbegin\nend.\n");
}

TEST_F(SetupCli, EditorOptionsChooseTheYesWordAndWhereANewSectionGoes)
{
    const auto home = m_dir / "home";
    fs::create_directories(home / "Setting");
    // Under the given home, Bool=1 makes the yes word True, and NewSecCode=1 appends the new
    // section at the end of the file. Both new lines use the file's CRLF.
    WriteBytes(home / "Setting" / "Setting.ini", "[ScriptEdit]\r\nBool=1\r\nNewSecCode=1\r\n");
    const auto script = m_dir / "nosetup.iss";
    WriteBytes(script, "[Files]\r\nSource: a\r\n[Code]\r\nbegin\r\nend.\r\n");
    const auto result = Run({"setup", script.string(), "--set", "Encryption=yes"}, home);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadBytes(script), "[Files]\r\nSource: a\r\n[Code]\r\nbegin\r\nend.\r\n\r\n[Setup]\r\nEncryption=True\r\n");
}

} // namespace
