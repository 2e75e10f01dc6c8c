/*
 * Starts test programs with posix_spawnp and collects what they write. Spawn builds the argument
 * and environment arrays. StartProcess hands the caller the read end of a stdout pipe. RunProcess
 * drains stdout and stderr to their ends, then reaps the child for its exit code.
 */
#include "runprocess.h"

#include <cerrno>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Spawns argv (a bare name looked up in PATH) with the test's environment and extraEnv added.
pid_t Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnv,
            const posix_spawn_file_actions_t &actions)
{
    std::vector<char *> args;
    for (const auto &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char *> env;
    // The child gets the test's own environment first and extraEnv after it.
    for (char **e = environ; *e; ++e)
        env.push_back(*e);
    for (const auto &e : extraEnv)
        env.push_back(const_cast<char *>(e.c_str()));
    env.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp searches PATH for a bare name. Any failure to start gives -1.
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0)
        return -1;
    return pid;
}

} // namespace

TStartedProcess StartProcess(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnv)
{
    TStartedProcess started;
    int outPipe[2];
    if (pipe(outPipe) != 0)
        return started;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end, and the child does not keep the read end.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    started.Pid = Spawn(argv, extraEnv, actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that reads reach end of file once the child is gone.
    close(outPipe[1]);
    started.Out = outPipe[0];
    return started;
}

TProcessResult RunProcess(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnv)
{
    TProcessResult result;
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0)
        return result;
    // If the second pipe fails, the first is closed so nothing leaks on this early return with
    // exitCode -1.
    if (pipe(errPipe) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);

    const pid_t pid = Spawn(argv, extraEnv, actions);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid > 0) {
        // Both pipes are polled together. Reading one to its end first could stall if the child
        // filled the other pipe and blocked.
        pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
        std::string *sinks[2] = {&result.out, &result.err};
        int open = 2;
        char buffer[65536];
        while (open > 0) {
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            for (int i = 0; i < 2; ++i) {
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<size_t>(n));
                } else {
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A child ended by a signal leaves exitCode at -1.
        if (WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
    }
    close(outPipe[0]);
    close(errPipe[0]);
    return result;
}
