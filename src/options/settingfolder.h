#pragma once

#include <functional>
#include <optional>
#include <string>

// The shell sets the program folder once at start-up (the folder of the running program);
// the library itself knows no application object.
void SetProgramFolder(std::string folder);
const std::string &ProgramFolder();

// Looks up an environment variable; nothing when it is unset.
using TEnvironmentLookup = std::function<std::optional<std::string>(const char *name)>;

// The settings root: TESSARIN_HOME when set; else the program folder when it already holds a
// "Setting" folder (a portable copy); else $XDG_CONFIG_HOME/tessarin, or
// $HOME/.config/tessarin when XDG_CONFIG_HOME is unset, empty or relative.
std::string ResolveSettingsRoot(const TEnvironmentLookup &environment, const std::string &programFolder);

// The same, from the process environment and the program folder set above.
std::string SettingsRoot();

// SettingsRoot() + "/Setting", without a trailing separator.
std::string SettingFolder();

// folder + "/" + name.
std::string SettingFilePath(const std::string &folder, const std::string &name);
