#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "atomicwrite.h"

// One user tool of the Tools menu.
struct TToolObject
{
    std::string Name;       // menu caption
    std::string Path;       // program to start; may hold macros
    std::string Parameters; // as the user wrote them (Windows command-line rules); macros
    std::string Folder;     // working folder; macros
    bool Shell = false;     // open through the desktop instead of starting a process
    bool Redirect = false;  // capture the output into ログ
    bool Hide = false;      // stored and edited only
    bool SaveFirst = false; // save the active document before the start

    bool operator==(const TToolObject &) const = default;
};

// UserTool.ini in the setting folder.
std::string UserToolFile(const std::string &settingFolder);

// One tool per line: the eight fields in the order above, each followed by a tab; missing
// trailing fields keep their defaults.
std::vector<TToolObject> ParseUserTools(const std::vector<std::string> &lines);
std::vector<std::string> FormatUserTools(const std::vector<TToolObject> &tools);

// The file's tools; none when it is missing.
std::vector<TToolObject> ReadUserTools(const std::string &path);
TAtomicWriteResult WriteUserTools(const std::string &path, const std::vector<TToolObject> &tools);
