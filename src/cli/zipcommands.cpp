#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "clicommand.h"
#include "clifiles.h"
#include "paths.h"
#include "zippack.h"

namespace {

std::string AbsoluteFromHere(const std::string &path)
{
    std::error_code error;
    return AbsolutePath(std::filesystem::current_path(error).string() + "/", path);
}

// tessarin-cli zip FILE OUT.zip: packs FILE as the tool's output button does with OUT.zip as
// its target; each line the program would log goes to standard error.
int Zip(const std::vector<std::string> &args, std::ostream &, std::ostream &err)
{
    if (args.size() != 2 || args[0].empty() || args[1].empty() || args[0].front() == '-' ||
        args[1].front() == '-') {
        err << "usage: tessarin-cli zip FILE OUT.zip\n";
        return cliUsageError;
    }
    const std::string path = AbsoluteFromHere(args[0]);
    std::string error;
    const auto script = ReadCliScript(path, error);
    if (!script) {
        err << "tessarin-cli: zip: " << error << '\n';
        return cliFileError;
    }
    const TZipPackage package = TZipPackage::FromText(script->Lines, path);
    bool logged = false;
    TZipPackProgress progress;
    progress.Log = [&](const std::string &line) {
        err << line << '\n';
        logged = true;
    };
    const bool written = package.Pack(AbsoluteFromHere(args[1]), progress);
    return written && !logged ? cliOk : cliFileError;
}

constexpr TCliCommand kCommands[] = {
    {"zip", "FILE OUT.zip", Zip},
};

} // namespace

std::span<const TCliCommand> ZipCommands()
{
    return kCommands;
}
