#pragma once

#include <string>
#include <vector>

// How an outside program is to be started: the program and each argument apart (UTF-8),
// never a shell command line. Made by the installation layer (innosetupinstallation.h),
// which decides whether a Windows program goes through Wine; the program and the command
// line start it with their own process classes.
struct TProgramCall
{
    std::string Program; // empty: there is nothing to start (no program set)
    std::vector<std::string> Arguments;
    // Started through Wine: its debug chatter is to be switched off (WINEDEBUG=-all) unless
    // the user set WINEDEBUG.
    bool ThroughWine = false;
    // The folder the program starts in (native); empty: the caller's own.
    std::string WorkingFolder;

    bool IsValid() const { return !Program.empty(); }
};
