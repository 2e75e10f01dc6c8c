/*
 * Turns the [InnoSetup] settings into program paths, lookups of the compiler's files and ready
 * program calls. The accessors read m_settings on each call. Every call method ends in Call, which
 * decides from the program path whether Wine goes in front and, when it does, converts path
 * arguments to the Windows form. CompilerFolder feeds HelpFile and DefaultIslPath, and
 * DefaultIslPath in turn feeds DefaultMessages.
 */
#include "innosetupinstallation.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "appsettings.h"
#include "asciicase.h"
#include "scriptpath.h"
#include "windowsarguments.h"

namespace fs = std::filesystem;

namespace {

// An empty path is refused before the file system is touched. Errors from is_regular_file are
// taken as "not a file" instead of being thrown.
bool IsFile(const std::string &path)
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

std::string AbsolutePathOf(const std::string &path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    // When no absolute path can be formed, the path comes back as given. lexically_normal drops
    // "." and "a/.." parts without touching the disk.
    return error ? path : absolute.lexically_normal().string();
}

// The executable file a bare program name stands for, as a shell would find it in PATH.
std::string FindInPath(const std::string &name)
{
    const char *path = std::getenv("PATH");
    if (!path)
        return {};
    std::string_view rest(path);
    while (true) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // Empty PATH entries (as in "::" or a leading colon) are skipped, so the current folder is
        // never searched.
        if (!folder.empty()) {
            const std::string candidate = std::string(folder) + "/" + name;
            // A candidate must be a regular file that the user may execute, so a folder or a
            // non-executable file of the same name is passed over.
            if (IsFile(candidate) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (colon == std::string_view::npos)
            return {};
        rest.remove_prefix(colon + 1);
    }
}

std::string Trimmed(std::string_view text)
{
    // Only spaces and tabs are trimmed, so " wine \t" gives "wine".
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

} // namespace

TInnoSetupInstallation::TInnoSetupInstallation(const TAppSettings &settings) : m_settings(settings) {}

const std::string &TInnoSetupInstallation::Iscc() const
{
    return m_settings.ISCC;
}

const std::string &TInnoSetupInstallation::Compile32() const
{
    return m_settings.Compile32;
}

bool TInnoSetupInstallation::CompileCompile32() const
{
    return m_settings.CompileCompile32;
}

const std::string &TInnoSetupInstallation::IsccCommandLine() const
{
    return m_settings.ISCCCMD;
}

std::string TInnoSetupInstallation::Wine() const
{
    std::string wine = Trimmed(m_settings.Wine);
    if (wine.empty())
        wine = "wine";
    // A name containing a slash is a path, relative or absolute, and is used as written without a
    // PATH lookup.
    if (wine.find('/') != std::string::npos)
        return wine;
    const std::string found = FindInPath(wine);
    return found.empty() ? wine : found;
}

std::string TInnoSetupInstallation::CompilerFolder() const
{
    if (Iscc().empty())
        return {};
    // A relative ISCC path is resolved against the current folder.
    return fs::path(AbsolutePathOf(Iscc())).parent_path().string();
}

const std::string &TInnoSetupInstallation::SelectedCompiler() const
{
    return CompileCompile32() ? Compile32() : Iscc();
}

bool TInnoSetupInstallation::SelectedCompilerExists() const
{
    return IsFile(SelectedCompiler());
}

bool TInnoSetupInstallation::Compile32Exists() const
{
    return IsFile(Compile32());
}

std::string TInnoSetupInstallation::HelpFile() const
{
    const std::string folder = CompilerFolder();
    if (folder.empty())
        return {};
    // The .chm file is tried first, so it wins when both files exist.
    for (const char *name : {"ISetup.chm", "ISetup.hlp"}) {
        const std::string path = (fs::path(folder) / name).string();
        if (IsFile(path))
            return path;
    }
    return {};
}

std::string TInnoSetupInstallation::DefaultIslPath() const
{
    const std::string folder = CompilerFolder();
    return folder.empty() ? std::string() : (fs::path(folder) / "Default.isl").string();
}

TDefaultMessages TInnoSetupInstallation::DefaultMessages() const
{
    const std::string path = DefaultIslPath();
    return path.empty() ? TDefaultMessages() : ReadDefaultMessages(path);
}

TProgramCall TInnoSetupInstallation::IsccCompile(const std::string &scriptPath) const
{
    return Call(Iscc(), {}, {scriptPath}, SplitWindowsArguments(IsccCommandLine()));
}

TProgramCall TInnoSetupInstallation::Compil32Compile(const std::string &scriptPath) const
{
    return Call(Compile32(), {"/cc"}, {scriptPath}, {});
}

TProgramCall TInnoSetupInstallation::Compil32Open(const std::string &scriptPath) const
{
    return Call(Compile32(), {}, {scriptPath}, {});
}

TProgramCall TInnoSetupInstallation::Compil32Wizard(const std::string &targetPath) const
{
    return Call(Compile32(), {"/wizard", "InnoSetupWizerd"}, {targetPath}, {});
}

TProgramCall TInnoSetupInstallation::SetupProgram(const std::string &setupPath, std::string_view parameters) const
{
    // The setup program gets no path arguments; only the user's switches follow it.
    return Call(setupPath, {}, {}, SplitWindowsArguments(parameters));
}

bool TInnoSetupInstallation::NeedsWine(std::string_view program)
{
#ifdef _WIN32
    (void)program;
    return false;
#else
    // Only the last four characters are compared, so "ISCC.EXE" and "iscc.exe" both need Wine,
    // while "iscc" does not.
    return program.size() >= 4 && SameIgnoringAsciiCase(program.substr(program.size() - 4), ".exe");
#endif
}

TProgramCall TInnoSetupInstallation::Call(const std::string &program, std::vector<std::string> leading,
                                          const std::vector<std::string> &paths,
                                          const std::vector<std::string> &trailing) const
{
    TProgramCall call;
    // With no program set, the call comes back default-constructed, with no program and no
    // arguments.
    if (program.empty())
        return call;
    call.ThroughWine = NeedsWine(program);
    // The program path becomes Wine's first argument. For example, Compil32Compile("a.iss") with
    // "/opt/is/Compil32.exe" gives Wine followed by the program in Windows form, then "/cc", then
    // the absolute script path in Windows form.
    if (call.ThroughWine) {
        call.Program = Wine();
        // Wine may run in any folder, so it gets full paths.
        call.Arguments.push_back(NativeToWindowsPath(AbsolutePathOf(program)));
    } else {
        call.Program = program;
    }
    for (std::string &argument : leading)
        call.Arguments.push_back(std::move(argument));
    for (const std::string &path : paths)
        call.Arguments.push_back(call.ThroughWine ? NativeToWindowsPath(AbsolutePathOf(path)) : path);
    // Trailing arguments, such as the split ISCCCMD, are appended as they are, without path
    // conversion, even under Wine.
    call.Arguments.insert(call.Arguments.end(), trailing.begin(), trailing.end());
    return call;
}
