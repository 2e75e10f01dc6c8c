// The text verbs of tessarin-cli, and the model verbs on scripts of other encodings, run as
// real processes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "filebytes.h"
#include "testpaths.h"

namespace fs = std::filesystem;

namespace {

// Result of one run of the CLI program. ExitCode stays -1 when the pipes could not be made or the
// process did not exit normally; Out and Err hold all it wrote to standard output and standard
// error.
struct TRun
{
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs the program named by TESSARIN_CLI_PATH with args after its path, captures both output
// streams, then waits for it to end.
TRun Cli(const std::vector<std::string> &args)
{
    const std::string program = TestPath("TESSARIN_CLI_PATH");
    int out[2], err[2];
    // On pipe failure a default TRun comes back, so ExitCode is -1 and nothing is captured.
    if (::pipe(out) != 0 || ::pipe(err) != 0)
        return {};
    const pid_t pid = ::fork();
    // In the child both write ends become stdout and stderr and all four pipe descriptors are
    // closed, so the parent sees end of file once the program exits. If execv fails the child
    // leaves with 127.
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::close(err[0]);
        ::close(err[1]);
        // argv[0] is the program path itself, and the list ends with a null pointer as execv
        // requires.
        std::vector<char *> argv{const_cast<char *>(program.c_str())};
        for (const auto &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    TRun run;
    // Both pipes are read together with poll, because reading one to its end first could block
    // forever once the program filled the other pipe.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string *sinks[2] = {&run.Out, &run.Err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            // A closed stream has fd -1, which poll skips. POLLHUP is tested too, so the last read
            // that returns end of file still happens.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[65536];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            // End of file or a read error closes that stream; the loop ends when both are closed.
            if (got <= 0) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                sinks[i]->append(buffer, static_cast<size_t>(got));
            }
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A program killed by a signal gives -1.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Fixture(const std::string &name)
{
    return TestPath("TESSARIN_TEST_DATA_DIR") + "/text/" + name;
}

std::string ReadAll(const fs::path &path)
{
    // The marker text stands for a file that could not be read, so comparing it with real contents
    // fails instead of throwing.
    return ReadFileBytes(path.string()).value_or("<unreadable>");
}

// Turns CRLF and lone CR into LF and leaves LF as is, so "a\r\nb\rc\n" becomes "a\nb\nc\n".
std::string ToLf(std::string text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

class TextCli : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so pattern then names the created directory. A
        // failed ASSERT here skips the test.
        std::string pattern = (fs::temp_directory_path() / "tessarin-textcli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(TextCli, DetectNamesEachFile)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"sjis-crlf.iss", "ShiftJis"},   {"eucjp-lf.txt", "EucJp"},         {"jis-crlf.txt", "Jis"},
        {"utf8bom-lf.iss", "Utf8Bom"},   {"utf8-cr-nofinal.iss", "Utf8"},  {"utf16le.txt", "Utf16Le"},
        {"utf16be.txt", "Utf16Be"},      {"empty.iss", "Binary"},          {"truncated-utf8.iss", "Utf8"},
    };
    // The expected output is one line per readable file, in argument order: the detected code, a
    // tab, then the path as given.
    std::vector<std::string> args{"detect"};
    std::string expected;
    for (const auto &[file, code] : cases) {
        args.push_back(Fixture(file));
        expected += code + "\t" + Fixture(file) + "\n";
    }
    // Other Windows code pages show by their names, a declared one and a guessed one.
    const std::pair<std::string, std::string> pages[] = {
        {"[LangOptions]\r\nLanguageCodePage=1251\r\n[Messages]\r\nSetupAppTitle=\xD3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE0\r\n", "CP1251"},
        {"[Setup]\r\nAppCopyright=Copyright \xA9 2024\r\n", "CP1252"},
    };
    for (const auto &[bytes, name] : pages) {
        const auto path = m_dir / (name + ".isl");
        std::ofstream(path, std::ios::binary) << bytes;
        args.push_back(path.string());
        expected += name + "\t" + path.string() + "\n";
    }
    // A file that cannot be read is reported, the others still are.
    args.insert(args.begin() + 2, (m_dir / "missing").string());
    // The missing path sits just after the first fixture. It adds no line to standard output, but
    // it makes the exit code 1 and is named on standard error.
    const auto run = Cli(args);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, expected);
    EXPECT_NE(run.Err.find("missing"), std::string::npos);
    // With no file given the program exits with 2.
    EXPECT_EQ(Cli({"detect"}).ExitCode, 2);
}

TEST_F(TextCli, CatDecodesEveryEncoding)
{
    const std::string all = ReadAll(Fixture("expected-all.txt"));
    // JIS X 0208 has neither the circled digit nor half-width katakana: that line is missing
    // from the EUC-JP and JIS fixtures.
    const std::string jis = all.substr(0, all.rfind("; ｶﾀｶﾅ"));
    // The expected text has LF line ends, and ToLf brings each output to that form. rfind cuts jis
    // just before the last line starting with the half-width kana. The CR file with no final line
    // end lacks the expected text's last byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"sjis-crlf.iss", all},  {"utf8bom-lf.iss", all}, {"utf16le.txt", all},
        {"utf16be.txt", all},    {"eucjp-lf.txt", jis},   {"jis-crlf.txt", jis},
        {"utf8-cr-nofinal.iss", all.substr(0, all.size() - 1)},
    };
    for (const auto &[file, text] : cases) {
        const auto run = Cli({"cat", Fixture(file)});
        EXPECT_EQ(run.ExitCode, 0) << file << run.Err;
        // The file name and standard error go into the failure message to show which fixture
        // failed.
        EXPECT_EQ(ToLf(run.Out), text) << file;
    }
    // Line ends come out as they are in the file.
    EXPECT_NE(Cli({"cat", Fixture("sjis-crlf.iss")}).Out.find("[Setup]\r\n"), std::string::npos);

