#pragma once

#include <string>
#include <sys/types.h>

struct TProgramCall;

// A compiler started by the command line: its standard input is /dev/null, its standard
// output and standard error go into one pipe that the caller reads as it comes. It runs in a
// process group of its own, so that stopping it also ends what it started (Wine's loader)
// and a Ctrl+C at the terminal reaches only us.
class TCliProcess
{
public:
    TCliProcess() = default;
    TCliProcess(const TCliProcess &) = delete;
    TCliProcess &operator=(const TCliProcess &) = delete;
    ~TCliProcess();

    // Starts the call (a bare program name is looked up in PATH); through Wine with
    // WINEDEBUG=-all unless the environment sets WINEDEBUG. On failure error says why.
    bool Start(const TProgramCall &call, std::string &error);
    // The read end of the output pipe, non-blocking; -1 once it was closed.
    int OutputFd() const { return m_output; }
    // Reads all the pipe holds now into bytes. False at end of file (the pipe is closed).
    bool ReadAvailable(std::string &bytes);
    // Whether the process has ended (reaped without blocking).
    bool Ended();
    // Exit code once ended; -1 when a signal ended it.
    int ExitCode() const { return m_exitCode; }
    // Ends the process group: SIGTERM, then SIGKILL when it is still there after graceMs.
    void Stop(int graceMs);

private:
    void CloseOutput();

    pid_t m_pid = -1;
    int m_output = -1;
    bool m_ended = false;
    int m_exitCode = -1;
};
