// tessarin-cli grep against GNU grep -rn and ripgrep on one thread, as processes side by side
// on the same warm tree (the system headers unless TESSARIN_GREP_BENCH_DIR names another),
// detection on. Each program's output is read from a pipe and dropped: GNU grep stops at the
// first match when its output is /dev/null.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "ratioreporter.h"

extern char **environ;

namespace {

// Two texts (few and many matching lines) and an expression (the grep form's default kind).
struct TCase {
    const char *Pattern;
    bool Regex;
};
const TCase Cases[] = {{"PTHREAD_MUTEX_INITIALIZER", false}, {"size_t", false}, {"size_t [a-z]+", true}};

std::string Tree()
{
    const char *dir = std::getenv("TESSARIN_GREP_BENCH_DIR");
    return dir && *dir ? dir : "/usr/include";
}

// The path of a program in PATH, or empty.
std::string FindProgram(const char *name)
{
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = dir + "/" + name;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

// Runs a program, reading and dropping its output; the bytes it wrote, or -1 when it failed.
long RunDrained(const std::vector<std::string> &args)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char *> argv;
    for (const auto &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    long total = 0;
    char buffer[1 << 16];
    for (ssize_t got; spawned == 0 && (got = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            total += got;
    }
    ::close(fds[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // grep's exit 1 (nothing found) is no failure; 2 is.
    return WIFEXITED(status) && WEXITSTATUS(status) < 2 ? total : -1;
}

void RunBench(benchmark::State &state, const std::vector<std::string> &args)
{
    if (args.empty() || args[0].empty()) {
        state.SkipWithError("not installed");
        return;
    }
    long bytes = RunDrained(args); // warm the page cache and the program
    for (auto _ : state)
        bytes = RunDrained(args);
    if (bytes < 0)
        state.SkipWithError("the program failed");
    state.counters["output_bytes"] = static_cast<double>(bytes);
}

void BM_Verb(benchmark::State &state)
{
    const TCase &c = Cases[state.range(0)];
    std::vector<std::string> args{TESSARIN_CLI, "grep", c.Pattern, Tree()};
    if (c.Regex)
        args.push_back("--regex");
    RunBench(state, args);
}

void BM_GnuGrep(benchmark::State &state)
{
    const TCase &c = Cases[state.range(0)];
    RunBench(state, {FindProgram("grep"), c.Regex ? "-rnE" : "-rnF", c.Pattern, Tree()});
}

void BM_RipgrepOneThread(benchmark::State &state)
{
    const TCase &c = Cases[state.range(0)];
    std::vector<std::string> args{FindProgram("rg"), "-j1", "-n", "-uu"};
    if (!c.Regex)
        args.push_back("-F");
    args.insert(args.end(), {c.Pattern, Tree()});
    RunBench(state, args);
}

BENCHMARK(BM_Verb)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GnuGrep)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RipgrepOneThread)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *arg : {"0", "1", "2"}) {
        const std::string pattern = Cases[arg[0] - '0'].Pattern;
        reporter.PrintRatio(("tessarin-cli grep / grep -rn, " + pattern).c_str(), std::string("BM_Verb/") + arg,
                            std::string("BM_GnuGrep/") + arg, "at most 1x");
        reporter.PrintRatio(("tessarin-cli grep / rg -j1, " + pattern).c_str(), std::string("BM_Verb/") + arg,
                            std::string("BM_RipgrepOneThread/") + arg, "at most 2x");
    }
    benchmark::Shutdown();
    return 0;
}