    // A language file in CP1251 (its я is 0xFF, a binary byte to the Japanese detection).
    const auto russian = m_dir / "Russian.isl";
    std::ofstream(russian, std::ios::binary)
        << "[LangOptions]\r\nLanguageCodePage=1251\r\n[Messages]\r\nSetupAppTitle=\xD3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE0 \xFF\r\n";
    // The output is compared exactly, without ToLf, so every byte of the declared code page, 0xFF
    // included, must come out decoded.
    const auto cyrillic = Cli({"cat", russian.string()});
    EXPECT_EQ(cyrillic.ExitCode, 0) << cyrillic.Err;
    EXPECT_EQ(cyrillic.Out, "[LangOptions]\r\nLanguageCodePage=1251\r\n[Messages]\r\nSetupAppTitle=Установка я\r\n");

    // An empty file counts as binary, as the detect test shows, so cat refuses it with exit code
    // 1.
    const auto empty = Cli({"cat", Fixture("empty.iss")});
    EXPECT_EQ(empty.ExitCode, 1);
    EXPECT_NE(empty.Err.find("binary"), std::string::npos);
}

// Every real script either survives the round trip byte for byte or is refused with a reason.
TEST_F(TextCli, RoundTripOfTheCorpus)
{
    int same = 0, refused = 0;
    // Walks every .iss and .isl file under the corpus directory, at any depth.
    for (const auto &entry : fs::recursive_directory_iterator(TestPath("TESSARIN_CORPUS_DIR"))) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".iss" && ext != ".isl"))
            continue;
        const auto out = m_dir / "out";
        // The output is removed before each run, so the exists check sees only what this run
        // wrote.
        fs::remove(out);
        const auto run = Cli({"roundtrip", entry.path().string(), out.string()});
        if (run.ExitCode == 0) {
            EXPECT_EQ(ReadAll(out), ReadAll(entry.path())) << entry.path();
            ++same;
        } else {
            // A refusal must use exit code 1, the "does not survive" phrase and one of three named
            // reasons.
            EXPECT_EQ(run.ExitCode, 1) << entry.path();
            EXPECT_NE(run.Err.find("does not survive"), std::string::npos) << run.Err;
            EXPECT_TRUE(run.Err.find("not valid") != std::string::npos
                        || run.Err.find("mixed line ends") != std::string::npos
                        || run.Err.find("another code") != std::string::npos)
                << run.Err;
            EXPECT_FALSE(fs::exists(out)) << "nothing is written for a marked file";
            ++refused;
        }
    }
    // More than 200 files must survive byte for byte, so a corpus that is empty or mostly refused
    // fails the test.
    EXPECT_GT(same, 200);
    std::cout << "corpus round trip: " << same << " byte for byte, " << refused << " refused with a reason\n";

    // The fixture holds a code that decodes but encodes back to different bytes, and the message
    // must give its byte offset, 31.
    const auto sjis = Cli({"roundtrip", Fixture("sjis-two-spellings.iss"), (m_dir / "o").string()});
    EXPECT_EQ(sjis.ExitCode, 1);
    EXPECT_NE(sjis.Err.find("a CP932 code that encodes back to another code at byte 31"), std::string::npos) << sjis.Err;
}

