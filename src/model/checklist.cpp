/*
 * Turns the items of one parsed script section into check-list entries. The entries are appended
 * to the caller's list, which is not cleared first. Ordinary sections caption each entry with the
 * item's Description, and languages with the item's name.
 */
#include "checklist.h"

#include "itemparser.h"
#include "scriptstrings.h"

void FillCheckItemsFromSection(std::string_view header, std::string_view text, std::vector<TCheckListEntry> &list)
{
    TItemList items;
    ParseSectionItems(text, header, items);
    for (const auto &item : items) {
        TCheckListEntry entry;
        for (const auto &token : item->Tokens) {
            if (SameName(token.Name, "name"))
                entry.Item.Name = Unquote(token.Value);
            else if (SameName(token.Name, "Description"))
                entry.Item.Description = Unquote(token.Value);
        }
        // An item without a Description token gets an empty caption. A later name or Description
        // token of the same item overwrites an earlier one.
        entry.Caption = entry.Item.Description;
        list.push_back(std::move(entry));
    }
}

void FillLanguageItems(std::string_view text, std::vector<TCheckListEntry> &list)
{
    TItemList items;
    ParseSectionItems(text, "[Languages]", items);
    for (const auto &item : items) {
        // One entry per name token: an item with two name tokens gives two entries, and one with
        // none gives nothing.
        for (const auto &token : item->Tokens) {
            if (!SameName(token.Name, "name"))
                continue;
            TCheckListEntry entry;
            entry.Item.Name = Unquote(token.Value);
            entry.Caption = entry.Item.Name;
            list.push_back(std::move(entry));
        }
    }
}
