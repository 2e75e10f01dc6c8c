/*
 * Implements "setup". It reads a script file, builds one of three setup pages, loads the page's
 * fields from the script's lines, and then either prints the fields as JSON or applies --set edits
 * and writes the file back. Edits are checked and applied in the order given, and the first bad
 * one returns a usage error before anything is written. The user settings, which supply the yes/no
 * words and where a new section goes, are loaded only on the edit path. When CommitPage reports no
 * change, the file is left untouched and the command still succeeds.
 */
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "clicommand.h"
#include "appsettings.h"
#include "clifiles.h"
#include "colornames.h"
#include "loadsettings.h"
#include "scriptstrings.h"
#include "setupbinding.h"
#include "utf8.h"

namespace {

using ojson = nlohmann::ordered_json;

constexpr const char *kUsage = "FILE [--page setup|langoptions|private] [--set NAME=VALUE ...]";

// Pairs a --page name with the function that builds that page.
struct TPageOption
{
    std::string_view Name;
    TSetupPage (*Make)();
};

// The first entry is the page used when --page is not given.
constexpr TPageOption kPages[] = {
    {"setup", MakeSetupPage},
    {"langoptions", MakeLangOptionsPage},
    {"private", MakePrivatePage},
};

struct TSetupArgs
{
    std::string Path;
    const TPageOption *Page = &kPages[0];
    std::vector<std::string> Sets;
};

// --page and --set each consume the next argument; a repeated --page keeps the last one and --set
// values accumulate. Any other "--" token or a second path is an error. Example: "f.iss --set A=1
// --page private --set B=2" gives Path f.iss, the private page and Sets {A=1, B=2}.
std::optional<TSetupArgs> ParseArgs(const std::vector<std::string> &args, std::ostream &err)
{
    TSetupArgs parsed;
    bool havePath = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--page" || arg == "--set") {
            // An option given as the last argument has no value to take.
            if (i + 1 >= args.size()) {
                err << "tessarin-cli: setup: " << arg << " needs a value\n";
                return std::nullopt;
            }
            const std::string &value = args[++i];
            if (arg == "--set") {
                parsed.Sets.push_back(value);
                continue;
            }
            // Reset to null so that a name matching no entry in kPages can be detected below.
            parsed.Page = nullptr;
            for (const auto &page : kPages) {
                if (page.Name == value)
                    parsed.Page = &page;
            }
            if (!parsed.Page) {
                err << "tessarin-cli: setup: unknown page '" << value << "' (setup, langoptions or private)\n";
                return std::nullopt;
            }
        } else if (arg.starts_with("--") || havePath) {
            err << "tessarin-cli: setup: unexpected argument '" << arg << "'\n";
            return std::nullopt;
        } else {
            parsed.Path = arg;
            havePath = true;
        }
    }
    if (!havePath) {
        err << "usage: tessarin-cli setup " << kUsage << '\n';
        return std::nullopt;
    }
    return parsed;
}

// Builds one JSON key per field in the page's field order, which ordered_json keeps. Text and
// choice fields become strings, yes/no fields become booleans and version pairs become two-element
// arrays. A colour becomes its name, and an unset colour is written as the name of ColourNone.
ojson PageJson(const TSetupPage &page)
{
    ojson object = ojson::object();
    for (int i = 0; i < page.Count(); ++i) {
        const auto &def = page.Def(i);
        const auto &value = page.Value(i);
        const std::string key(def.Name);
        switch (def.Kind) {
        case TFieldKind::Text:
        case TFieldKind::Choice:
            object[key] = value.Text;
            break;
        case TFieldKind::YesNo:
            object[key] = value.Checked;
            break;
        case TFieldKind::VersionPair:
            object[key] = ojson::array({value.Text, value.Text2});
            break;
        case TFieldKind::Colour:
            object[key] = ColourToString(value.Colour.value_or(ColourNone));
            break;
        }
    }
    return object;
}

// Joins the entries with ", ": {"a", "b"} gives "a, b", and no entries give an empty string.
std::string EntryList(std::span<const std::string_view> entries)
{
    std::string list;
    for (const auto entry : entries) {
        if (!list.empty())
            list += ", ";
        list += entry;
    }
    return list;
}

