#pragma once

#include <string>
#include <string_view>

#include "settingsfile.h"

// MainSetting.ini: the small store of dialog states. Each call creates the settings folder
// when needed and reads or writes one value; a write stores the file at once.
inline constexpr std::string_view MainSettingIniName = "MainSetting.ini";

std::string ReadMainSetting(const std::string &folder, std::string_view section, std::string_view key,
                            std::string_view defaultValue);
TFileResult WriteMainSetting(const std::string &folder, std::string_view section, std::string_view key,
                             std::string_view value);
