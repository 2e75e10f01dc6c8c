/*
 * Parses the document's [Files] and [Dirs] entries into one list and looks up their parameters by
 * name for the zip tool.
 */
#include "zipentries.h"

#include <algorithm>

#include "itemparser.h"
#include "linelist.h"
#include "scriptstrings.h"

TZipEntries ReadZipEntries(const TLineList &text)
{
    TZipEntries entries;
    const std::string whole = text.Text();
    ParseSectionItems(whole, "[Files]", entries.Items);
    // Counted between the two parses, so IsDirsEntry can split the list; [Dirs] items are only
    // appended after this point.
    entries.FileCount = entries.Items.size();
    ParseSectionItems(whole, "[Dirs]", entries.Items);
    return entries;
}

namespace {

const TInnoSetupItemToken *FindToken(const TInnoSetupItem &item, std::string_view name)
{
    // With a parameter given twice, the first token wins.
    for (const auto &token : item.Tokens)
        if (SameName(token.Name, name))
            return &token;
    return nullptr;
}

} // namespace

std::string ZipEntryValue(const TInnoSetupItem &item, std::string_view name)
{
    const TInnoSetupItemToken *token = FindToken(item, name);
    if (!token)
        return {};
    std::string value = token->Value;
    // Every quote goes, inner ones too: "a ""b"".exe" becomes a b.exe.
    value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
    return TrimBlanks(value);
}

bool ZipEntryHas(const TInnoSetupItem &item, std::string_view name)
{
    return FindToken(item, name) != nullptr;
}
