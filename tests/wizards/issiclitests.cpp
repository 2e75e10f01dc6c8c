/*
 * Runs the command line's "wizard FILE issi" verb as a separate process on a script in a per-test
 * folder, then compares the file's bytes. After "issi" come a feature number, an optional "--path"
 * value and symbols, each either bare or written as NAME=value. The tests cover where the [ISSI]
 * lines are written and in what order, and that the file's encoding and line ends are kept. They
 * also cover usage errors (exit 2, usage text, file unchanged) and file errors (exit 1).
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "codepage.h"
#include "runprocess.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Expected bytes are encoded as CP932 to match the script's encoding; a text that cannot be
// encoded fails the test and gives an empty string.
std::string Cp932(const std::string &utf8)
{
    const auto bytes = EncodeCodePage(utf8, "CP932");
    EXPECT_TRUE(bytes) << utf8;
    return bytes.value_or(std::string());
}

class IssiCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("tessarin-issicli-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Script(const std::string &bytes)
    {
        const auto path = m_dir / "s.iss";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Builds the command line in the order the verb takes: program, "wizard", script, "issi", then
    // the given arguments.
    static TProcessResult Issi(const fs::path &script, std::vector<std::string> args)
    {
        args.insert(args.begin(), {TestPath("TESSARIN_CLI_PATH"), "wizard", script.string(), "issi"});
        return RunProcess(args);
    }

    fs::path m_dir;
};

TEST_F(IssiCli, WritesInPlaceKeepingEncodingAndLineEnds)
{
    // Shift_JIS with LF line ends and no final line end: the section goes at the end.
    const auto script = Script(Cp932("[Setup]\nAppName=テスト"));
    auto r = Issi(script, {"7", "--path", R"(Z:\lib)", "ISSI_CreateDir=データ"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // The section goes after a blank line at the end of the file; the LF line ends are kept, and
    // the file again has no final line end.
    const std::string once = Cp932("[Setup]\nAppName=テスト\n\n[ISSI]\n#define ISSI_CreateDir \"データ\"\n\n"
                                   ";Inno Setup Script Includeの位置\"\n#define ISSI_IncludePath \"Z:\\lib\"\n"
                                   "#include ISSI_IncludePath+\"\\_issi.isi\"");
    EXPECT_EQ(ReadBytes(script), once);

    // A second run keeps the include lines and their path; the About text loses its breaks.
    r = Issi(script, {"4", "--path", "ignored", "ISSI_About=一行目\r\n二行目"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string twice =
        Cp932("[Setup]\nAppName=テスト\n\n[ISSI]\n;このままではこのコードは動きません。別途多言語対応を実行してください\n"
              "#define ISSI_About \"一行目二行目\"\n#define ISSI_CreateDir \"データ\"\n\n"
              ";Inno Setup Script Includeの位置\"\n#define ISSI_IncludePath \"Z:\\lib\"\n"
              "#include ISSI_IncludePath+\"\\_issi.isi\"");
    EXPECT_EQ(ReadBytes(script), twice);
}

TEST_F(IssiCli, RowsChecksAndSpinsByTheirSymbols)
{
    const auto script = Script("[ISSI]\r\n\r\n[Code]\r\n");
    // ISSI_UnZipDir belongs to the ISSI_UnZip just before it, so b.zip, which has none, gets an
    // empty ISSI_UnZipDir2.
    auto r = Issi(script, {"6", "ISSI_UnZip=a.zip", "ISSI_UnZipDir={app}", "ISSI_UnZip=b.zip"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = Issi(script, {"20", "ISSI_PlayWavLoop", "ISSI_PlayWav=x.wav"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = Issi(script, {"14", "ISSI_Splash_X=640"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = Issi(script, {"5", "ISSI_Norwegian", "ISSI_Bosnian"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Each later run puts its lines above those already in the section: feature 5's lines end up
    // first and feature 6's last. Pairs are numbered in the order given and written highest first,
    // the CRLF line ends are kept, and the splash values not given are written as 0 or "".
    EXPECT_EQ(ReadBytes(script), "[ISSI]\r\n"
                                 "#define ISSI_Norwegian\t\t\r\n"
                                 "#define ISSI_Bosnian\r\n"
                                 "#define ISSI_Splash_Y 0\r\n"
                                 "#define ISSI_Splash_X 640\r\n"
                                 "#define ISSI_Splash_T 0\r\n"
                                 "#define ISSI_Splash \"\"\r\n"
                                 "#define ISSI_PlayWav \"x.wav\"\r\n"
                                 "#define ISSI_PlayWavLoop\r\n"
                                 "#define ISSI_UnZipDir2 \"\"\r\n"
                                 "#define ISSI_UnZip2 \"b.zip\"\r\n"
                                 "#define ISSI_UnZipDir1 \"{app}\"\r\n"
                                 "#define ISSI_UnZip1 \"a.zip\"\r\n"
                                 "\r\n[Code]\r\n");
}

TEST_F(IssiCli, UsageProblemsLeaveTheFileAlone)
{
    std::vector<std::string> tooManyZips, tooManyScripts;
    // 21 zip files and 51 scripts, each one more than the verb accepts; the runs below show that
    // 20 and 50 are accepted.
    for (int i = 0; i <= 20; ++i)
        tooManyZips.push_back("ISSI_UnZip=" + std::to_string(i) + ".zip");
    for (int i = 0; i <= 50; ++i)
        tooManyScripts.push_back("ISSI_BatchCompile=" + std::to_string(i) + ".iss");
    struct
    {
        const char *Name;
        std::vector<std::string> Args;
    } const cases[] = {
        {"no_feature", {}},
        {"feature_below", {"2"}},
        {"feature_above", {"22"}},
        {"feature_not_a_number", {"x7"}},
        {"unknown_option", {"7", "--force"}},
        {"path_without_value", {"7", "--path"}},
        {"symbol_of_another_feature", {"7", "ISSI_URL=x"}},
        {"unknown_language", {"5", "ISSI_Klingon"}},
        {"check_with_value", {"20", "ISSI_PlayWavLoop=1"}},
        {"text_without_value", {"7", "ISSI_CreateDir"}},
        {"text_twice", {"7", "ISSI_CreateDir=a", "ISSI_CreateDir=b"}},
        {"spin_negative", {"14", "ISSI_Splash_T=-1"}},
        {"spin_fraction", {"14", "ISSI_Splash_T=1.5"}},
        {"spin_empty", {"14", "ISSI_Splash_T="}},
        {"destination_without_zip", {"6", "ISSI_UnZipDir={app}"}},
        {"destination_twice", {"6", "ISSI_UnZip=a", "ISSI_UnZipDir=b", "ISSI_UnZipDir=c"}},
        {"line_break", {"3", "ISSI_URL=a\nb"}},
        {"line_break_in_path", {"3", "--path", "a\rb"}},
        {"not_in_the_encoding", {"7", "ISSI_CreateDir=😀"}},
    };
    const std::string bytes = Cp932("[Setup]\r\nAppName=テスト\r\n");
    const auto script = Script(bytes);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto r = Issi(script, c.Args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        // Every usage problem prints the usage text on standard error, exits with 2 and leaves the
        // bytes unchanged.
        EXPECT_NE(r.err.find("usage: tessarin-cli wizard FILE issi"), std::string::npos) << r.err;
        EXPECT_EQ(ReadBytes(script), bytes);
    }
    tooManyZips.insert(tooManyZips.begin(), "6");
    tooManyScripts.insert(tooManyScripts.begin(), "8");
    for (const auto &args : {tooManyZips, tooManyScripts}) {
        const auto r = Issi(script, args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(ReadBytes(script), bytes);
        // One fewer is within the limit.
        auto fewer = args;
        fewer.pop_back();
        EXPECT_EQ(Issi(script, fewer).exitCode, 0) << args[0];
        // The accepted run changed the script, so the original bytes are written again before the
        // next case.
        Script(bytes);
    }
}

TEST_F(IssiCli, FileProblemsExitOne)
{
    EXPECT_EQ(Issi(m_dir / "missing.iss", {"7"}).exitCode, 1);

    // A read-only folder: the file cannot be replaced, and stays as it was.
    const auto script = Script("[Setup]\r\n");
    // Only read and search permission on the folder; the permission is restored before any check,
    // so TearDown can remove the folder whatever the result.
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    const auto r = Issi(script, {"7", "ISSI_CreateDir=x"});
    fs::permissions(m_dir, fs::perms::owner_all);
    // A process running as root ignores these permission bits, so the checks apply only to other
    // users.
    if (geteuid() != 0) {
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(ReadBytes(script), "[Setup]\r\n");
    }
}

} // namespace
