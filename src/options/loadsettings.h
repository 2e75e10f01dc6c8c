#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settingfolder.h"
#include "settingsfile.h"

struct TAppSettings;

// The files of the settings folder that this library reads and writes.
inline constexpr std::string_view SettingIniName = "Setting.ini";
inline constexpr std::string_view LineHighIniName = "LineHigh.ini";
inline constexpr std::string_view MasksIniName = "Masks.ini";
inline constexpr std::string_view DouituIniName = "Douitu.ini";

// Fills settings from Setting.ini, LineHigh.ini, Masks.ini and Douitu.ini of folder, creating
// the folder first. Missing files and keys give the defaults silently; a file that exists but
// cannot be read gives the defaults too, and a warning (Japanese) for the user in the result.
std::vector<std::string> LoadSettings(TAppSettings &settings, const std::string &folder = SettingFolder());

// Writes what the options dialog stores on OK: LineHigh.ini, Masks.ini, Douitu.ini, and last
// Setting.ini (every key but the file panel's folder; keys the program does not know are
// kept). Stops at the first failure; Setting.ini is then left as it was. A Setting.ini that
// exists but cannot be read is not overwritten, so that its contents are not lost.
TFileResult SaveSettings(const TAppSettings &settings, const std::string &folder = SettingFolder());
// The same, with writeMore run after LineHigh.ini and before Masks.ini (the options dialog
// writes the highlighter colour files there); its failure stops the save in the same way.
TFileResult SaveSettings(const TAppSettings &settings, const std::string &folder,
                         const std::function<TFileResult()> &writeMore);

// Writes [Folder] Folder into Setting.ini, keeping everything else; done when the program ends.
TFileResult SaveFilerFolder(const std::string &shownFolder, const std::string &folder = SettingFolder());