// Changes one field as the user would on the form; a message when the value does not fit.
std::optional<std::string> EditField(TSetupPage &page, int index, const std::string &value)
{
    // Each case either applies the value through the page's Edit method or returns the text that
    // completes "it ..." in Setup's error message.
    const auto &def = page.Def(index);
    switch (def.Kind) {
    case TFieldKind::Text:
        page.EditText(index, value);
        return std::nullopt;
    case TFieldKind::Choice:
        if (!AcceptsChoiceText(def, value))
            return "is one of: " + EntryList(def.Entries);
        page.EditText(index, value);
        return std::nullopt;
    case TFieldKind::YesNo:
        // The words are compared with SameName, while the digits 1 and 0 must match exactly.
        if (SameName(value, "yes") || SameName(value, "true") || value == "1")
            page.EditChecked(index, true);
        else if (SameName(value, "no") || SameName(value, "false") || value == "0")
            page.EditChecked(index, false);
        else
            return "is yes or no";
        return std::nullopt;
    case TFieldKind::VersionPair: {
        // An empty value clears both versions.
        if (value.empty()) {
            page.EditVersion(index, "", "");
            return std::nullopt;
        }
        // The split is at the first comma: "9x,NT" gives "9x" and "NT", and "a,b,c" gives "a" and
        // "b,c".
        const auto comma = value.find(',');
        if (comma == std::string::npos)
            return "is two versions separated by a comma (9x,NT)";
        page.EditVersion(index, value.substr(0, comma), value.substr(comma + 1));
        return std::nullopt;
    }
    case TFieldKind::Colour: {
        // An empty value unsets the colour instead of being parsed.
        if (value.empty()) {
            page.EditColour(index, std::nullopt);
            return std::nullopt;
        }
        const auto colour = StringToColour(value);
        if (!colour)
            return "is a colour name (clBlue, clWindow, clNone, ...) or $ and 8 hexadecimal digits";
        page.EditColour(index, colour);
        return std::nullopt;
    }
    }
    // Reached only for a kind outside the cases above.
    return std::nullopt;
}

int Setup(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    const auto parsed = ParseArgs(args, err);
    if (!parsed)
        return cliUsageError;
    std::string error;
    auto script = ReadCliScript(parsed->Path, error);
    if (!script) {
        err << "tessarin-cli: " << error << '\n';
        return cliFileError;
    }
    TSetupPage page = parsed->Page->Make();
    LoadPage(page, script->Lines);
    if (parsed->Sets.empty()) {
        // Invalid UTF-8 in a value is replaced rather than making dump throw.
        out << PageJson(page).dump(2, ' ', false, ojson::error_handler_t::replace) << '\n';
        return cliOk;
    }

    for (const auto &set : parsed->Sets) {
        // The split is at the first '=', so the value may itself contain '=': "A=b=c" sets field A
        // to "b=c".
        const auto equals = set.find('=');
        if (equals == std::string::npos) {
            err << "tessarin-cli: setup: --set takes NAME=VALUE, not '" << set << "'\n";
            return cliUsageError;
        }
        const std::string name = set.substr(0, equals);
        const std::string text = set.substr(equals + 1);
        const int index = page.IndexOf(name);
        if (index < 0) {
            err << "tessarin-cli: setup: unknown field '" << name << "' on the " << parsed->Page->Name
                << " page\n";
            return cliUsageError;
        }
        // Later messages name the field as the page defines it, not as it was typed.
        const std::string_view field = page.Def(index).Name;
        // A value holding a line break is refused because a field is kept on one line of the
        // script.
        if (text.find_first_of("\r\n") != std::string::npos) {
            err << "tessarin-cli: setup: the value of " << field << " must be one line\n";
            return cliUsageError;
        }
        // The value must be valid UTF-8 and also representable in the encoding the script was read
        // with, since the file is written back in that encoding.
        if (!utf8::IsValid(text) || !EncodingHolds(script->Encoding, text)) {
            err << "tessarin-cli: setup: the value of " << field << " cannot be written in the file's encoding ("
                << DocumentEncodingName(script->Encoding) << ")\n";
            return cliUsageError;
        }
        if (const auto problem = EditField(page, index, text)) {
            err << "tessarin-cli: setup: bad value '" << text << "' for " << field << ": it " << *problem << '\n';
            return cliUsageError;
        }
    }

    // Yes/no words and the place of a new section follow the user's editor options.
    TAppSettings settings;
    for (const auto &warning : LoadSettings(settings))
        err << "tessarin-cli: " << warning << '\n';
    // CommitPage returns false when it has nothing to write, and the command then ends without
    // touching the file.
    if (!CommitPage(page, script->Lines, TBoolWords::FromOption(settings.Bool), settings.NewSecCode))
        return cliOk;
    if (!WriteCliScript(parsed->Path, *script, error)) {
        err << "tessarin-cli: " << error << '\n';
        return cliFileError;
    }
    return cliOk;
}

constexpr TCliCommand kCommands[] = {
    {"setup", kUsage, Setup},
};

} // namespace

std::span<const TCliCommand> SetupCommands()
{
    return kCommands;
}
