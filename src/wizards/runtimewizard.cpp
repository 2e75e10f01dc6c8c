/*
 * Lists the VB or VC runtime files, finds which of them a folder holds, and writes a [Files] line
 * for each one found. FindRuntimeFiles pairs every table row with the name it has on disk.
 * RunRuntimeWizard stops when none is found; otherwise it sets PrivilegesRequired in [Setup] and
 * inserts all the lines as one block into [Files].
 */
#include "runtimewizard.h"

#include <filesystem>
#include <system_error>

#include "linelist.h"
#include "scriptstrings.h"

namespace {

constexpr const char *kShared = "restartreplace uninsneveruninstall sharedfile";
constexpr const char *kSharedReg = "restartreplace uninsneveruninstall sharedfile regserver";
constexpr const char *kSharedTypeLib = "restartreplace uninsneveruninstall sharedfile regtypelib";

constexpr TRuntimeFileRow kVBFiles[] = {
    {"asycfilt.dll", "", kShared},        {"comcat.dll", "", kSharedReg},   {"msvbvm60.dll", "", kSharedReg},
    {"oleaut32.dll", "", kSharedReg},     {"olepro32.dll", "", kSharedReg}, {"stdole2.tlb", "", kSharedTypeLib},
};

// Both atl rows install as atl.dll; their opposite MinVersion pairs keep the two from applying on
// the same system.
constexpr TRuntimeFileRow kVCFiles[] = {
    {"asycfilt.dll", "", kShared},
    {"atla.dll", "DestName: \"atl.dll\"; MinVersion: 4, 0;", kSharedReg},
    {"atlu.dll", "DestName: \"atl.dll\"; MinVersion: 0, 4;", kSharedReg},
    {"comcat.dll", "", kSharedReg},
    {"mfc42.dll", "", kSharedReg},
    {"mfc42u.dll", "MinVersion: 0, 4;", kSharedReg},
    {"msvcirt.dll", "", kShared},
    {"msvcp60.dll", "", kShared},
    {"msvcrt.dll", "", kShared},
    {"oleaut32.dll", "", kSharedReg},
    {"olepro32.dll", "", kSharedReg},
    {"stdole2.tlb", "", kSharedTypeLib},
};

} // namespace

std::span<const TRuntimeFileRow> RuntimeFileTable(TRuntimeKind kind)
{
    if (kind == TRuntimeKind::VB)
        return kVBFiles;
    return kVCFiles;
}

std::vector<TRuntimeFileFound> FindRuntimeFiles(TRuntimeKind kind, const std::string &folder)
{
    std::vector<TRuntimeFileFound> found;
    // Every row starts unfound, so an empty or unreadable folder still yields the full table with
    // nothing found.
    for (const TRuntimeFileRow &row : RuntimeFileTable(kind))
        found.push_back({&row, {}});
    if (folder.empty())
        return found;
    // Downloads often spell the names in capitals; the line takes the name as it is on disk.
    std::error_code error;
    // The error_code overloads end the scan at the first failure instead of throwing; rows found
    // before that stay found.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        const std::string name = it->path().filename().string();
        for (TRuntimeFileFound &file : found) {
            // Of two names differing only in case, the first listed is kept: either would do.
            if (!file.Found() && SameName(name, file.Row->File))
                file.DiskName = name;
        }
    }
    return found;
}

bool AnyRuntimeFileFound(const std::vector<TRuntimeFileFound> &files)
{
    for (const auto &file : files)
        if (file.Found())
            return true;
    return false;
}

// Example: row atla.dll with path p gives Source: "p"; DestDir: "{sys}"; DestName: "atl.dll";
// MinVersion: 4, 0; Flags: restartreplace uninsneveruninstall sharedfile regserver.
std::string RuntimeFileLine(const TRuntimeFileRow &row, const std::string &scriptPath)
{
    std::string line = "Source: \"" + scriptPath + "\"; DestDir: \"{sys}\"; ";
    if (*row.Extra)
        line += std::string(row.Extra) + " ";
    return line + "Flags: " + row.Flags;
}

bool RunRuntimeWizard(TLineList &lines, TRuntimeKind kind, const std::string &folder, const TWizardTarget &target)
{
    const auto files = FindRuntimeFiles(kind, folder);
    // Returning here leaves lines untouched, [Setup] included.
    if (!AnyRuntimeFileFound(files))
        return false;
    SetSectionDirectiveUnlessDefault(lines, "[Setup]", "PrivilegesRequired", "admin", "none", target.NewSecCode);
    const std::filesystem::path runtime(folder);
    const std::string base = ScriptBaseFolderFor(lines, target);
    std::vector<std::string> block;
    for (const auto &file : files)
        if (file.Found())
            block.push_back(RuntimeFileLine(*file.Row, ScriptPathIn(base, (runtime / file.DiskName).string())));
    InsertBelowHeader(lines, "[Files]", block, target.NewSecCode);
    return true;
}
