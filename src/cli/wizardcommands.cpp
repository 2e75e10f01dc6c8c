#include <ostream>
#include <string>
#include <vector>

#include "appsettings.h"
#include "clicommand.h"
#include "clifiles.h"
#include "loadsettings.h"
#include "utf8.h"
#include "wizardverb.h"

// tessarin-cli wizard: runs one generator of the wizards as the dialog's OK would and writes
// FILE back in place.

namespace {

constexpr const char *kUsage =
    "FILE KIND ...  (KIND: vb DIR | vc DIR | ocx PATH... | bde [--no-minireg] [--minireg P] [--bdeinst P]"
    " [--addalias P] [--alias A] [--datadir D] [--driver N] | script PAGE [--link TEXT | --link-item N]"
    " [--name TEXT] [--place K] [--all-users] [--no-confirm] | issi FEATURE [--path TEXT] [SYMBOL[=VALUE]...])";

struct TWizardKind
{
    const char *Name;
    int (*Run)(const std::vector<std::string> &args, const TWizardVerbInput &input, std::ostream &err);
};

constexpr TWizardKind kKinds[] = {
    {"issi", RunIssiKind},
};

int Wizard(const std::vector<std::string> &args, std::ostream &, std::ostream &err)
{
    if (args.size() < 2) {
        err << "usage: tessarin-cli wizard " << kUsage << '\n';
        return cliUsageError;
    }
    const TWizardKind *kind = nullptr;
    for (const auto &k : kKinds)
        if (args[1] == k.Name)
            kind = &k;
    if (!kind) {
        err << "tessarin-cli: wizard: unknown kind '" << args[1] << "'\n"
            << "usage: tessarin-cli wizard " << kUsage << '\n';
        return cliUsageError;
    }

    const std::string &path = args[0];
    std::string error;
    auto script = ReadCliScript(path, error);
    if (!script) {
        err << "tessarin-cli: " << error << '\n';
        return cliFileError;
    }
    // New sections go where the user's editor options put them.
    TAppSettings settings;
    for (const auto &warning : LoadSettings(settings))
        err << "tessarin-cli: " << warning << '\n';

    const TWizardVerbInput input{script->Lines, path, script->Encoding, settings.NewSecCode};
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    if (const int result = kind->Run(rest, input, err); result != cliOk)
        return result;
    if (!WriteCliScript(path, *script, error)) {
        err << "tessarin-cli: " << error << '\n';
        return cliFileError;
    }
    return cliOk;
}

constexpr TCliCommand kCommands[] = {
    {"wizard", kUsage, Wizard},
};

} // namespace

std::optional<std::string> WizardValueProblem(const std::string &value, TDocumentEncoding encoding)
{
    if (value.find_first_of("\r\n") != std::string::npos)
        return "must be one line";
    if (!utf8::IsValid(value) || !EncodingHolds(encoding, value))
        return std::string("cannot be written in the file's encoding (") + DocumentEncodingName(encoding) + ")";
    return std::nullopt;
}

std::span<const TCliCommand> WizardCommands()
{
    return kCommands;
}
