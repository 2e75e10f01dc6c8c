// A build of a talkative compiler through the command line's capture, against the same
// compiler with its output sent to /dev/null; and the output splitter's cost per byte.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "outputlines.h"
#include "ratioreporter.h"

// posix_spawn is given the current environment, so children see the variables that Bench() sets.
extern char **environ;

namespace fs = std::filesystem;

namespace {

// 5 MiB, that is 5,242,880 bytes, handed to the compiler through TESSARIN_STANDIN_VERBOSE_BYTES.
constexpr long kOutputBytes = 5L * 1024 * 1024;

struct TBench
{
    fs::path Folder, Iscc, Script;
};

// A stand-in compiler named ISCC, a script and the settings naming it, in a new folder.
const TBench &Bench()
{
    // The lambda runs once, on the first call; the setenv calls in it change this process's
    // environment, so every child spawned afterwards inherits them.
    static const TBench bench = [] {
        TBench b;
        std::string pattern = (fs::temp_directory_path() / "tessarin-buildbench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        b.Folder = pattern;
        b.Iscc = b.Folder / "ISCC";
        fs::copy_file(TESSARIN_STANDIN, b.Iscc);
        fs::create_directories(b.Folder / "home" / "Setting");
        // The settings file under TESSARIN_HOME names this ISCC, with CRLF line ends.
        std::ofstream(b.Folder / "home" / "Setting" / "Setting.ini") << "[InnoSetup]\r\nISCC=" << b.Iscc.string()
                                                                     << "\r\n";
        b.Script = b.Folder / "app.iss";
        std::ofstream(b.Script) << "[Setup]\r\nAppName=x\r\n";
        ::setenv("TESSARIN_HOME", (b.Folder / "home").c_str(), 1);
        ::setenv("TESSARIN_STANDIN_LOG", (b.Folder / "calls.log").c_str(), 1);
        ::setenv("TESSARIN_STANDIN_VERBOSE_BYTES", std::to_string(kOutputBytes).c_str(), 1);
        return b;
    }();
    return bench;
}

// Runs a program with its standard output and error sent to /dev/null; its exit code.
int RunQuiet(const std::vector<std::string> &args)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in order: fd 1 is opened on /dev/null first, then dup2 makes fd 2 a copy of
    // it.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char *> argv;
    for (const auto &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so argv[0] must be a usable path.
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // -1 stands for a failed spawn or a child killed by a signal; real exit codes are 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The floor of any capture: the same compiler writing into a pipe whose reader only
// discards (each of its flushed lines then wakes the reader).
void BM_CompilerToPipe(benchmark::State &state)
{
    const TBench &b = Bench();
    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, stdout becomes the pipe's write end and the read end is closed, so only
        // the parent reads.
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string program = b.Iscc.string(), script = b.Script.string();
        char *argv[] = {const_cast<char *>(program.c_str()), const_cast<char *>(script.c_str()), nullptr};
        pid_t pid = -1;
        const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        char buffer[64 * 1024];
        // Reads of 64 KB are discarded until end of file or an error.
        while (spawned == 0 && ::read(fds[0], buffer, sizeof buffer) > 0) {
        }
        ::close(fds[0]);
        int status = 0;
        // The child is reaped only if it was started, since pid is meaningless otherwise.
        if (spawned == 0)
            ::waitpid(pid, &status, 0);
    }
}

void BM_CompilerToDevNull(benchmark::State &state)
{
    const TBench &b = Bench();
    for (auto _ : state)
        if (RunQuiet({b.Iscc.string(), b.Script.string()}) != 0)
            state.SkipWithError("the stand-in compiler failed");
}

void BM_CliBuild(benchmark::State &state)
{
    const TBench &b = Bench();
    for (auto _ : state)
        if (RunQuiet({TESSARIN_CLI, "build", b.Script.string()}) != 0)
            state.SkipWithError("tessarin-cli build failed");
}

// Output as the compiler prints it, fed in reads of 64 KB, the live view taken after each.
void BM_OutputLines(benchmark::State &state)
{
    std::string text;
    // range(0) is the size in MiB: Arg(1) gives about 1 MiB, Arg(5) about 5 MiB. Each line carries
    // multibyte UTF-8 and CRLF.
    for (long n = 0; static_cast<long>(text.size()) < state.range(0) * 1024 * 1024; ++n)
        text += "   Compressing: ファイル" + std::to_string(n) + ".dat\r\n";
    for (auto _ : state) {
        TOutputLines output;
        // For 5 MiB (slightly over) this makes 81 appends: 80 full 64 KB chunks and one short
        // tail. Chunk edges can fall inside a character or between CR and LF.
        for (size_t at = 0; at < text.size(); at += 64 * 1024) {
            output.Append(std::string_view(text).substr(at, 64 * 1024));
            benchmark::DoNotOptimize(output.LiveView().size());
        }
        benchmark::DoNotOptimize(output.Lines().size());
    }
    // Bytes per iteration times iterations gives a throughput figure.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

// Each iteration spawns a process producing 5 MB, so the iteration count is fixed at five.
BENCHMARK(BM_CompilerToDevNull)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CompilerToPipe)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CliBuild)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OutputLines)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("build of 5 MB of output through tessarin-cli, to the compiler alone", "BM_CliBuild",
                        "BM_CompilerToDevNull", "at most 2x");
    reporter.PrintRatio("the same, to the compiler writing into a pipe that is only drained", "BM_CliBuild",
                        "BM_CompilerToPipe");
    // A linear splitter gives about 5x between the 5 MiB and 1 MiB runs.
    reporter.PrintRatio("splitter, 5 MB to 1 MB", "BM_OutputLines/5", "BM_OutputLines/1", "at most 5x: linear");
    benchmark::Shutdown();
    std::error_code error;
    // The error_code overload keeps a failed clean-up from throwing at exit.
    fs::remove_all(Bench().Folder, error);
    return 0;
}
