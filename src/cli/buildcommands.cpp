#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <ostream>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "appsettings.h"
#include "buildmessages.h"
#include "clicommand.h"
#include "clifiles.h"
#include "cliprocess.h"
#include "innosetupinstallation.h"
#include "loadsettings.h"
#include "outputlines.h"
#include "paths.h"
#include "postbuildsteps.h"
#include "setupexename.h"
#include "zippack.h"

namespace {

// The handler only writes to a pipe that the read loop watches beside the compiler's output.
std::atomic<int> g_stopWrite{-1};

extern "C" void OnStopSignal(int)
{
    const int fd = g_stopWrite.load();
    if (fd >= 0) {
        const int saved = errno;
        [[maybe_unused]] ssize_t n = ::write(fd, "s", 1);
        errno = saved;
    }
}

// SIGINT and SIGTERM end the build instead of this process while it runs.
class TStopSignals
{
public:
    TStopSignals()
    {
        if (::pipe2(m_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
            m_fds[0] = m_fds[1] = -1;
            return;
        }
        g_stopWrite = m_fds[1];
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &m_oldInt);
        ::sigaction(SIGTERM, &action, &m_oldTerm);
    }
    ~TStopSignals()
    {
        if (m_fds[0] < 0)
            return;
        ::sigaction(SIGINT, &m_oldInt, nullptr);
        ::sigaction(SIGTERM, &m_oldTerm, nullptr);
        g_stopWrite = -1;
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
    int Fd() const { return m_fds[0]; }
    // Whether a signal came (without waiting).
    bool Came() const
    {
        pollfd fd{m_fds[0], POLLIN, 0};
        return m_fds[0] >= 0 && ::poll(&fd, 1, 0) > 0;
    }

private:
    int m_fds[2] = {-1, -1};
    struct sigaction m_oldInt {}, m_oldTerm {};
};

std::string AbsoluteFromHere(const std::string &path)
{
    std::error_code error;
    const std::string here = std::filesystem::current_path(error).string();
    return AbsolutePath(here + "/", path);
}

std::optional<TCliScript> ReadScriptFor(const char *verb, const std::vector<std::string> &args,
                                        std::ostream &err, int &exitCode, std::string &path)
{
    if (args.size() != 1 || args[0].empty() || args[0].front() == '-') {
        err << "usage: tessarin-cli " << verb << " FILE\n";
        exitCode = cliUsageError;
        return std::nullopt;
    }
    path = AbsoluteFromHere(args[0]);
    std::string error;
    auto script = ReadCliScript(path, error);
    if (!script) {
        err << "tessarin-cli: " << verb << ": " << error << '\n';
        exitCode = cliFileError;
    }
    return script;
}

void PrintLines(const std::vector<std::string> &lines, std::ostream &out)
{
    for (const auto &line : lines)
        out << line << '\n';
    out.flush();
}

// Runs the compiler and prints its lines as they come, then the line the log ends with.
// False when it did not start, failed or was stopped.
bool Compile(const TProgramCall &call, const TStopSignals &stop, std::ostream &out, std::ostream &err)
{
    TCliProcess process;
    std::string error;
    if (!process.Start(call, error)) {
        err << "tessarin-cli: build: コンパイラを起動できませんでした: " << call.Program << " (" << error << ")\n";
        return false;
    }
    TOutputLines output;
    bool stopped = false;
    for (;;) {
        pollfd fds[2] = {{process.OutputFd(), POLLIN, 0}, {stop.Fd(), POLLIN, 0}};
        // A closed pipe (fd -1) is skipped by poll; the timeout then paces the wait for the end.
        if (::poll(fds, 2, 50) < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN) {
            stopped = true;
            break;
        }
        std::string bytes;
        process.ReadAvailable(bytes);
        if (!bytes.empty()) {
            // The lines that came in one read go out in one write.
            output.Append(bytes);
            PrintLines(output.TakeCompletedLines(), out);
            continue;
        }
        // Nothing came: has the compiler ended? Then take what the pipe still holds (a child
        // of it may keep the pipe open, so its end of file is not awaited).
        if (process.Ended()) {
            process.ReadAvailable(bytes);
            output.Append(bytes);
            break;
        }
    }
    if (stopped)
        process.Stop(1000);
    PrintLines(output.TakeCompletedLines(), out);
    if (const std::string last = output.PendingLine(); !last.empty())
        PrintLines({last}, out);
    if (stopped) {
        PrintLines({BuildStoppedLine}, out);
        return false;
    }
    if (process.ExitCode() != 0) {
        PrintLines({BuildFailureLine}, out);
        if (process.ExitCode() < 0)
            err << "tessarin-cli: build: コンパイラが異常終了しました。\n";
        else
            err << "tessarin-cli: build: コンパイラが終了コード " << process.ExitCode() << " で終了しました。\n";
        return false;
    }
    PrintLines({BuildSuccessLine}, out);
    return true;
}

int Build(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    int exitCode = cliOk;
    std::string path;
    const auto script = ReadScriptFor("build", args, err, exitCode, path);
    if (!script)
        return exitCode;

    TAppSettings settings;
    for (const auto &warning : LoadSettings(settings))
        err << "tessarin-cli: " << warning << '\n';
    const TInnoSetupInstallation installation(settings);
    if (installation.Iscc().empty()) {
        err << "tessarin-cli: build: コンパイラ(ISCC.exe)が設定されていません。\n";
        return cliFileError;
    }
    std::error_code fileError;
    if (!std::filesystem::is_regular_file(installation.Iscc(), fileError)) {
        err << "tessarin-cli: build: コンパイラが見つかりません: " << installation.Iscc() << '\n';
        return cliFileError;
    }
    TStopSignals stop;
    if (!Compile(installation.IsccCompile(path), stop, out, err))
        return cliFileError;

    // Where the setup program is now: a first build may just have made its OutputDir.
    const std::string setupExe = ComputeSetupExeName(script->Lines, path);
    bool allDone = true;
    for (const TPostBuildStep &step : PostBuildSteps(script->Lines, path)) {
        // A stop during the steps ends them between two copies, never in the middle of one.
        if (stop.Came()) {
            PrintLines({BuildStoppedLine}, out);
            return cliFileError;
        }
        if (step.Kind == TPostBuildStep::TKind::Zip) {
            // The same packing as the program's, with the entries of the script as built.
            TZipPackProgress progress;
            progress.Log = [&](const std::string &line) {
                err << line << '\n';
                allDone = false;
            };
            if (!TZipPackage::FromText(script->Lines, path).Pack(step.Target, progress))
                allDone = false;
            continue;
        }
        const TDeployResult result = DeployFile(setupExe, step.Target);
        if (result.Ok) {
            PrintLines({result.Message}, out);
        } else {
            err << result.Message << '\n';
            allDone = false;
        }
    }
    return allDone ? cliOk : cliFileError;
}

int SetupExe(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    int exitCode = cliOk;
    std::string path;
    const auto script = ReadScriptFor("setupexe", args, err, exitCode, path);
    if (!script)
        return exitCode;
    out << ComputeSetupExeName(script->Lines, path) << '\n';
    return cliOk;
}

constexpr TCliCommand kCommands[] = {
    {"build", "FILE", Build},
    {"setupexe", "FILE", SetupExe},
};

} // namespace

std::span<const TCliCommand> BuildCommands()
{
    return kCommands;
}
