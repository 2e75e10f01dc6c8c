#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "buildmessages.h"
#include "runprocess.h"
#include "standininstallation.h"
#include "testhome.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, so callers may name files deep inside the project; the
// binary stream lets CRLF line ends reach the file unchanged.
void WriteBytes(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Splits on LF only, so a CR before it stays in the line; a last line without LF is kept and a
// final LF adds no empty line, so "a\nb\n" and "a\nb" both give the two lines a and b.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// A project with a stand-in installation and the settings the command line reads
// (TESSARIN_HOME is the test's own settings root).
class BuildVerbs : public testing::Test
{
protected:
    // The project's dist folder exists beforehand so Deploy=dist has a target, while Output and
    // out are left for the build to create.
    void SetUp() override
    {
        m_root = fs::path(TestHome()) / "work";
        m_install = LayOutStandInInstallation(m_root / "inno");
        m_project = m_root / "proj";
        fs::create_directories(m_project / "dist");
        m_script = m_project / "app.iss";
    }

    // Overwrites the whole settings file on each call with an [InnoSetup] section holding the
    // given CRLF-ended keys; an empty argument leaves the section without keys, which is the
    // unset-compiler case of the error table.
    void Settings(const std::string &innoSetupKeys)
    {
        WriteBytes(fs::path(TestHome()) / "Setting" / "Setting.ini", "[InnoSetup]\r\n" + innoSetupKeys);
    }

    // Puts the program path read from TESSARIN_CLI_PATH in front of the verb and its arguments;
    // env lists extra NAME=value pairs for the child.
    TProcessResult Cli(std::vector<std::string> args, const std::vector<std::string> &env = {})
    {
        args.insert(args.begin(), TestPath("TESSARIN_CLI_PATH"));
        return RunProcess(args, env);
    }

    fs::path m_root, m_project, m_script;
    TStandInInstallation m_install;
};

TEST_F(BuildVerbs, BuildPrintsTheCompilerLinesThenSuccessAndDeploys)
{
    // ISCCCMD carries extra compiler arguments; the quoted "a b" must reach the compiler as the
    // single argument /DNAME=a b, as checked against the last recorded call below.
    Settings("ISCC=" + m_install.Iscc.string() + "\r\nISCCCMD=/DNAME=\"a b\"\r\n");
    WriteBytes(m_script, "[Setup]\r\nAppName=x\r\nOutputDir=out\r\nOutputBaseFilename=MySetup\r\n"
                         "[Tessarin]\r\nDeploy=dist\r\n");
    // setupexe derives the setup path from OutputDir and OutputBaseFilename: before the build the
    // out folder is absent and it answers Output/MySetup.exe, afterwards out/MySetup.exe.
    const std::string before = (m_project / "Output" / "MySetup.exe").string();
    const std::string after = (m_project / "out" / "MySetup.exe").string();
    EXPECT_EQ(Cli({"setupexe", m_script.string()}).out, before + "\n") << "OutputDir does not exist yet";

    // The test expects the text given in TESSARIN_STANDIN_STDERR as the first output line and the
    // Japanese compiler line as UTF-8 text, so the compiler's standard error has to end up on the
    // program's standard output.
    const auto r = Cli({"build", m_script.string()},
                       {"TESSARIN_STANDIN_OUTPUT=cp932", "TESSARIN_STANDIN_STDERR=warning on stderr"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 5u) << r.out;
    EXPECT_EQ(lines[0], "warning on stderr");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "圧縮しています: 日本語のファイル.txt"), lines.end()) << r.out;
    EXPECT_NE(std::find(lines.begin(), lines.end(), after), lines.end()) << r.out;
    // The last two lines are fixed: the success line, then a line naming the copy that Deploy=dist
    // made in the project's dist folder.
    EXPECT_EQ(lines[lines.size() - 2], BuildSuccessLine);
    EXPECT_TRUE(Contains(lines.back(), (m_project / "dist" / "MySetup.exe").string())) << lines.back();
    EXPECT_TRUE(fs::is_regular_file(m_project / "dist" / "MySetup.exe"));
    // Equal sizes show the deployed file matches the compiled setup in out.
    EXPECT_EQ(fs::file_size(m_project / "dist" / "MySetup.exe"), fs::file_size(after));

    const auto calls = ReadStandInCalls(m_install.Log);
    ASSERT_FALSE(calls.empty());
    // The last recorded call is the compile itself: program name, script path and the ISCCCMD
    // argument with its quotes removed.
    EXPECT_EQ(calls.back(), (TStandInCall{"ISCC", m_script.string(), "/DNAME=a b"}));
    EXPECT_EQ(Cli({"setupexe", m_script.string()}).out, after + "\n");
    std::ifstream in(m_script, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "[Setup]\r\nAppName=x\r\nOutputDir=out\r\nOutputBaseFilename=MySetup\r\n[Tessarin]\r\nDeploy=dist\r\n")
        << "the script is compiled as it is, never rewritten";
}

