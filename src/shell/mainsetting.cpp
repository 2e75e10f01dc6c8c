/*
 * Reads and writes single values of MainSetting.ini in the settings folder, loading the whole file
 * on each call. A write loads first, changes one key and saves the file back, so values from
 * earlier calls are kept.
 */
#include "mainsetting.h"

#include "inifile.h"
#include "settingfolder.h"

namespace {

std::string MainSettingPath(const std::string &folder)
{
    CreateSettingsFolder(folder);
    return SettingFilePath(folder, std::string(MainSettingIniName));
}

} // namespace

std::string ReadMainSetting(const std::string &folder, std::string_view section, std::string_view key,
                            std::string_view defaultValue)
{
    TIniFile ini;
    // When the file cannot be loaded, the caller's default comes back instead of an error.
    if (!ini.Load(MainSettingPath(folder)))
        return std::string(defaultValue);
    return ini.ReadString(section, key, defaultValue);
}

TFileResult WriteMainSetting(const std::string &folder, std::string_view section, std::string_view key,
                             std::string_view value)
{
    const std::string path = MainSettingPath(folder);
    TIniFile ini;
    // A file that exists but cannot be read is not replaced, so its other values survive.
    if (TFileResult loaded = ini.Load(path); !loaded)
        return loaded;
    ini.WriteString(section, key, value);
    return ini.Save(path);
}
