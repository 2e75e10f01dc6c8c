/*
 * Runs an external program with stdin from /dev/null and stdout and stderr sharing one pipe, in a
 * new process group with default signal handling. Callers watch OutputFd, drain it with
 * ReadAvailable, and ask Ended, which reaps the child without blocking and records its exit code.
 * Stop ends the whole group, first with SIGTERM and then with SIGKILL. The destructor stops a
 * child that is still running and closes the pipe.
 */
#include "cliprocess.h"

#include "programcall.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

TCliProcess::~TCliProcess()
{
    if (m_pid > 0 && !Ended())
        Stop(500);
    CloseOutput();
}

void TCliProcess::CloseOutput()
{
    if (m_output >= 0)
        ::close(m_output);
    m_output = -1;
}

bool TCliProcess::Start(const TProgramCall &call, std::string &error)
{
    if (!call.IsValid()) {
        error = "no program to start";
        return false;
    }
    int fds[2];
    // O_CLOEXEC keeps both ends out of the child except through the dup2 actions; the parent then
    // closes its write end, so a read sees end of file once every writer has closed.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }

    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    // WINEDEBUG=-all is added only for a Wine call, and only when the caller's environment does
    // not set WINEDEBUG already.
    if (call.ThroughWine && !std::getenv("WINEDEBUG"))
        environment.emplace_back("WINEDEBUG=-all");
    std::vector<char *> envp;
    for (auto &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // argv[0] is the program as given, and posix_spawnp searches PATH when it holds no slash.
    std::vector<std::string> argumentsCopy;
    argumentsCopy.push_back(call.Program);
    argumentsCopy.insert(argumentsCopy.end(), call.Arguments.begin(), call.Arguments.end());
    std::vector<char *> argv;
    for (auto &argument : argumentsCopy)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // The child starts with no signal blocked and with SIGINT, SIGTERM and SIGPIPE at their
    // defaults, whatever mask or handlers this process has set.
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Process group 0 makes the child lead a new group whose id is its pid, which kill(-m_pid) in
    // Stop relies on; being outside the terminal's foreground group, it also does not get the
    // terminal's Ctrl-C directly.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    const int result = ::posix_spawnp(&m_pid, call.Program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    if (result != 0) {
        ::close(fds[0]);
        m_pid = -1;
        error = std::strerror(result);
        return false;
    }
    m_output = fds[0];
    ::fcntl(m_output, F_SETFL, ::fcntl(m_output, F_GETFL) | O_NONBLOCK);
    return true;
}

// Appends every byte the pipe holds now. It returns true while the pipe stays open, and false once
// it is closed, whether here or earlier.
bool TCliProcess::ReadAvailable(std::string &bytes)
{
    if (m_output < 0)
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(m_output, buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        CloseOutput(); // end of file, or an error that will not pass
        return false;
    }
}

// The result is cached because a reaped pid cannot be waited for again, and Stop and the
// destructor ask more than once.
bool TCliProcess::Ended()
{
    if (m_ended)
        return true;
    if (m_pid <= 0)
        return false;
    int status = 0;
    pid_t got;
    do
        got = ::waitpid(m_pid, &status, WNOHANG);
    while (got < 0 && errno == EINTR);
    if (got == 0)
        return false;
    m_ended = true;
    // A child killed by a signal, or a failed waitpid, records -1.
    m_exitCode = got > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

void TCliProcess::Stop(int graceMs)
{
    if (m_pid <= 0 || Ended())
        return;
    ::kill(-m_pid, SIGTERM);
    // SIGTERM has gone to the whole group; the leader gets graceMs, checked every 10 ms, before
    // SIGKILL. The last kill after the reap still reaches any group member that outlived the
    // leader.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    while (!Ended() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!Ended()) {
        ::kill(-m_pid, SIGKILL);
        // SIGKILL cannot be caught, so this wait ends once the child is reaped.
        while (!Ended())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Whatever else of the group is left goes too.
    ::kill(-m_pid, SIGKILL);
}
