#include <ostream>

#include "appsettings.h"
#include "clicommand.h"
#include "loadsettings.h"
#include "settingfolder.h"
#include "settingkeys.h"

namespace {

void PrintLine(std::ostream &out, std::string_view section, std::string_view key, std::string_view value)
{
    out << '[' << section << "] " << key << '=' << value << '\n';
}

// Every declared key in table order, then the per-command keys stored in the file. A key whose
// default is decided by the running program (a control's own font, the theme in use) prints
// an empty value while the file does not set it.
int RunSettings(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    std::string root;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--home" && i + 1 < args.size() && !args[i + 1].empty()) {
            root = args[++i];
        } else {
            err << "usage: tessarin-cli settings [--home DIR]\n";
            return cliUsageError;
        }
    }
    const std::string folder = root.empty() ? SettingFolder() : SettingFilePath(root, "Setting");

    TAppSettings settings;
    const auto warnings = LoadSettings(settings, folder);
    for (const auto &warning : warnings)
        err << "tessarin-cli: " << warning << '\n';

    for (const auto &row : SettingKeys()) {
        for (const auto &[key, value] : SettingValues(row, settings))
            PrintLine(out, row.Section, key, value.value_or(std::string()));
    }
    for (const auto &[key, value] : settings.HotKeys.Entries())
        PrintLine(out, HotKeySection(), key, value);
    for (const auto &[key, value] : settings.Gestures.Entries())
        PrintLine(out, GestureSection(), key, value);
    return warnings.empty() ? cliOk : cliFileError;
}

const TCliCommand Commands[] = {
    {"settings", "[--home DIR]", RunSettings},
};

} // namespace

std::span<const TCliCommand> OptionsCommands()
{
    return Commands;
}
