#pragma once

#include <cstddef>
#include <string>

#include "innosetupitem.h"

class TLineList;

// What the zip package tool packs: the entries of [Files] followed by those of [Dirs], as the
// script model parses them from the document's current text.
struct TZipEntries
{
    TItemList Items;
    size_t FileCount = 0; // Items[0..FileCount) come from [Files], the rest from [Dirs]

    bool IsDirsEntry(size_t index) const { return index >= FileCount; }
};

TZipEntries ReadZipEntries(const TLineList &text);

// A parameter as the tool reads it: the first token of that name (any case), trimmed of blanks
// with every double quote removed; empty when the entry has none.
std::string ZipEntryValue(const TInnoSetupItem &item, std::string_view name);
// True when the entry has a parameter of that name at all.
bool ZipEntryHas(const TInnoSetupItem &item, std::string_view name);
