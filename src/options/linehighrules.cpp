/*
 * Converts the text of LineHigh.ini to highlight rules and back. FormatLineHighRules ends every
 * field with a tab, and ParseLineHighRules reads the first three fields of each line and ignores
 * the rest.
 */
#include "linehighrules.h"

#include "settingsfile.h"
#include "textlines.h"

namespace {

TColor ParseColourField(std::string_view field)
{
    // Fields are cut at tabs, so no tab can remain at the end and only blanks are trimmed there.
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
        field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ')
        field.remove_suffix(1);
    return ParseIniInteger(field).value_or(clNone);
}

} // namespace

std::vector<TLineHigiItem> ParseLineHighRules(std::string_view text)
{
    std::vector<TLineHigiItem> rules;
    for (std::string_view line : SplitLineViews(text)) {
        std::string_view fields[3];
        // Each pass takes the text up to the next tab. Once no tab is left, the remaining fields
        // are empty, so "foo\t255" gives FgColor 255 and BgColor clNone.
        for (auto &field : fields) {
            const auto tab = line.find('\t');
            field = line.substr(0, tab);
            line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        }
        if (fields[0].empty())
            continue;
        rules.push_back({std::string(fields[0]), ParseColourField(fields[1]), ParseColourField(fields[2])});
    }
    return rules;
}

std::string FormatLineHighRules(const std::vector<TLineHigiItem> &rules)
{
    std::string text;
    for (const auto &rule : rules) {
        for (char c : rule.Pattern)
            text += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
        text += '\t';
        text += FormatIniInteger(rule.FgColor);
        text += '\t';
        text += FormatIniInteger(rule.BgColor);
        text += '\t';
        text += SettingsLineEnd;
    }
    return text;
}
