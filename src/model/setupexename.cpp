/*
 * Works out the full native path of the setup program a build of the script produces. It starts
 * from the script's folder, which an existing source folder named by the script replaces. Then it
 * applies OutputDir, with an "Output/" folder under the source as the default, and
 * OutputBaseFilename, with "setup" as the default, and appends ".exe".
 */
#include "setupexename.h"

#include "directivevalue.h"
#include "paths.h"
#include "scriptpath.h"

#include <filesystem>
#include <system_error>

namespace {

bool IsFolder(const std::string &path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Folder of a native file path, with a trailing "/".
std::string FolderOf(const std::string &file)
{
    const size_t slash = file.rfind('/');
    // A path without '/' gives an empty folder.
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace

std::string ComputeSetupExeName(const TLineList &text, const std::string &scriptPath)
{
    // A relative script path is meant from the current folder; the directives never are.
    std::string script = scriptPath;
    if (script.empty() || script.front() != '/')
        script = AbsolutePath(std::filesystem::current_path().string() + "/", script);

    std::string source = FolderOf(script);
    const std::string sourceDir = SetupSourceDir(text);
    // A source folder that does not exist on disk is ignored, and the script's folder is kept.
    if (!sourceDir.empty()) {
        const std::string folder = AbsolutePath(script, ScriptPathToNative(sourceDir));
        if (IsFolder(folder))
            source = IncludeTrailingSlash(folder);
    }

    std::string output = source + "Output/";
    const std::string outputDir = DirectiveValue(text, "[Setup]", "OutputDir");
    // "." means the source folder itself; a value that names no existing folder keeps the default
    // Output/ folder.
    if (outputDir == ".") {
        output = source;
    } else if (!outputDir.empty()) {
        const std::string folder = AbsolutePath(source, ScriptPathToNative(outputDir));
        if (IsFolder(folder))
            output = IncludeTrailingSlash(folder);
    }

    const std::string base = DirectiveValue(text, "[Setup]", "OutputBaseFilename");
    // E.g. script /p/a.iss with OutputDir "dist" and no base name gives /p/dist/setup.exe, when
    // /p/dist exists.
    return output + (base.empty() ? std::string("setup") : base) + ".exe";
}
