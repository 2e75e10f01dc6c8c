/*
 * Works out how a user tool is to be started, before anything runs. PlanUserTool expands the
 * macros in the tool's Path and Folder, then trims blanks and drops one pair of surrounding
 * quotes. A Shell tool whose path is no program becomes an Open of that path. Any other tool
 * becomes a TProgramCall, either run directly or, when NeedsWine holds for the path, through the
 * installation's Wine, with the program as Wine's first argument. The Parameters are split by
 * Windows rules and then expanded argument by argument.
 */
#include "usertoolcall.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "innosetupinstallation.h"
#include "scriptpath.h"
#include "usertools.h"
#include "windowsarguments.h"

namespace fs = std::filesystem;

namespace {

std::string Unquoted(std::string text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // Since a non-blank was found, find_last_not_of finds one as well. For example, "  \"a b\"  "
    // trims to "\"a b\"" and then becomes "a b".
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

bool IsExecutableFile(const std::string &path)
{
    std::error_code error;
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// Whether path names a program: an executable file, or a bare name found in PATH.
bool IsProgram(const std::string &path)
{
    // Text containing "://" is taken as a URL and is never treated as a program.
    if (path.empty() || path.find("://") != std::string::npos)
        return false;
    // A name with a slash is checked as given, relative to the current folder; only a bare name is
    // searched in PATH.
    if (path.find('/') != std::string::npos)
        return IsExecutableFile(path);
    const char *searchPath = std::getenv("PATH");
    std::string_view rest = searchPath ? searchPath : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // Empty PATH entries are skipped rather than read as the current folder.
        if (!folder.empty() && IsExecutableFile(std::string(folder) + "/" + path))
            return true;
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

} // namespace

TUserToolLaunch PlanUserTool(const TToolObject &tool, const TToolMacroContext &context,
                             const TInnoSetupInstallation &installation)
{
    TUserToolLaunch launch;
    // Path and Folder are expanded in native form because they are used on this side. Only the
    // arguments are expanded in the Windows form for Wine.
    const std::string path = Unquoted(ExpandToolMacros(tool.Path, context));
    launch.Folder = Unquoted(ExpandToolMacros(tool.Folder, context));
    const bool throughWine = TInnoSetupInstallation::NeedsWine(path);

    // A Shell tool still starts as a process when its path is an executable, a program found in
    // PATH, or one that runs through Wine.
    if (tool.Shell && !throughWine && !IsProgram(path)) {
        launch.Kind = TUserToolLaunch::TKind::Open;
        launch.Target = path;
        return launch;
    }

    TProgramCall &call = launch.Call;
    call.WorkingFolder = launch.Folder;
    if (throughWine) {
        call.Program = installation.Wine();
        call.ThroughWine = true;
        // A bare name is for Wine to find (its own programs); a path is handed over whole.
        std::string program = path;
        if (path.find('/') != std::string::npos) {
            std::error_code error;
            const fs::path absolute = fs::absolute(path, error);
            // A relative path is first made absolute against the current folder and normalized, so
            // "tools/../x.exe" becomes "<current folder>/x.exe". If that fails, the path is
            // converted as typed.
            program = NativeToWindowsPath(error ? path : absolute.lexically_normal().string());
        }
        call.Arguments.push_back(program);
    } else {
        call.Program = path;
    }
    const TToolPathForm form = throughWine ? TToolPathForm::Windows : TToolPathForm::Native;
    for (const std::string &argument : SplitWindowsArguments(tool.Parameters))
        call.Arguments.push_back(ExpandToolMacros(argument, context, form));
    return launch;
}
