/*
 * Adds the grep verb. RunGrep reads options into a TGrepRecord, fills in synonyms and a Migemo
 * expansion from the settings when asked, checks that the folder opens, and then runs a
 * TGrepEngine whose hits go to TGrepPrinter. The exit status follows grep: cliOk when some line
 * was printed, grepNothing when none was, and cliUsageError for bad arguments, a bad pattern, a
 * folder that does not open, or any file left unreadable.
 */
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <ostream>

#include "appsettings.h"
#include "clicommand.h"
#include "filebytes.h"
#include "grepengine.h"
#include "loadsettings.h"
#include "settingfolder.h"
#include "zqmigemo.h"

namespace {

// Exit code when the search ran but printed no line, which is the status grep itself uses.
constexpr int grepNothing = 1;

const char *const GrepUsage = "PATTERN DIR [--mask MASKS] [--regex] [--ignore-case] [--word] [--fuzzy] [--synonym] "
                              "[--migemo] [--no-subdirs] [--binary] [--no-convert]";

// One output line per matching line, as grep -rn prints them: PATH:LINE:TEXT.
class TGrepPrinter : public TGrepSink {
public:
    TGrepPrinter(std::ostream &out, std::ostream &err) : Out(out), Err(err) {}

    void Hit(const TGrepHit &hit) override
    {
        // A line with several hits prints once. Only the last printed path and line are compared,
        // so a repeat is dropped only when it comes straight after.
        if (hit.Path == LastPath && hit.Line == LastLine)
            return;
        LastPath.assign(hit.Path);
        LastLine = hit.Line;
        // Line is zero-based, so the first line of a file prints as 1.
        Out << hit.Path << ':' << hit.Line + 1 << ':' << hit.LineText << '\n';
        Printed = true;
    }

    void Unreadable(std::string_view path, int error) override
    {
        Err << "tessarin-cli: " << path << ": " << ReadErrorText(error) << '\n';
    }

    bool Printed = false;

private:
    std::ostream &Out;
    std::ostream &Err;
    std::string LastPath;
    // Starts at -1 so that the first hit is not taken for a repeat.
    int LastLine = -1;
};

// The grep dialog's search over a folder tree, for release scripts. PATTERN is plain text and
// letter case counts unless asked otherwise, as in grep; the other defaults are the dialog's.
int RunGrep(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    auto usage = [&] {
        err << "usage: tessarin-cli grep " << GrepUsage << '\n';
        return cliUsageError;
    };
    TGrepRecord record;
    record.RegEx = false;
    record.MatchCase = true;
    record.Masks = "*";
    bool migemo = false;
    std::vector<std::string> operands;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // --mask takes the next argument; with none left it is a usage error.
        if (arg == "--mask") {
            if (++i == args.size())
                return usage();
            record.Masks = args[i];
        } else if (arg == "--regex") {
            record.RegEx = true;
        } else if (arg == "--ignore-case") {
            record.MatchCase = false;
        } else if (arg == "--word") {
            record.Word = true;
        } else if (arg == "--fuzzy") {
            record.FuzzyChar = true;
        } else if (arg == "--synonym") {
            record.Synonym = true;
        } else if (arg == "--migemo") {
            migemo = true;
        } else if (arg == "--no-subdirs") {
            record.SubFolders = false;
        } else if (arg == "--binary") {
            record.SkipBinary = false;
        } else if (arg == "--no-convert") {
            record.ConvertText = false;
        } else if (arg.size() > 2 && arg.starts_with("--")) {
            return usage();
        } else {
            operands.push_back(arg);
        }
    }
    // Exactly two operands, PATTERN and DIR, and both must be non-empty.
    if (operands.size() != 2 || operands[0].empty() || operands[1].empty())
        return usage();
    record.FindText = operands[0];
    record.Folder = operands[1];

    // Settings are loaded only when synonyms or Migemo need them. Load warnings are printed but do
    // not stop the search.
    if (record.Synonym || migemo) {
        TAppSettings settings;
        for (const auto &warning : LoadSettings(settings, SettingFolder()))
            err << "tessarin-cli: " << warning << '\n';
        if (settings.Synonyms)
            record.Synonyms = *settings.Synonyms;
        if (migemo) {
            const TZQCMigemo engine(settings.MigemoDir);
            // The expansion replaces the pattern and is searched as a regular expression. An empty
            // result, whether the engine is not ready or the query gives nothing, ends with a
            // usage error.
            const std::string expansion = engine.IsReady() ? engine.Query(record.FindText) : std::string();
            if (expansion.empty()) {
                err << "tessarin-cli: Migemo is not available"
                    << (settings.MigemoDir.empty() ? std::string() : " in " + settings.MigemoDir) << '\n';
                return cliUsageError;
            }
            record.FindText = expansion;
            record.RegEx = true;
        }
    }

    // The folder is opened once up front, so a missing or unreadable DIR is reported with its
    // errno text rather than running as an empty search.
    if (DIR *dir = ::opendir(record.Folder.c_str())) {
        ::closedir(dir);
    } else {
        err << "tessarin-cli: " << record.Folder << ": " << std::strerror(errno) << '\n';
        return cliUsageError;
    }

    // optional lets the engine be built inside the try, because its constructor can throw
    // TRegexError for a bad pattern, and still be used after it.
    std::optional<TGrepEngine> engine;
    try {
        engine.emplace(record);
    } catch (const TRegexError &error) {
        err << "tessarin-cli: " << error.what() << '\n';
        return cliUsageError;
    }
    TGrepPrinter printer(out, err);
    TGrepSummary summary;
    try {
        summary = engine->Run(printer);
    } catch (const TRegexError &error) {
        err << "tessarin-cli: " << error.what() << '\n';
        return cliUsageError;
    }
    out.flush();
    // An unreadable file fails the whole run even when lines were printed.
    if (summary.Unreadable > 0)
        return cliUsageError;
    return printer.Printed ? cliOk : grepNothing;
}

const TCliCommand Commands[] = {
    {"grep", GrepUsage, RunGrep},
};

} // namespace

std::span<const TCliCommand> GrepCommands()
{
    return Commands;
}
