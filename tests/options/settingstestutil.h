#pragma once

#include <map>
#include <optional>
#include <string>

#include "appsettings.h"
#include "settingkeys.h"

// "[Section] Key" -> value in written form (nothing for an unset runtime default), for every
// declared key.
inline std::map<std::string, std::optional<std::string>> Listing(const TAppSettings &settings)
{
    std::map<std::string, std::optional<std::string>> listing;
    for (const auto &row : SettingKeys()) {
        for (const auto &[key, value] : SettingValues(row, settings))
            listing["[" + std::string(row.Section) + "] " + std::string(key)] = value;
    }
    return listing;
}
