/*
 * Loads and saves the settings folder: Setting.ini through TIniFile and the key table, and
 * LineHigh.ini, the masks file and the synonyms file as whole texts. Loading reports unreadable
 * files as warnings and keeps the defaults, while saving stops at the first file that fails.
 */
#include "loadsettings.h"

#include "appsettings.h"
#include "filemasks.h"
#include "inifile.h"
#include "linehighrules.h"
#include "settingkeys.h"
#include "synonyms.h"

namespace {

std::string PathIn(const std::string &folder, std::string_view name)
{
    return SettingFilePath(folder, std::string(name));
}

// Reads one file; a failure adds a warning and gives an empty result.
TReadResult ReadWithWarning(const std::string &path, std::vector<std::string> &warnings)
{
    TReadResult read = ReadSettingsFile(path);
    if (!read.Ok) {
        warnings.push_back("設定ファイルを読み込めませんでした。既定の設定を使います。\n" + read.Reason);
        // Marking the file as missing makes callers keep their defaults, as they do for a file
        // that does not exist.
        read.Exists = false;
        read.Text.clear();
    }
    return read;
}

// Setting.ini as it stands, for a rewrite that keeps what it does not change.
TFileResult LoadForRewrite(const std::string &path, TIniFile &ini)
{
    const TReadResult read = ReadSettingsFile(path);
    if (!read.Ok)
        return TFileResult::Failure(read.Reason + "\n設定ファイルの内容を失わないよう、書き込みを中止しました。");
    ini.SetText(read.Text);
    return {};
}

} // namespace

std::vector<std::string> LoadSettings(TAppSettings &settings, const std::string &folder)
{
    std::vector<std::string> warnings;
    // Every field starts from its default, so nothing from an earlier load survives when a file or
    // key is missing.
    settings = TAppSettings();

    settings.LineHighRules = ParseLineHighRules(ReadWithWarning(PathIn(folder, LineHighIniName), warnings).Text);

    CreateSettingsFolder(folder);
    const TIniFile ini(ReadWithWarning(PathIn(folder, SettingIniName), warnings).Text);
    ReadSettingKeys(ini, settings);

    // Masks and synonyms are replaced only when their file exists; otherwise the defaults of
    // TAppSettings stay.
    if (const TReadResult masks = ReadWithWarning(PathIn(folder, MasksIniName), warnings); masks.Exists)
        settings.Masks = ParseFileMasks(masks.Text);
    if (const TReadResult synonyms = ReadWithWarning(PathIn(folder, DouituIniName), warnings); synonyms.Exists)
        settings.Synonyms = ParseSynonyms(synonyms.Text);
    return warnings;
}

TFileResult SaveSettings(const TAppSettings &settings, const std::string &folder)
{
    return SaveSettings(settings, folder, {});
}

TFileResult SaveSettings(const TAppSettings &settings, const std::string &folder,
                         const std::function<TFileResult()> &writeMore)
{
    CreateSettingsFolder(folder);
    const std::string settingPath = PathIn(folder, SettingIniName);
    TIniFile ini;
    // Setting.ini is read before any settings file is written, so an unreadable one stops the save
    // before anything is overwritten.
    if (TFileResult loaded = LoadForRewrite(settingPath, ini); !loaded)
        return loaded;

    // The files are written in this order and any failure returns at once, leaving the files
    // already written in place. Setting.ini is written last, with its keys merged into the text
    // loaded above.
    if (TFileResult result = WriteSettingsFile(PathIn(folder, LineHighIniName), FormatLineHighRules(settings.LineHighRules));
        !result)
        return result;
    if (writeMore) {
        if (TFileResult result = writeMore(); !result)
            return result;
    }
    if (TFileResult result = WriteSettingsFile(PathIn(folder, MasksIniName), FormatFileMasks(settings.Masks)); !result)
        return result;
    // Settings without synonym groups still write the file, using the text of an empty group set.
    if (TFileResult result = WriteSettingsFile(PathIn(folder, DouituIniName),
                                               FormatSynonyms(settings.Synonyms.value_or(TSynonymGroups())));
        !result)
        return result;

    WriteSettingKeys(settings, ini);
    return ini.Save(settingPath);
}

TFileResult SaveFilerFolder(const std::string &shownFolder, const std::string &folder)
{
    CreateSettingsFolder(folder);
    const std::string settingPath = PathIn(folder, SettingIniName);
    TIniFile ini;
    if (TFileResult loaded = LoadForRewrite(settingPath, ini); !loaded)
        return loaded;
    // A fresh TAppSettings carries only the folder, and only that key is written, so every other
    // key of the loaded file stays as it was.
    TAppSettings values;
    values.Folder = shownFolder;
    WriteSettingKey(SettingKeyOf(&TAppSettings::Folder), values, ini);
    return ini.Save(settingPath);
}
