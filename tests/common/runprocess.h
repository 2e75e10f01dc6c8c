#pragma once

#include <string>
#include <vector>

// Runs a program as a real process (no shell; a bare name is looked up in PATH), capturing
// its output.
struct TProcessResult
{
    int exitCode = -1; // -1 when it could not start or did not exit normally
    std::string out;
    std::string err;
};

TProcessResult RunProcess(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnv = {});

// Starts a program whose standard output the caller reads from Out while it runs (to signal
// it midway, say); standard error stays the test's. Pid is -1 when it did not start. The
// caller waits for it and closes Out.
struct TStartedProcess
{
    int Pid = -1;
    int Out = -1;
};

TStartedProcess StartProcess(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnv = {});
