#include <ostream>

#include "appsettings.h"
#include "clicommand.h"
#include "loadsettings.h"
#include "settingfolder.h"
#include "zqmigemo.h"

namespace {

// The romaji engine's expansion of one word, as incremental search uses it: the library and
// dictionaries from [Tessarin] MigemoDir of the settings, else the system's.
int RunMigemo(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    if (args.size() != 1 || args[0].empty()) {
        err << "usage: tessarin-cli migemo WORD\n";
        return cliUsageError;
    }
    TAppSettings settings;
    // A damaged settings file still gives the defaults, and the engine works with those.
    for (const auto &warning : LoadSettings(settings, SettingFolder()))
        err << "tessarin-cli: " << warning << '\n';
    const std::string where = settings.MigemoDir.empty() ? std::string("the system") : settings.MigemoDir;
    const TZQCMigemo engine(settings.MigemoDir);
    if (!engine.LibraryLoaded() || !engine.IsReady()) {
        err << "tessarin-cli: libmigemo could not be loaded from " << where << '\n';
        return cliFileError;
    }
    if (!engine.MainDictionaryLoaded()) {
        err << "tessarin-cli: no loadable migemo-dict in "
            << (settings.MigemoDir.empty() ? std::string(TZQCMigemo::SystemDictionaryFolder()) : settings.MigemoDir)
            << '\n';
        return cliFileError;
    }
    out << engine.Query(args[0]) << '\n';
    return cliOk;
}

const TCliCommand Commands[] = {
    {"migemo", "WORD", RunMigemo},
};

} // namespace

std::span<const TCliCommand> MigemoCommands()
{
    return Commands;
}
