#pragma once

#include <string>
#include <string_view>
#include <vector>

// The object behind one entry of a check list of components, tasks, types or languages.
struct TCheckListItem
{
    std::string Name;
    std::string Description;
    int Count = 0; // edited entries that reference Name
};

// One line of a check list: the text shown, its object and its three-state check.
struct TCheckListEntry
{
    std::string Caption;
    TCheckListItem Item;
    int State = 0;
};

void FillCheckItemsFromSection(std::string_view header, std::string_view text, std::vector<TCheckListEntry> &list);
void FillLanguageItems(std::string_view text, std::vector<TCheckListEntry> &list);
