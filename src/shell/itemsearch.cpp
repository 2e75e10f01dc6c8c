/*
 * Turns item and message lists into per-entry field lists and matches a search against them.
 * MarkItems gives each entry Keep, Select or Deselect; ApplyItemMarks merges those marks into the
 * current selection; NextMatchingItem walks forward for find next. The fields are views and own no
 * text, so the lists they come from must outlive them.
 */
#include "itemsearch.h"

#include <algorithm>

#include "itemcolumns.h"
#include "scriptstrings.h"

std::vector<std::vector<TItemField>> ItemFields(const TItemList &items)
{
    std::vector<std::vector<TItemField>> entries;
    entries.reserve(items.size());
    for (const auto &item : items) {
        std::vector<TItemField> fields;
        fields.reserve(item->Tokens.size());
        for (const TInnoSetupItemToken &token : item->Tokens)
            fields.push_back({token.Name, token.Value});
        entries.push_back(std::move(fields));
    }
    return entries;
}

std::vector<std::vector<TItemField>> MessageFields(const TDirectiveList &messages)
{
    // Only the first two message columns are used: name, then value.
    const auto columns = MessageColumns();
    std::vector<std::vector<TItemField>> entries;
    entries.reserve(messages.size());
    for (const auto &message : messages)
        entries.push_back({{columns[0], message->Name}, {columns[1], message->Value}});
    return entries;
}

namespace {

bool Searched(const std::vector<std::string> &columns, std::string_view name)
{
    // Column names compare through SameName, not byte for byte.
    return std::any_of(columns.begin(), columns.end(), [name](const std::string &column) { return SameName(column, name); });
}

} // namespace

std::vector<TItemMark> MarkItems(const std::vector<std::vector<TItemField>> &entries,
                                 const std::vector<std::string> &columns,
                                 const std::function<bool(std::string_view)> &matches)
{
    // A field that does not match marks Deselect but the loop goes on, so a later match still
    // turns it to Select. Example: columns {"Name"}, fields Name="a" and Source="b", searching
    // "b": Source is not searched and Name fails, so the entry is Deselect.
    std::vector<TItemMark> marks(entries.size(), TItemMark::Keep);
    for (size_t i = 0; i < entries.size(); ++i) {
        for (const TItemField &field : entries[i]) {
            if (!Searched(columns, field.Column))
                continue;
            if (matches(field.Value)) {
                marks[i] = TItemMark::Select;
                break;
            }
            marks[i] = TItemMark::Deselect;
        }
    }
    return marks;
}

std::vector<int> ApplyItemMarks(const std::vector<int> &selected, const std::vector<TItemMark> &marks)
{
    std::vector<int> result;
    for (int entry : selected) {
        // Entries marked Keep or outside the marks stay; Deselect ones drop out; Select ones are
        // added by the next loop.
        if (entry < 0 || static_cast<size_t>(entry) >= marks.size() || marks[static_cast<size_t>(entry)] == TItemMark::Keep)
            result.push_back(entry);
    }
    for (size_t i = 0; i < marks.size(); ++i) {
        if (marks[i] == TItemMark::Select)
            result.push_back(static_cast<int>(i));
    }
    // Example: selected {1,3} and marks {Select, Deselect, Keep, Keep} give {0,3}; sort and unique
    // remove a Select entry that was already kept.
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

int NextMatchingItem(const std::vector<std::vector<TItemField>> &entries, const std::vector<std::string> &columns,
                     const std::function<bool(std::string_view)> &matches, int after)
{
    // after -1 (or any negative) starts at entry 0; after 2 starts at entry 3.
    for (size_t i = after < 0 ? 0 : static_cast<size_t>(after) + 1; i < entries.size(); ++i) {
        for (const TItemField &field : entries[i])
            if (Searched(columns, field.Column) && matches(field.Value))
                return static_cast<int>(i);
    }
    return -1;
}
