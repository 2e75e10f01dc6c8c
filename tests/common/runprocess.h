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
