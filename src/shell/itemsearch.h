#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "findoptions.h"
#include "innosetupitem.h"

// One field of an entry that the item search may look at: the column it shows under and
// its text as written.
struct TItemField
{
    std::string_view Column;
    std::string_view Value;
};

// The fields of each entry of a table or tree page: its parameter tokens in order.
std::vector<std::vector<TItemField>> ItemFields(const TItemList &items);
// Of the key/value page: the name under "Section", the value under "Value".
std::vector<std::vector<TItemField>> MessageFields(const TDirectiveList &messages);

enum class TItemMark { Keep, Select, Deselect };

// What the search makes of each entry: selected when one of its fields under a searched
// column (letter case ignored) matches, deselected when it has such fields and none
// matches, kept when it has none. matches may throw; nothing is marked then.
std::vector<TItemMark> MarkItems(const std::vector<std::vector<TItemField>> &entries,
                                 const std::vector<std::string> &columns,
                                 const std::function<bool(std::string_view)> &matches);

// The selection after the search: the selected entries (sorted) with the marks applied.
std::vector<int> ApplyItemMarks(const std::vector<int> &selected, const std::vector<TItemMark> &marks);

// What find next repeats on a list page: the last item search's text, options and columns.
// AllColumns: nothing was left out, so any page's columns are searched, not only the ones
// of the page the search ran on.
struct TItemSearchKey
{
    std::string Pattern;
    TFindOptions Options;
    std::vector<std::string> Columns;
    bool AllColumns = false;
};

// The first entry after `after` (-1: from the first) with a field under a searched column
// that matches; -1 when there is none before the end. matches may throw.
int NextMatchingItem(const std::vector<std::vector<TItemField>> &entries, const std::vector<std::string> &columns,
                     const std::function<bool(std::string_view)> &matches, int after);
