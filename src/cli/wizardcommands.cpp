/*
 * Implements "wizard FILE KIND ...". Wizard looks KIND up in kKinds before reading FILE, loads the
 * user settings for new-section placement, and passes the remaining arguments to that kind's
 * runner together with the script's lines. A runner reports problems by throwing TUsage, which
 * gives cliUsageError plus the usage line, or TFileProblem, which gives cliFileError. FILE is
 * written back only when the runner returns cliOk without throwing.
 */
#include <charconv>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "appsettings.h"
#include "bdewizard.h"
#include "clicommand.h"
#include "clifiles.h"
#include "linelist.h"
#include "loadsettings.h"
#include "ocxwizard.h"
#include "runtimewizard.h"
#include "scriptwizard.h"
#include "utf8.h"
#include "wizardverb.h"

// tessarin-cli wizard: runs one generator of the wizards as the dialog's OK would and writes
// FILE back in place.

namespace {

// The KIND descriptions list the arguments each runner below accepts.
constexpr const char *kUsage =
    "FILE KIND ...  (KIND: vb DIR | vc DIR | ocx PATH... | bde [--no-minireg] [--minireg P] [--bdeinst P]"
    " [--addalias P] [--alias A] [--datadir D] [--driver N] | script PAGE [--link TEXT | --link-item N]"
    " [--name TEXT] [--place K] [--all-users] [--no-confirm] | issi FEATURE [--path TEXT] [SYMBOL[=VALUE]...])";

// A usage problem: the message goes to standard error with the usage line, exit 2.
struct TUsage
{
    std::string Message;
};

// A file problem: the message goes to standard error, exit 1.
struct TFileProblem
{
    std::string Message;
};

// Makes the path absolute and normalised, for example "dir/../f.ocx" becomes an absolute path
// ending in "f.ocx". If making it absolute fails, the given path is only normalised.
std::string Native(const std::string &path)
{
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

// Pairs the user's new-section setting with the script's own normalised path.
TWizardTarget TargetOf(const TWizardVerbInput &input)
{
    return {input.NewSecCode, Native(input.ScriptPath)};
}

// A whole number in first..last, or a usage problem naming what it counts.
int NumberArg(const std::string &text, int first, int last, const char *what)
{
    // from_chars must consume the whole text, so "3x", " 3" and "+3" are refused while "07" gives
    // 7. NumberArg("7", 1, 6, "the page") throws "the page must be a number from 1 to 6, not '7'".
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < first || value > last)
        throw TUsage{std::string(what) + " must be a number from " + std::to_string(first) + " to " +
                     std::to_string(last) + ", not '" + text + "'"};
    return value;
}

// The value after option args[at] (at moves on to it), checked to fit a line of FILE.
std::string OptionValue(const std::vector<std::string> &args, size_t &at, const TWizardVerbInput &input)
{
    // at is moved onto the value, so the caller's ++at then skips past it.
    const std::string &option = args[at];
    if (at + 1 >= args.size())
        throw TUsage{option + " needs a value"};
    const std::string &value = args[++at];
    if (const auto problem = WizardValueProblem(value, input.Encoding))
        throw TUsage{"the value of " + option + " " + *problem};
    return value;
}

// Takes exactly one folder argument, checks that it exists and runs the runtime wizard for VB or
// VC.
int RunRuntimeKind(TRuntimeKind kind, const std::vector<std::string> &args, const TWizardVerbInput &input)
{
    if (args.size() != 1)
        throw TUsage{"give the runtime folder, one argument"};
    const std::string folder = Native(args[0]);
    std::error_code error;
    // With an error_code, is_directory does not throw, and any error counts as no such folder.
    if (!std::filesystem::is_directory(folder, error))
        throw TFileProblem{"no such folder: " + args[0]};
    if (!RunRuntimeWizard(input.Lines, kind, folder, TargetOf(input))) {
        std::string names;
        // The message lists every file name from the runtime table, joined by ", ".
        for (const auto &row : RuntimeFileTable(kind))
            names += std::string(names.empty() ? "" : ", ") + row.File;
        throw TFileProblem{"the folder " + args[0] + " holds none of the runtime files (" + names + ")"};
    }
    return cliOk;
}

int RunVBKind(const std::vector<std::string> &args, const TWizardVerbInput &input, std::ostream &)
{
    return RunRuntimeKind(TRuntimeKind::VB, args, input);
}

int RunVCKind(const std::vector<std::string> &args, const TWizardVerbInput &input, std::ostream &)
{
    return RunRuntimeKind(TRuntimeKind::VC, args, input);
}

// Each path must be an existing regular file and is made absolute in the given order; the first
// bad one stops the command before the wizard runs.
int RunOCXKind(const std::vector<std::string> &args, const TWizardVerbInput &input, std::ostream &)
{
    if (args.empty())
        throw TUsage{"give one or more files"};
    std::vector<std::string> files;
    for (const auto &arg : args) {
        if (arg.starts_with("--"))
            throw TUsage{"unknown option '" + arg + "'"};
        std::error_code error;
        if (!std::filesystem::is_regular_file(arg, error))
            throw TFileProblem{"no such file: " + arg};
        files.push_back(Native(arg));
    }
    RunOCXWizard(input.Lines, files, TargetOf(input));
    return cliOk;
}

int RunBDEKind(const std::vector<std::string> &args, const TWizardVerbInput &input, std::ostream &)
{
    TBDEWizardInput bde;
    // Each value-taking option maps to the TBDEWizardInput string it sets. A repeated option keeps
    // its last value.
    const std::pair<const char *, std::string TBDEWizardInput::*> options[] = {
        {"--minireg", &TBDEWizardInput::MiniRegPath}, {"--bdeinst", &TBDEWizardInput::BDEInstPath},
        {"--addalias", &TBDEWizardInput::AddAliasPath}, {"--alias", &TBDEWizardInput::AliasName},
        {"--datadir", &TBDEWizardInput::DataDir},     {"--driver", &TBDEWizardInput::DriverName},
    };
    for (size_t at = 0; at < args.size(); ++at) {
        if (args[at] == "--no-minireg") {
            bde.MiniReg = false;
            continue;
        }
        bool known = false;
        for (const auto &[name, field] : options) {
            if (args[at] == name) {
                bde.*field = OptionValue(args, at, input);
                known = true;
                break;
            }
        }
        if (!known)
            throw TUsage{"unknown argument '" + args[at] + "'"};
    }
    // Unlike the runtime and OCX kinds, this wizard receives only the new-section setting and not
    // the script path.
    RunBDEWizard(input.Lines, bde, input.NewSecCode);
    return cliOk;
}

int RunScriptKind(const std::vector<std::string> &args, const TWizardVerbInput &input, std::ostream &)
{
    if (args.empty())
        throw TUsage{"give the page, 1 to 6"};
    TScriptWizInput wiz;
    // The page is the first argument and must lie between 1 and ScriptWizTaskCount.
    wiz.Page = NumberArg(args[0], 1, ScriptWizTaskCount, "the page");
    std::string linkItem;
    bool typedLink = false;
    for (size_t at = 1; at < args.size(); ++at) {
        const std::string &arg = args[at];
        if (arg == "--link") {
            wiz.Link = OptionValue(args, at, input);
            typedLink = true;
        } else if (arg == "--link-item") {
            linkItem = OptionValue(args, at, input);
        } else if (arg == "--name") {
            wiz.Name = OptionValue(args, at, input);
        } else if (arg == "--place") {
            // --place is 1-based on the command line and stored 0-based, so "--place 1" gives 0.
            wiz.Place = NumberArg(OptionValue(args, at, input), 1, ScriptWizPlaceCount, "--place") - 1;
        } else if (arg == "--all-users") {
            wiz.AllUsers = true;
        } else if (arg == "--no-confirm") {
            wiz.Confirm = false;
        } else {
            throw TUsage{"unknown argument '" + arg + "'"};
        }
    }
    // typedLink records that --link was given, so even an empty --link conflicts with --link-item.
    // An empty --link-item value counts as absent.
    if (typedLink && !linkItem.empty())
        throw TUsage{"--link and --link-item exclude each other"};
    if (!linkItem.empty()) {
        // The link list is built from the script's current text for the chosen page. The item
        // number is 1-based: with three links, "--link-item 2" picks links[1].
        const auto links = ScriptWizLinks(input.Lines.Text(), wiz.Page);
        if (links.empty())
            throw TUsage{"--link-item: the link list is empty ([Files] has no entries)"};
        const auto &link = links[NumberArg(linkItem, 1, static_cast<int>(links.size()), "--link-item") - 1];
        wiz.Link = link.Path;
        wiz.LinkComponents = link.Components;
    }
    RunScriptWizard(input.Lines, wiz, input.NewSecCode);
    return cliOk;
}

// One KIND word and the runner that handles its arguments.
struct TWizardKind
{
    const char *Name;
    int (*Run)(const std::vector<std::string> &args, const TWizardVerbInput &input, std::ostream &err);
};

constexpr TWizardKind kKinds[] = {
    {"vb", RunVBKind}, {"vc", RunVCKind},         {"ocx", RunOCXKind},
    {"bde", RunBDEKind}, {"script", RunScriptKind}, {"issi", RunIssiKind},
};

// args[0] is FILE and args[1] is KIND. The kind is checked first, so an unknown kind never reads
// the file.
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

    // The runner reaches the script's lines through input, and the script is written afterwards
    // from *script.
    const TWizardVerbInput input{script->Lines, path, script->Encoding, settings.NewSecCode};
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    try {
        // A runner's non-cliOk result is passed on and the file is not written.
        if (const int result = kind->Run(rest, input, err); result != cliOk)
            return result;
    } catch (const TUsage &usage) {
        err << "tessarin-cli: wizard " << kind->Name << ": " << usage.Message << '\n'
            << "usage: tessarin-cli wizard " << kUsage << '\n';
        return cliUsageError;
    } catch (const TFileProblem &problem) {
        err << "tessarin-cli: wizard " << kind->Name << ": " << problem.Message << '\n';
        return cliFileError;
    }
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

// Checks a value that will be written into a line of the script. The message is phrased to follow
// "the value of NAME". An empty value passes both checks.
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