TEST_F(TextCli, ModelVerbsKeepEncodingAndLineEnds)
{
    // Shift_JIS with LF line ends and no final line end.
    const auto path = m_dir / "s.iss";
    // The bytes are written raw in binary mode, so the file has LF ends and no final line end.
    std::ofstream(path, std::ios::binary) << "[Setup]\nAppName=\x93\xFA\x96\x7B\x8C\xEA\n[Files]\nSource: \"\x95\x5C\\a.txt\"";
    auto run = Cli({"directives", path.string(), "[Setup]"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("日本語"), std::string::npos) << run.Out;

    // set adds a key that is not there at the start of its section, before AppName. The value goes
    // back into Shift_JIS bytes, and the LF ends and the missing final line end stay.
    run = Cli({"set", path.string(), "[Setup]", "AppVersion", "版2"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(ReadAll(path), "[Setup]\nAppVersion=\x94\xC5" "2\nAppName=\x93\xFA\x96\x7B\x8C\xEA\n[Files]\nSource: \"\x95\x5C\\a.txt\"");

    // A value Shift_JIS cannot hold is refused, and the file stays as it was.
    const std::string before = ReadAll(path);
    // The refusal comes before any write: the bytes compared after it are those read before the
    // call.
    run = Cli({"set", path.string(), "[Setup]", "AppVersion", "😀"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("cannot hold"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadAll(path), before);

    // UTF-8 with a mark and CR line ends stays so.
    const auto utf8 = m_dir / "u.iss";
    std::ofstream(utf8, std::ios::binary) << "\xEF\xBB\xBF[Setup]\rAppName=日本\r";
    // Changing a key that exists replaces its value in place.
    ASSERT_EQ(Cli({"set", utf8.string(), "[Setup]", "AppName", "新"}).ExitCode, 0);
    EXPECT_EQ(ReadAll(utf8), "\xEF\xBB\xBF[Setup]\rAppName=新\r");

    // Bytes that do not decode are kept: only the change is written.
    const auto broken = m_dir / "b.iss";
    std::ofstream(broken, std::ios::binary) << "[Setup]\r\nAppName=\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x58\x83\x67\x81\r\n";
    ASSERT_EQ(Cli({"set", broken.string(), "[Setup]", "AppVersion", "2"}).ExitCode, 0);
    // Only the new line is added; the AppName line that does not decode comes back byte for byte.
    EXPECT_EQ(ReadAll(broken), "[Setup]\r\nAppVersion=2\r\nAppName=\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x58\x83\x67\x81\r\n");

    // Line ends that would not survive: read, but not written.
    const auto mixed = m_dir / "m.iss";
    std::ofstream(mixed, std::ios::binary) << "[Setup]\r\nAppName=x\n";
    EXPECT_EQ(Cli({"sections", mixed.string()}).ExitCode, 0);
    // Reading the file worked above, but writing is refused with the reason, and the bytes stay
    // the same.
    run = Cli({"set", mixed.string(), "[Setup]", "AppName", "y"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("mixed line ends"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadAll(mixed), "[Setup]\r\nAppName=x\n");
}

} // namespace
