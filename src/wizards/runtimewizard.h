#pragma once

#include <span>
#include <string>
#include <vector>

#include "wizardframe.h"

class TLineList;

// The VB and VC runtime wizards: one [Files] line per runtime file found in a folder of
// downloaded runtime files, and PrivilegesRequired=admin in [Setup].

enum class TRuntimeKind { VB, VC };

struct TRuntimeFileRow
{
    const char *File;  // lower case, as the runtime names it
    const char *Extra; // parameters between DestDir and Flags, each ending in ";"; may be empty
    const char *Flags;
};

std::span<const TRuntimeFileRow> RuntimeFileTable(TRuntimeKind kind);

// One row of the table and the name its file has in the folder (names match without regard
// to case); DiskName is empty when the folder has no such file.
struct TRuntimeFileFound
{
    const TRuntimeFileRow *Row = nullptr;
    std::string DiskName;
    bool Found() const { return !DiskName.empty(); }
};

// Every row of the table, in table order, looked up in the native folder (none found when the
// folder cannot be read).
std::vector<TRuntimeFileFound> FindRuntimeFiles(TRuntimeKind kind, const std::string &folder);
bool AnyRuntimeFileFound(const std::vector<TRuntimeFileFound> &files);

// The [Files] line of one found file; scriptPath is its path as the script writes it.
std::string RuntimeFileLine(const TRuntimeFileRow &row, const std::string &scriptPath);

// Writes the lines for the files of folder (native) that the table names. A folder holding
// none of them changes nothing and returns false.
bool RunRuntimeWizard(TLineList &lines, TRuntimeKind kind, const std::string &folder, const TWizardTarget &target);
