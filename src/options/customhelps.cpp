/*
 * Reads and writes the Help menu's external entries as list-file lines in the setting folder, with
 * Name, Path and Kind as tab fields. Parsing keeps every line it is given, so a short or empty
 * line still yields an entry with empty fields and Kind 0. Formatting writes Kind back in decimal.
 */
#include "customhelps.h"

#include <charconv>

#include "settingfolder.h"
#include "tabfieldlist.h"

namespace {

int ParseKind(const std::string &text)
{
    int kind = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), kind);
    // Kind is 0 unless the whole field is a decimal int: "2" gives 2, while "2x", "" or an
    // out-of-range number give 0.
    return error == std::errc() && end == text.data() + text.size() ? kind : 0;
}

} // namespace

std::string UserHelpFile(const std::string &settingFolder) { return SettingFilePath(settingFolder, "UserHelp.ini"); }

std::vector<TCustomHelp> ParseUserHelps(const std::vector<std::string> &lines)
{
    std::vector<TCustomHelp> helps;
    for (const std::string &line : lines) {
        const std::vector<std::string> fields = SplitTabFields(line);
        TCustomHelp help;
        if (fields.size() > 0)
            help.Name = fields[0];
        if (fields.size() > 1)
            help.Path = fields[1];
        if (fields.size() > 2)
            help.Kind = ParseKind(fields[2]);
        helps.push_back(std::move(help));
    }
    return helps;
}

std::vector<std::string> FormatUserHelps(const std::vector<TCustomHelp> &helps)
{
    std::vector<std::string> lines;
    for (const TCustomHelp &help : helps)
        lines.push_back(JoinTabFields({help.Name, help.Path, std::to_string(help.Kind)}));
    return lines;
}

std::vector<TCustomHelp> ReadUserHelps(const std::string &path) { return ParseUserHelps(ReadListFileLines(path)); }

TAtomicWriteResult WriteUserHelps(const std::string &path, const std::vector<TCustomHelp> &helps)
{
    return WriteListFileLines(path, FormatUserHelps(helps));
}
