/*
 * Adds the verbs that show or change the script model. Each reads the file through Open and prints
 * what a parser finds, either as tab-separated lines or as one JSON array. set is the only one
 * that writes the file back; format prints the text it would save to out instead.
 */
#include <ostream>

#include <nlohmann/json.hpp>

#include "clicommand.h"
#include "clifiles.h"
#include "codescan.h"
#include "directiveparser.h"
#include "directivewriter.h"
#include "itemparser.h"
#include "itemwriter.h"
#include "sectionedit.h"
#include "sectionrange.h"

namespace {

using json = nlohmann::json;

// Prints UTF-8 as it is; bytes that are not UTF-8 are replaced rather than aborting the dump.
std::string Dump(const json &value)
{
    // An indent of -1 keeps the whole dump on one line.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Checks the argument count and reads the script named first; on failure tells why and sets
// the exit code.
std::optional<TCliScript> Open(const std::vector<std::string> &args, size_t count, const char *usage,
                               std::ostream &err, int &exitCode)
{
    // The count includes FILE; e.g. find needs exactly FILE and HEADER, so 2.
    if (args.size() != count) {
        err << "usage: tessarin-cli " << usage << '\n';
        exitCode = cliUsageError;
        return std::nullopt;
    }
    std::string error;
    auto script = ReadCliScript(args[0], error);
    if (!script) {
        err << "tessarin-cli: " << error << '\n';
        exitCode = cliFileError;
    }
    // On a read failure the optional is empty and exitCode is cliFileError. Every caller returns
    // exitCode whenever the optional is empty.
    return script;
}

int Sections(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    int exitCode = cliOk;
    auto script = Open(args, 1, "sections FILE", err, exitCode);
    if (!script)
        return exitCode;
    TCodeItemList headers;
    ListSectionHeaders(script->Lines, headers);
    for (const auto &header : headers)
        out << header->Line << '\t' << header->Name << '\n';
    return cliOk;
}

int Find(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    int exitCode = cliOk;
    auto script = Open(args, 2, "find FILE HEADER", err, exitCode);
    if (!script)
        return exitCode;
    // Prints the start and end lines as FindSection gives them, even when the section does not
    // exist.
    const auto range = FindSection(script->Lines, SectionHeader(args[1]));
    out << range.startLine << ' ' << range.endLine << '\n';
    return cliOk;
}

int Items(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    int exitCode = cliOk;
    auto script = Open(args, 2, "items FILE HEADER", err, exitCode);
    if (!script)
        return exitCode;
    TItemList items;
    ParseSectionItems(ScriptText(*script), SectionHeader(args[1]), items);
    json array = json::array();
    for (const auto &item : items) {
        json tokens = json::array();
        for (const auto &token : item->Tokens)
            tokens.push_back({token.Name, token.Value});
        array.push_back({{"line", item->Line}, {"lastLine", item->LastLine}, {"lineCount", item->LineCount},
                         {"tokens", std::move(tokens)}});
    }
    out << Dump(array) << '\n';
    return cliOk;
}

int Directives(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    int exitCode = cliOk;
    auto script = Open(args, 2, "directives FILE HEADER", err, exitCode);
    if (!script)
        return exitCode;
    json array = json::array();
    const auto range = FindSection(script->Lines, SectionHeader(args[1]));
    // A missing section prints an empty array, not an error.
    if (range.Exists()) {
        std::string sectionText;
        // The section's lines are joined with CRLF and parsed as text of their own. ShiftItemLines
        // then moves the item lines by startLine, so they count from the start of the whole file.
        for (int i = range.startLine; i <= range.endLine; ++i)
            sectionText += script->Lines.Get(i) + "\r\n";
        TDirectiveList items;
        ParseDirectives(sectionText, items);
        ShiftItemLines(items, range.startLine);
        for (const auto &item : items)
            array.push_back({{"line", item->Line}, {"name", item->Name}, {"value", item->Value}});
    }
    out << Dump(array) << '\n';
    return cliOk;
}

int Routines(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    int exitCode = cliOk;
    auto script = Open(args, 1, "routines FILE", err, exitCode);
    if (!script)
        return exitCode;
    TCodeItemList routines;
    ScanCodeRoutines(ScriptText(*script), routines);
    json array = json::array();
    for (const auto &routine : routines) {
        // IsFunction picks the kind. resultType is printed for procedures too, as the scanner
        // filled it.
        array.push_back({{"line", routine->Line},
                         {"kind", routine->IsFunction ? "function" : "procedure"},
                         {"name", routine->Name},
                         {"params", routine->Params},
                         {"resultType", routine->ResultType}});
    }
    out << Dump(array) << '\n';
    return cliOk;
}

int Targets(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    int exitCode = cliOk;
    auto script = Open(args, 1, "targets FILE", err, exitCode);
    if (!script)
        return exitCode;
    std::vector<std::string> targets;
    ListFilesTargets(ScriptText(*script), targets);
    for (const auto &target : targets)
        out << target << '\n';
    return cliOk;
}

int Set(const std::vector<std::string> &args, std::ostream &, std::ostream &err)
{
    int exitCode = cliOk;
    auto script = Open(args, 4, "set FILE HEADER KEY VALUE", err, exitCode);
    if (!script)
        return exitCode;
    const std::string header = SectionHeader(args[1]);
    const auto &key = args[2];
    const auto &value = args[3];
    auto range = FindSection(script->Lines, header);
    // When the section is missing, an empty VALUE returns cliOk and leaves the file untouched.
    // Otherwise the section is created before the directive is set.
    if (!range.Exists()) {
        if (value.empty())
            return cliOk; // nothing to remove, nothing to write
        CreateSection(header, script->Lines, range.startLine, range.endLine);
    }
    SetDirective(key, value, script->Lines, range.startLine, range.endLine);
    // An empty VALUE still goes through SetDirective, and DeleteEmptySection runs only in that
    // case.
    if (value.empty())
        DeleteEmptySection(header, script->Lines);
    std::string error;
    // The file is written only after all the edits; a write failure gives cliFileError.
    if (!WriteCliScript(args[0], *script, error)) {
        err << "tessarin-cli: " << error << '\n';
        return cliFileError;
    }
    return cliOk;
}

int Format(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    int exitCode = cliOk;
    auto script = Open(args, 2, "format FILE HEADER", err, exitCode);
    if (!script)
        return exitCode;
    TItemList items;
    ParseSectionItems(ScriptText(*script), SectionHeader(args[1]), items);
    // A line that only looks like an entry (no parameters, e.g. a #define with a quoted colon)
    // is kept as it stands instead of being laid out as an empty line.
    for (auto &item : items)
        item->Changed = !item->Tokens.empty();
    // Only items marked Changed are rewritten into script->Lines, so entries with tokens are laid
    // out anew and the rest stay as written.
    WriteChangedItems(items, script->Lines);
    // The text as it would be saved, in the file's own line ends.
    const auto &lines = script->Lines.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        out << lines[i];
        // Every line but the last gets LineEnd, and the last gets one only when the file ended
        // with one; e.g. 3 lines with no final line end print 2 line ends.
        if (i + 1 < lines.size() || script->FinalLineEnd)
            out << script->LineEnd;
    }
    return cliOk;
}

constexpr TCliCommand kCommands[] = {
    {"sections", "FILE", Sections},
    {"find", "FILE HEADER", Find},
    {"items", "FILE HEADER", Items},
    {"directives", "FILE HEADER", Directives},
    {"routines", "FILE", Routines},
    {"targets", "FILE", Targets},
    {"set", "FILE HEADER KEY VALUE", Set},
    {"format", "FILE HEADER", Format},
};

} // namespace

std::span<const TCliCommand> ModelCommands()
{
    return kCommands;
}
