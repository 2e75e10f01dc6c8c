/*
 * Implements the "search" command. It turns the flags into a search request and, only when
 * --synonym or --migemo is given, loads the user settings to pick up synonyms and to expand the
 * pattern through Migemo. It then reads the file's bytes, copies the request into a grep record
 * and runs the grep engine with a local sink that prints each hit. The exit code is cliOk when at
 * least one hit was printed and searchNothing when none was. Bad arguments, an unavailable Migemo,
 * an unreadable file and a regex error all give cliUsageError.
 */
#include <ostream>

#include "appsettings.h"
#include "clicommand.h"
#include "filebytes.h"
#include "grepengine.h"
#include "loadsettings.h"
#include "settingfolder.h"
#include "textsearcher.h"
#include "zqmigemo.h"

namespace {

// Exit code for a search that ran without error but printed no hit.
constexpr int searchNothing = 1;

const char *const SearchUsage = "FILE PATTERN [--regex] [--migemo] [--ignore-case] [--word] [--fuzzy] [--synonym]";

// Every match of PATTERN in FILE, read as grep reads it and with its lines joined by CR LF: one
// line per match with the line index, the start and end offsets and the line's text.
int RunSearch(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    std::vector<std::string> operands;
    TSearchRequest request;
    bool migemo = false;
    bool unknownOption = false;
    // Flags may sit anywhere among the operands. A token counts as an unknown option only when it
    // is longer than "--", so a bare "--" or "-x" becomes an operand: "a.txt foo --word" gives
    // operands {a.txt, foo}.
    for (const std::string &arg : args) {
        if (arg == "--regex")
            request.Regex = true;
        else if (arg == "--migemo")
            migemo = true;
        else if (arg == "--ignore-case")
            request.MatchCase = false;
        else if (arg == "--word")
            request.Word = true;
        else if (arg == "--fuzzy")
            request.Fuzzy = true;
        else if (arg == "--synonym")
            request.Synonym = true;
        else if (arg.size() > 2 && arg.starts_with("--"))
            unknownOption = true;
        else
            operands.push_back(arg);
    }
    // One unknown option rejects the whole command even when FILE and PATTERN are present, and an
    // empty PATTERN is refused too.
    if (unknownOption || operands.size() != 2 || operands[1].empty()) {
        err << "usage: tessarin-cli search " << SearchUsage << '\n';
        return cliUsageError;
    }
    const std::string &path = operands[0];
    request.Pattern = operands[1];

    if (request.Synonym || migemo) {
        TAppSettings settings;
        // Settings warnings are reported but do not stop the search.
        for (const auto &warning : LoadSettings(settings, SettingFolder()))
            err << "tessarin-cli: " << warning << '\n';
        // Without a synonym list in the settings, the request keeps its own default list.
        if (settings.Synonyms)
            request.Synonyms = *settings.Synonyms;
        if (migemo) {
            const TZQCMigemo engine(settings.MigemoDir);
            // An engine that is not ready and a query that yields empty text are both treated as
            // Migemo being unavailable.
            const std::string expansion = engine.IsReady() ? engine.Query(request.Pattern) : std::string();
            if (expansion.empty()) {
                err << "tessarin-cli: Migemo is not available"
                    << (settings.MigemoDir.empty() ? std::string() : " in " + settings.MigemoDir) << '\n';
                return cliUsageError;
            }
            request.Pattern = expansion;
            // The Migemo expansion is a regular expression, so regex matching is forced on even
            // without --regex.
            request.Regex = true;
        }
    }

    int code = 0;
    const auto bytes = ReadFileBytes(path, &code);
    if (!bytes) {
        err << "tessarin-cli: cannot read " << path << ": " << ReadErrorText(code) << '\n';
        return cliUsageError;
    }
    // The grep worker's search of one file: decoded from any encoding, lines joined by CR LF.
    // Bytes that decode as no text are searched as they are.
    TGrepRecord record;
    record.FindText = request.Pattern;
    record.MatchCase = request.MatchCase;
    record.Word = request.Word;
    record.RegEx = request.Regex;
    record.Synonym = request.Synonym;
    record.FuzzyChar = request.Fuzzy;
    record.Synonyms = request.Synonyms;
    record.SkipBinary = false;
    record.ConvertText = true;

    // Prints each hit as tab-separated line index, start, end and line text. Any remembers whether
    // anything was printed, which decides the exit code.
    class TPrinter : public TGrepSink {
    public:
        explicit TPrinter(std::ostream &out) : Out(out) {}
        void Hit(const TGrepHit &hit) override
        {
            Out << hit.Line << '\t' << hit.Start << '\t' << hit.End << '\t' << hit.LineText << '\n';
            Any = true;
        }
        std::ostream &Out;
        bool Any = false;
    } printer(out);
    // Only a TRegexError is caught here, which covers a pattern the engine rejects while building
    // or searching; it is reported as a usage error.
    try {
        const TGrepEngine engine(record);
        engine.SearchBytes(path, *bytes, printer);
    } catch (const TRegexError &error) {
        err << "tessarin-cli: " << error.what() << '\n';
        return cliUsageError;
    }
    return printer.Any ? cliOk : searchNothing;
}

const TCliCommand Commands[] = {
    {"search", SearchUsage, RunSearch},
};

} // namespace

std::span<const TCliCommand> SearchCommands()
{
    return Commands;
}
