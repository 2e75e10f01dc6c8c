#pragma once

#include <string>
#include <vector>

#include "atomicwrite.h"

// One external help of the Help menu.
struct TCustomHelp
{
    std::string Name; // menu caption
    std::string Path; // help file or any file to open
    // How the entry was meant to be called: 0 keyword lookup, 1 index lookup, 2 just open.
    // Every kind opens the file with the desktop's viewer here.
    int Kind = 0;

    bool operator==(const TCustomHelp &) const = default;
};

// UserHelp.ini in the setting folder.
std::string UserHelpFile(const std::string &settingFolder);

// One help per line: Name, Path and Kind (decimal), each followed by a tab. A Kind that is
// not a number reads as 0.
std::vector<TCustomHelp> ParseUserHelps(const std::vector<std::string> &lines);
std::vector<std::string> FormatUserHelps(const std::vector<TCustomHelp> &helps);

std::vector<TCustomHelp> ReadUserHelps(const std::string &path);
TAtomicWriteResult WriteUserHelps(const std::string &path, const std::vector<TCustomHelp> &helps);