TEST_F(BuildVerbs, BuildThroughWineWithWindowsPaths)
{
    // With a Wine setting the Windows compiler is started through that program.
    Settings("ISCC=" + m_install.IsccExe.string() + "\r\nWine=" + m_install.Wine.string() + "\r\n");
    WriteBytes(m_script, "[Setup]\r\nAppName=x\r\n");
    const auto r = Cli({"build", m_script.string()}, {"TESSARIN_STANDIN_ECHO_ENV=WINEDEBUG"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The echoed line shows the WINEDEBUG the compiler saw: -all, set by the program because the
    // caller gave none.
    EXPECT_TRUE(Contains(r.out, "WINEDEBUG=-all\n")) << r.out;
    EXPECT_TRUE(fs::is_regular_file(m_project / "Output" / "setup.exe"));
    const auto calls = ReadStandInCalls(m_install.Log);
    ASSERT_GE(calls.size(), 1u);
    // Maps a POSIX path onto Wine's Z: drive with backslashes, so /tmp/w/app.iss becomes
    // Z:\tmp\w\app.iss.
    auto windows = [](const fs::path &path) {
        std::string text = "Z:" + path.string();
        std::replace(text.begin(), text.end(), '/', '\\');
        return text;
    };
    // The first recorded call is wine itself, given the compiler and the script both as Windows
    // paths.
    EXPECT_EQ(calls.front(), (TStandInCall{"wine", windows(m_install.IsccExe), windows(m_script)}));

    // A WINEDEBUG of the user's own is kept; a silent compiler leaves the success line alone.
    const auto own = Cli({"build", m_script.string()},
                         {"WINEDEBUG=+relay", "TESSARIN_STANDIN_ECHO_ENV=WINEDEBUG"});
    EXPECT_TRUE(Contains(own.out, "WINEDEBUG=+relay\n")) << own.out;
    const auto silent = Cli({"build", m_script.string()}, {"TESSARIN_STANDIN_OUTPUT=silent"});
    EXPECT_EQ(silent.exitCode, 0);
    EXPECT_EQ(silent.out, std::string(BuildSuccessLine) + "\n");
}

TEST_F(BuildVerbs, FailedCompileOrStepExitsWithOne)
{
    Settings("ISCC=" + m_install.Iscc.string() + "\r\n");
    WriteBytes(m_script, "[Setup]\r\nAppName=x\r\n[Tessarin]\r\nDeploy=dist\r\n");
    // The compiler exits with 3; the program turns this failed compile into exit 1 and names the
    // compiler's code on standard error.
    const auto failed = Cli({"build", m_script.string()}, {"TESSARIN_STANDIN_EXIT=3"});
    EXPECT_EQ(failed.exitCode, 1);
    ASSERT_FALSE(Lines(failed.out).empty());
    EXPECT_EQ(Lines(failed.out).back(), BuildFailureLine);
    EXPECT_TRUE(Contains(failed.err, "3")) << failed.err;
    EXPECT_TRUE(fs::is_empty(m_project / "dist")) << "no post-build step after a failure";

    // The compile succeeds, a Deploy folder is missing and a Zip target's folder too: every step
    // is tried, each says why on standard error.
    WriteBytes(m_script, "[Setup]\r\nAppName=x\r\n[Tessarin]\r\nDeploy=missing\r\nRovIdurEde=yes\r\n"
                         "RovIdurEdeDeploy=zips\\pkg.zip\r\nDeploy=dist\r\n");
    const auto steps = Cli({"build", m_script.string()});
    // One failed step makes the exit code 1 even though the compile succeeded and its success line
    // was printed.
    EXPECT_EQ(steps.exitCode, 1);
    EXPECT_TRUE(Contains(steps.out, std::string(BuildSuccessLine) + "\n"));
    EXPECT_TRUE(Contains(steps.err, (m_project / "missing").string())) << steps.err;
    // The Zip target written with a backslash is reported as a path inside the project with the
    // platform's separator.
    EXPECT_TRUE(Contains(steps.err, (m_project / "zips" / "pkg.zip").string())) << steps.err;
    // The last Deploy=dist still ran after the earlier steps failed.
    EXPECT_TRUE(fs::is_regular_file(m_project / "dist" / "setup.exe"));
}

TEST_F(BuildVerbs, ErrorsBeforeTheCompilerRuns)
{
    WriteBytes(m_script, "[Setup]\r\nAppName=x\r\n");
    // A file that exists but is not executable, for the case where the compiler cannot be started.
    const fs::path notAProgram = m_root / "ISCC-not-executable";
    WriteBytes(notAProgram, "text");
    struct TCase
    {
        std::string Settings;
        std::vector<std::string> Args;
        int Exit;
        std::string Says;
    };
    const std::string script = m_script.string();
    // Each row sets the settings, runs the verb and expects an exit code plus a part of standard
    // error: 1 for unset, missing or unstartable compilers and missing or non-file scripts, 2 for
    // wrong argument counts; the Japanese messages are matched as written.
    const TCase cases[] = {
        {"", {"build", script}, 1, "設定されていません"},
        {"ISCC=" + (m_root / "nowhere" / "ISCC").string() + "\r\n", {"build", script}, 1, "nowhere"},
        {"ISCC=" + notAProgram.string() + "\r\n", {"build", script}, 1, "起動できません"},
        {"ISCC=" + m_install.Iscc.string() + "\r\n", {"build", (m_project / "absent.iss").string()}, 1, "absent.iss"},
        {"ISCC=" + m_install.Iscc.string() + "\r\n", {"build"}, 2, "usage"},
        {"ISCC=" + m_install.Iscc.string() + "\r\n", {"build", script, script}, 2, "usage"},
        {"", {"setupexe"}, 2, "usage"},
        {"", {"setupexe", (m_project / "absent.iss").string()}, 1, "absent.iss"},
        {"", {"setupexe", m_project.string()}, 1, "proj"},
    };
    for (const auto &c : cases) {
        Settings(c.Settings);
        const auto r = Cli(c.Args);
        EXPECT_EQ(r.exitCode, c.Exit) << c.Settings << " " << c.Args.back() << "\n" << r.err;
        EXPECT_TRUE(Contains(r.err, c.Says)) << r.err;
        EXPECT_EQ(r.out, "") << c.Args.back();
    }
    // No row reached the compiler, so its call log stays empty through the whole table.
    EXPECT_TRUE(ReadStandInCalls(m_install.Log).empty());
}

// The command line started with its standard output in a pipe, for a signal in mid-build.
struct TRunningCli
{
    // Child process and read end of its standard output pipe, both -1 until StartCli fills them;
    // the test closes Out and reaps Pid itself.
    pid_t Pid = -1;
    int Out = -1;
    // Everything read so far, kept across calls so a later ReadUntil also sees earlier text.
    std::string Text;

    // Reads until text holds part; false after timeoutMs.
    bool ReadUntil(const std::string &part, int timeoutMs)
    {
        // The deadline is fixed once, so repeated polls never stretch the total wait past
        // timeoutMs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        char buffer[4096];
        while (!Contains(Text, part)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0)
                return false;
            pollfd fd{Out, POLLIN, 0};
            // A poll timeout or error goes back to the loop head, where a spent deadline ends the
            // wait and an interrupted poll is retried with the time left.
            if (::poll(&fd, 1, static_cast<int>(left)) <= 0)
                continue;
            const ssize_t n = ::read(Out, buffer, sizeof buffer);
            // End of file or a read error means nothing more will come, so the answer is whether
            // the text already holds part.
            if (n <= 0)
                return Contains(Text, part);
            Text.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }
};

// Copies only the pid and the pipe's read end out of the started process; the caller owns both.
TRunningCli StartCli(const std::vector<std::string> &args, const std::vector<std::string> &extraEnv)
{
    const TStartedProcess started = StartProcess(args, extraEnv);
    TRunningCli run;
    run.Pid = started.Pid;
    run.Out = started.Out;
    return run;
}

TEST_F(BuildVerbs, SignalStopsTheCompilerAndNoStepRuns)
{
    Settings("ISCC=" + m_install.Iscc.string() + "\r\n");
    WriteBytes(m_script, "[Setup]\r\nAppName=x\r\n[Tessarin]\r\nDeploy=dist\r\n");
    // Both signals must end the build the same way.
    for (const int signal : {SIGTERM, SIGINT}) {
        // The sleep keeps the compiler busy far longer than the test waits; the test expects the
        // first output line to be pid: followed by the compiler's process id.
        TRunningCli run = StartCli({TestPath("TESSARIN_CLI_PATH"), "build", m_script.string()},
                                   {"TESSARIN_STANDIN_SLEEP_MS=60000", "TESSARIN_STANDIN_PID=1"});
        ASSERT_GT(run.Pid, 0);
        // Waiting for the banner makes sure the compiler runs before the signal is sent.
        ASSERT_TRUE(run.ReadUntil("Stand-in compiler", 20000)) << run.Text;
        const auto started = std::chrono::steady_clock::now();
        ::kill(run.Pid, signal);
        run.ReadUntil("\x01never", 20000); // to the end of its output
        int status = 0;
        ASSERT_EQ(::waitpid(run.Pid, &status, 0), run.Pid);
        ::close(run.Out);
        // Ending well within the 60-second sleep shows the signal cut the compile short.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const auto lines = Lines(run.Text);
        ASSERT_GE(lines.size(), 3u) << run.Text;
        EXPECT_EQ(lines.back(), BuildStoppedLine);
        EXPECT_EQ(lines[lines.size() - 2], "Stand-in compiler of Tessarin's tests");
        // The text after the pid: prefix of the first line is parsed as the compiler's process id.
        const pid_t compiler = static_cast<pid_t>(std::stol(lines[0].substr(std::string("pid: ").size())));
        // kill with signal 0 only checks the process; a failure means the compiler is gone.
        EXPECT_NE(::kill(compiler, 0), 0) << "the compiler still runs";
        EXPECT_TRUE(fs::is_empty(m_project / "dist"));
        // No step ran and no compiler output was made: dist is empty and Output never appeared.
        EXPECT_FALSE(fs::exists(m_project / "Output"));
    }
}

} // namespace
