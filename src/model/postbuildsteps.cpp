/*
 * Turns the [Tessarin] section's directives into a list of post-build steps, and copies a built
 * setup program into a deploy folder. PostBuildSteps only reads the text and resolves each folder
 * against the script's absolute path. DeployFile works on the file system alone: it checks the
 * source file and the target folder, copies through a temporary file, and renames that file into
 * place. It reports every outcome as a result message instead of throwing.
 */
#include "postbuildsteps.h"

#include "asciicase.h"
#include "directiveparser.h"
#include "paths.h"
#include "scriptpath.h"
#include "scriptstrings.h"
#include "tempfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Compared in any case, after blanks inside the word are removed, so " Yes " and "TRUE" both
// count; empty text is false.
bool IsTrueWord(std::string_view value)
{
    const std::string word = RemoveBlanks(value);
    return SameIgnoringAsciiCase(word, "yes") || SameIgnoringAsciiCase(word, "true") || word == "1";
}

// value is a script-style path; it is converted to native form first, then made absolute against
// the script path.
std::string ResolvedFolder(const std::string &script, std::string_view value)
{
    return AbsolutePath(script, ScriptPathToNative(value));
}

// Returns the part after the last '/', or the whole path when it has none.
std::string FileNameOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Appended to failure messages, e.g. " (No such file or directory)" for ENOENT.
std::string Reason(int error)
{
    return std::string(" (") + std::strerror(error) + ")";
}

// Copies all of from into to; errno of the failure, 0 when done.
int CopyAll(int from, int to)
{
    // A 64 KiB buffer on the stack, reused for every chunk.
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0)
            return 0;
        if (got < 0) {
            // An interrupted read is retried instead of being reported as a failure.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // write may accept fewer bytes than asked, so this loops until the whole chunk read has
        // gone out.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += put;
        }
    }
}

} // namespace

std::vector<TPostBuildStep> PostBuildSteps(const TLineList &text, const std::string &scriptPath)
{
    std::vector<TPostBuildStep> steps;
    TDirectiveList directives;
    if (!ParseSectionDirectives(text, "[Tessarin]", directives))
        return steps;
    // A relative script path is made absolute from the current folder, so every folder resolved
    // below is absolute.
    std::string script = scriptPath;
    if (script.empty() || script.front() != '/')
        script = AbsolutePath(std::filesystem::current_path().string() + "/", script);
    for (const auto &directive : directives) {
        const std::string value = TrimBlanks(directive->Value);
        if (SameIgnoringAsciiCase(directive->Name, "Deploy")) {
            if (!value.empty())
                steps.push_back({TPostBuildStep::TKind::Deploy, ResolvedFolder(script, value)});
        } else if (SameIgnoringAsciiCase(directive->Name, "RovIdurEde") && IsTrueWord(directive->Value)) {
            // Each true RovIdurEde runs the package tool once per output target of the section.
            for (const auto &target : directives) {
                const std::string targetValue = TrimBlanks(target->Value);
                if (SameIgnoringAsciiCase(target->Name, "RovIdurEdeDeploy") && !targetValue.empty())
                    steps.push_back({TPostBuildStep::TKind::Zip, ResolvedFolder(script, targetValue)});
            }
        }
    }
    return steps;
}

TDeployResult DeployFile(const std::string &setupExe, const std::string &targetFolder)
{
    const std::string target = IncludeTrailingSlash(targetFolder) + FileNameOf(setupExe);
    struct stat source {};
    // The source must exist and be a regular file; its mode, read here, later sets the copy's
    // permissions.
    if (stat(setupExe.c_str(), &source) != 0 || !S_ISREG(source.st_mode))
        return {false, "配布できません。セットアッププログラムがありません: " + setupExe};
    struct stat folder {};
    // The folder is checked before anything is created in it.
    if (stat(targetFolder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        return {false, "配布できません。配布先のフォルダがありません: " + targetFolder};

    const int in = open(setupExe.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return {false, "配布できません。セットアッププログラムを読めません: " + setupExe + Reason(errno)};
    int error = 0;
    // The copy is made beside the target and renamed over it, so a failed copy never leaves
    // a half-written setup program where the old one was.
    auto temp = CreateUniqueFile(IncludeTrailingSlash(targetFolder), ".deploy", ".tmp", &error);
    if (!temp) {
        close(in);
        return {false, "配布できません。配布先に書き込めません: " + target + Reason(error)};
    }
    // Each later step runs only while error is still 0, so the errno of the first failure is the
    // one reported.
    error = CopyAll(in, temp->Fd);
    close(in);
    // Only the permission bits are carried over, e.g. a source mode of 0755 keeps the copy
    // executable.
    if (error == 0 && fchmod(temp->Fd, source.st_mode & 07777) != 0)
        error = errno;
    // The data reaches the disk before the rename makes it visible under the target name.
    if (error == 0 && fsync(temp->Fd) != 0)
        error = errno;
    // The descriptor is closed even after an earlier failure; a close error counts only when
    // nothing failed before it.
    if (close(temp->Fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temp->Path.c_str(), target.c_str()) != 0)
        error = errno;
    // On any failure the temporary file is removed, and whatever already stood at target is left
    // as it was.
    if (error != 0) {
        unlink(temp->Path.c_str());
        return {false, "配布できません。配布先に書き込めません: " + target + Reason(error)};
    }
    return {true, "配布しました: " + target};
}
