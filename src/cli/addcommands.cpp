/*
 * Implements the add verb. It resolves KIND to a section page by the name on its button. It turns
 * the remaining arguments into the values an item dialog would hold, or into IDENTIFIER=TEXT pairs
 * for the message page. All argument checks run before the script is read. After the read,
 * check-list names are matched against the script's own entries and every value is tested against
 * the file's encoding; only then is a line inserted and the file written. Argument problems travel
 * as thrown TUsage values, which Add turns into cliUsageError, while read and write failures give
 * cliFileError.
 */
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "clicommand.h"
#include "appsettings.h"
#include "clifiles.h"
#include "documentfile.h"
#include "itemdialogdata.h"
#include "itemchoices.h"
#include "itemdialogtable.h"
#include "itemline.h"
#include "loadsettings.h"
#include "messageline.h"
#include "scriptstrings.h"
#include "sectionedit.h"
#include "sectionkinds.h"
#include "utf8.h"

// tessarin-cli add: fills a section's item dialog in add mode as a user would, from
// FIELD=VALUE arguments, and presses OK, through the dialogs' own tables and line builder.

namespace {

// Printed by Add when fewer than two arguments come, and registered as the verb's usage in
// kCommands.
constexpr const char *kUsage = "FILE KIND FIELD=VALUE...  (KIND: Types ... UninstallRun, Messages, CustomMessages;"
                               " Messages and CustomMessages take IDENTIFIER=TEXT)";

// A usage error: its message goes to standard error and the verb exits with cliUsageError.
struct TUsage
{
    std::string Message;
};

// The page name of a section button: its caption without the "(&X)" accelerator.
std::string_view ButtonName(std::string_view button)
{
    // A caption "Run(&R)" gives "Run"; a caption without "(&" comes back whole.
    const auto open = button.find("(&");
    return open == std::string_view::npos ? button : button.substr(0, open);
}

// Lists only the kinds Add accepts (those with an item dialog, or the message page), for the error
// shown when KIND matches none.
std::string KindNames()
{
    std::string names;
    for (int kind = 0; kind < SectionKindCount; ++kind) {
        const TSectionKindInfo &info = SectionKindInfo(kind);
        if (info.Page != MessagePageIndex && !ItemDialogFor(info.Header))
            continue;
        if (!names.empty())
            names += ", ";
        names += ButtonName(info.Button);
    }
    return names;
}

// The page a KIND argument names (any case), or nothing.
const TSectionKindInfo *FindKind(std::string_view name)
{
    // Kinds are tried in index order with SameName, so the first page whose button name matches
    // wins.
    for (int kind = 0; kind < SectionKindCount; ++kind)
        if (SameName(ButtonName(SectionKindInfo(kind).Button), name))
            return &SectionKindInfo(kind);
    return nullptr;
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Splits on spaces and tabs and drops empty words: "  a\tb " gives {"a", "b"}, and an empty or
// all-blank value gives no words.
std::vector<std::string> BlankSeparated(std::string_view value)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < value.size()) {
        const size_t start = value.find_first_not_of(" \t", at);
        if (start == std::string_view::npos)
            break;
        // find_first_of returns npos when the last word runs to the end; std::min clamps that to
        // the size so the substring takes the rest.
        const size_t end = std::min(value.find_first_of(" \t", start), value.size());
        words.emplace_back(value.substr(start, end - start));
        at = end;
    }
    return words;
}

