/*
 * Works out where the program keeps its settings, from a process-wide program folder, environment
 * variables and the user's home folder. The program folder is a function-local static that
 * SetProgramFolder fills once and ProgramFolder returns. ResolveSettingsRoot receives the
 * environment lookup as a parameter, so any environment can drive the choice. SettingsRoot and
 * SettingFolder pass it the real process environment.
 */
#include "settingfolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace {

std::string &ProgramFolderStore()
{
    // The string starts empty until SetProgramFolder runs, and an empty program folder skips the
    // portable-copy check.
    static std::string folder;
    return folder;
}

std::optional<std::string> ProcessEnvironment(const char *name)
{
    if (const char *value = std::getenv(name))
        return std::string(value);
    return std::nullopt;
}

std::string HomeFolder(const TEnvironmentLookup &environment)
{
    if (auto home = environment("HOME"); home && !home->empty())
        return *home;
    // HomeFolder tries a non-empty HOME first, then the password entry of the current user. When
    // both are missing it uses ".", so the result is never empty.
    if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

} // namespace

void SetProgramFolder(std::string folder)
{
    ProgramFolderStore() = std::move(folder);
}

const std::string &ProgramFolder()
{
    return ProgramFolderStore();
}

std::string ResolveSettingsRoot(const TEnvironmentLookup &environment, const std::string &programFolder)
{
    if (auto home = environment("TESSARIN_HOME"); home && !home->empty())
        return *home;
    if (!programFolder.empty()) {
        std::error_code ignored;
        if (std::filesystem::is_directory(std::filesystem::path(programFolder) / "Setting", ignored))
            return programFolder;
    }
    // Relative values are invalid by the XDG rules and are ignored.
    if (auto config = environment("XDG_CONFIG_HOME"); config && !config->empty() && config->front() == '/')
        return *config + "/tessarin";
    return HomeFolder(environment) + "/.config/tessarin";
}

std::string SettingsRoot()
{
    return ResolveSettingsRoot(ProcessEnvironment, ProgramFolder());
}

std::string SettingFolder()
{
    return SettingFilePath(SettingsRoot(), "Setting");
}

std::string SettingFilePath(const std::string &folder, const std::string &name)
{
    // This avoids a doubled separator: "/x/" with "a" and "/x" with "a" both give "/x/a".
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}
