/*
 * Loads a language file and lists the keyed entries of its [Messages] and [CustomMessages]
 * sections in file order, one list each.
 */
#include "defaultmessages.h"

#include <string_view>
#include <unordered_set>

#include "documentfile.h"
#include "inifile.h"

namespace {

std::vector<TDefaultMessage> SectionMessages(const TIniFile &ini, std::string_view name)
{
    std::vector<TDefaultMessage> messages;
    const TIniSection *section = ini.FindSection(name);
    if (!section)
        return messages;
    std::unordered_set<std::string> seen;
    for (const TIniEntry &entry : section->Entries) {
        // Lines without '=' or with an empty key are skipped; duplicates are compared after
        // FoldIniName, so the first spelling and value win.
        if (!entry.HasSeparator || entry.Key.empty())
            continue;
        if (!seen.insert(FoldIniName(entry.Key)).second)
            continue;
        messages.push_back({entry.Key, entry.Value});
    }
    return messages;
}

} // namespace

TDefaultMessages ReadDefaultMessages(const std::string &path)
{
    std::string text;
    if (!LoadDocument(path, text))
        return {};
    // The INI reader drops comment lines, so ";Key=Value" never becomes an identifier.
    const TIniFile ini(text);
    return {SectionMessages(ini, "Messages"), SectionMessages(ini, "CustomMessages")};
}
