/*
 * Converts the synonym dictionary between text and word groups: ParseSynonyms splits each line at
 * commas, and FormatSynonyms joins each group with commas and ends it with SettingsLineEnd, so a
 * formatted dictionary parses back into the same groups.
 */
#include "synonyms.h"

#include "settingsfile.h"
#include "textlines.h"

TSynonymGroups ParseSynonyms(std::string_view text)
{
    TSynonymGroups groups;
    for (std::string_view line : SplitLineViews(text)) {
        std::vector<std::string> words;
        while (true) {
            const auto comma = line.find(',');
            // Empty pieces, such as those from doubled or trailing commas, are never kept; "a,,b,"
            // gives the group {"a", "b"}, and a line of only commas gives no group at all.
            if (std::string_view word = line.substr(0, comma); !word.empty())
                words.emplace_back(word);
            if (comma == std::string_view::npos)
                break;
            line.remove_prefix(comma + 1);
        }
        if (!words.empty())
            groups.push_back(std::move(words));
    }
    return groups;
}

std::string FormatSynonyms(const TSynonymGroups &groups)
{
    std::string text;
    for (const auto &words : groups) {
        bool first = true;
        for (const auto &word : words) {
            if (!first)
                text += ',';
            first = false;
            for (char c : word)
                text += (c == '\r' || c == '\n') ? ' ' : c;
        }
        text += SettingsLineEnd;
    }
    return text;
}