std::string Joined(const std::vector<std::string> &names)
{
    std::string text;
    for (const auto &name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// FIELD=VALUE split at its first "=", checked to be one line of text.
std::pair<std::string, std::string> SplitArgument(const std::string &arg, const char *what)
{
    const auto equals = arg.find('=');
    // An "=" in front means an empty name and is refused, but an empty value is allowed: "Name="
    // splits into {"Name", ""}.
    if (equals == std::string::npos || equals == 0)
        throw TUsage{"'" + arg + "' is not " + what};
    std::pair<std::string, std::string> split{arg.substr(0, equals), arg.substr(equals + 1)};
    // The line-break and UTF-8 checks cover the whole argument, the name included, although the
    // message names only the field.
    if (HasLineBreak(arg))
        throw TUsage{"the value of " + split.first + " must be one line"};
    if (!utf8::IsValid(arg))
        throw TUsage{"the value of " + split.first + " is not UTF-8 text"};
    return split;
}

// What the arguments give a list dialog: its text fields, its checked boxes, and the names
// asked of its check lists (matched against the script once it is read).
struct TDialogInput
{
    TNewLineValues Values;
    std::vector<std::pair<const TCheckListData *, std::vector<std::string>>> Lists;
};

// Gives the dialog's NewLineOrder names in that order, with repeats of any case dropped; it is
// used only to list the fields in an error message.
std::vector<std::string> FieldNames(const TItemDialogData &data)
{
    std::vector<std::string> names;
    auto add = [&names](const char *param) {
        if (std::none_of(names.begin(), names.end(), [&](const std::string &n) { return SameName(n, param); }))
            names.emplace_back(param);
    };
    for (const char *param : data.NewLineOrder)
        add(param);
    return names;
}

// Each name is tried against the text fields first, then the check lists, then the flag boxes, and
// the first group that has it takes it. A name repeated in any case is refused.
TDialogInput ParseFields(const TItemDialogData &data, std::string_view kind, const std::vector<std::string> &args)
{
    TDialogInput input;
    std::vector<std::string> seen;
    for (const std::string &arg : args) {
        // Plain names, not a structured binding: the lambdas below capture them.
        const auto split = SplitArgument(arg, "FIELD=VALUE");
        const std::string &name = split.first;
        const std::string &value = split.second;
        if (std::any_of(seen.begin(), seen.end(), [&](const std::string &s) { return SameName(s, name); }))
            throw TUsage{name + " is given twice"};
        seen.push_back(name);

        const auto field = std::find_if(data.Fields.begin(), data.Fields.end(),
                                        [&](const TFieldData &f) { return SameName(f.Param, name); });
        if (field != data.Fields.end()) {
            // The dialog's spelling of the parameter is stored, not the user's.
            input.Values.Texts.emplace_back(field->Param, value);
            continue;
        }
        const auto list = std::find_if(data.CheckLists.begin(), data.CheckLists.end(),
                                       [&](const TCheckListData &l) { return SameName(l.Param, name); });
        if (list != data.CheckLists.end()) {
            // These names are only split here; CheckNames checks them once the script's entries
            // are known.
            input.Lists.emplace_back(&*list, BlankSeparated(value));
            continue;
        }
        // Several flags may share one Param, each offering its own Word; the words of all flags
        // with this name are the boxes it offers.
        std::vector<std::string> offered;
        for (const TFlagData &flag : data.Flags)
            if (SameName(flag.Param, name))
                offered.emplace_back(flag.Word);
        if (offered.empty())
            throw TUsage{"the " + std::string(kind) + " dialog has no field " + name + " (its fields: "
                         + Joined(FieldNames(data)) + ")"};
        // This search cannot fail, because offered is non-empty only when some flag carries this
        // Param.
        const auto param = std::find_if(data.Flags.begin(), data.Flags.end(),
                                        [&](const TFlagData &f) { return SameName(f.Param, name); });
        std::vector<std::string> words;
        for (const std::string &word : BlankSeparated(value)) {
            const auto box = std::find_if(offered.begin(), offered.end(),
                                          [&](const std::string &o) { return SameName(o, word); });
            // Words match in any case and are stored in the dialog's spelling; a blank value
            // leaves an empty word list for the parameter.
            if (box == offered.end())
                throw TUsage{"the " + std::string(kind) + " dialog offers no " + param->Param + " box '" + word
                             + "' (its boxes: " + Joined(offered) + ")"};
            words.push_back(*box);
        }
        input.Values.Words.emplace_back(param->Param, std::move(words));
    }
    // The add rule is checked on everything collected, and the error lists RequiredToAdd as the
    // dialog defines it.
    if (!MeetsAddRule(data, input.Values)) {
        std::vector<std::string> required(data.RequiredToAdd.begin(), data.RequiredToAdd.end());
        throw TUsage{"the " + std::string(kind) + " dialog needs " + Joined(required) + " filled to add an entry"};
    }
    return input;
}

// The check lists' names as the dialog writes them: entries of the script, in the list's
// order and spelling.
void CheckNames(TDialogInput &input, std::string_view text)
{
    // With no check list named, the script's choices are not parsed at all.
    if (input.Lists.empty())
        return;
    TItemChoices choices;
    FillItemChoices(text, choices);
    for (const auto &[list, asked] : input.Lists) {
        // The entries are those FillItemChoices found in the script for this list's Source.
        const std::vector<TCheckListEntry> &entries = CheckListChoices(choices, list->Source);
        for (const std::string &name : asked)
            if (std::none_of(entries.begin(), entries.end(),
                             [&](const TCheckListEntry &e) { return SameName(e.Item.Name, name); }))
                throw TUsage{"'" + name + "' is not an entry of the script's " + list->Param + " list"};
        // Names are written in the script's order, and a name the script holds twice is written
        // once. Asking "b a" of entries a, b gives {"a", "b"}.
        std::vector<std::string> names;
        for (const TCheckListEntry &entry : entries) {
            const bool wanted = std::any_of(asked.begin(), asked.end(),
                                            [&](const std::string &a) { return SameName(a, entry.Item.Name); });
            const bool written = std::any_of(names.begin(), names.end(),
                                             [&](const std::string &n) { return SameName(n, entry.Item.Name); });
            if (wanted && !written)
                names.push_back(entry.Item.Name);
        }
        input.Values.Names.emplace_back(list->Param, std::move(names));
    }
}

// Each argument becomes one message and at least one is required; unlike ParseFields, a repeated
// identifier is not refused here.
std::vector<std::pair<std::string, std::string>> ParseMessages(const std::vector<std::string> &args)
{
    std::vector<std::pair<std::string, std::string>> messages;
    for (const std::string &arg : args) {
        auto message = SplitArgument(arg, "IDENTIFIER=TEXT");
        if (!MessageMeetsAddRule(message.first, message.second))
            throw TUsage{"the message dialog needs an identifier and a text: '" + arg + "'"};
        messages.push_back(std::move(message));
    }
    if (messages.empty())
        throw TUsage{"no IDENTIFIER=TEXT to add"};
    return messages;
}

int Add(const std::vector<std::string> &args, std::ostream &, std::ostream &err)
{
    if (args.size() < 2) {
        err << "usage: tessarin-cli add " << kUsage << '\n';
        return cliUsageError;
    }
    const std::string &path = args[0];
    // Only the arguments after FILE and KIND are fields or messages.
    const std::vector<std::string> fields(args.begin() + 2, args.end());
    const TSectionKindInfo *kind = FindKind(args[1]);
    // A kind with no dialog passes only when it is the message page, so kind is non-null at every
    // use below.
    const TItemDialogData *dialog = kind ? ItemDialogFor(kind->Header) : nullptr;
    const bool messages = kind && kind->Page == MessagePageIndex;
    if (!dialog && !messages) {
        err << "tessarin-cli: add: no item dialog for '" << args[1] << "' (one of: " << KindNames() << ")\n";
        return cliUsageError;
    }
    const std::string kindName(ButtonName(kind->Button));

    try {
        std::optional<TDialogInput> input;
        std::vector<std::pair<std::string, std::string>> messageLines;
        // Parsing comes before the file is read, so a usage error leaves the file unread and
        // unchanged.
        if (messages)
            messageLines = ParseMessages(fields);
        else
            input = ParseFields(*dialog, kindName, fields);

        std::string error;
        auto script = ReadCliScript(path, error);
        if (!script) {
            err << "tessarin-cli: " << error << '\n';
            return cliFileError;
        }
        // Check-list names can only be matched against the script's text, so this step waits for
        // the read.
        if (input)
            CheckNames(*input, ScriptText(*script));
        auto holds = [&](const std::string &name, const std::string &value) {
            if (!EncodingHolds(script->Encoding, value))
                throw TUsage{"the value of " + name + " cannot be written in the file's encoding ("
                             + DocumentEncodingName(script->Encoding) + ")"};
        };
        if (input)
            for (const auto &[param, text] : input->Values.Texts)
                holds(param, text);
        for (const auto &[identifier, text] : messageLines)
            holds(identifier, identifier + text);

        // A missing section goes where the user's editor options put it.
        TAppSettings settings;
        // Settings warnings are reported but do not stop the command.
        for (const auto &warning : LoadSettings(settings))
            err << "tessarin-cli: " << warning << '\n';
        const std::string header(kind->Header);
        if (input)
            InsertEntryLine(script->Lines, header, BuildNewLine(*dialog, input->Values), settings.NewSecCode);
        for (const auto &[identifier, text] : messageLines)
            InsertMessageLine(script->Lines, header, identifier, text, settings.NewSecCode);

        // Nothing reaches the file before this point; every check above runs first.
        if (!WriteCliScript(path, *script, error)) {
            err << "tessarin-cli: " << error << '\n';
            return cliFileError;
        }
    } catch (const TUsage &usage) {
        err << "tessarin-cli: add: " << usage.Message << '\n';
        return cliUsageError;
    }
    return cliOk;
}

constexpr TCliCommand kCommands[] = {
    {"add", kUsage, Add},
};

} // namespace

std::span<const TCliCommand> AddCommands()
{
    return kCommands;
}
