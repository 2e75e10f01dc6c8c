/*
 * Fills the item dialogs' choice lists from a script's text. Languages and the Components, Tasks
 * and Types check lists come from their sections. Routines scanned from [Code] are offered as
 * "Name()", followed by Boolean support functions, each name only once. CheckListChoices then
 * picks the list a check-list source names.
 */
#include "itemchoices.h"

#include <algorithm>

#include "codescan.h"
#include "scriptstrings.h"

void FillItemChoices(std::string_view text, TItemChoices &choices, const std::vector<TINOCodeItem> &supportFunctions)
{
    // Resetting first keeps entries from an earlier fill out, since the lambda below only appends.
    choices = {};
    FillLanguageItems(text, choices.Languages);
    FillCheckItemsFromSection("[Components]", text, choices.Components);
    FillCheckItemsFromSection("[Tasks]", text, choices.Tasks);
    FillCheckItemsFromSection("[Types]", text, choices.Types);

    // A routine declared forward and then defined is offered once.
    auto add = [](std::vector<std::string> &list, const std::string &name) {
        const std::string entry = name + "()";
        // Duplicates are compared with SameName on the whole "Name()" entry.
        if (std::none_of(list.begin(), list.end(), [&](const std::string &e) { return SameName(e, entry); }))
            list.push_back(entry);
    };
    TCodeItemList routines;
    ScanCodeRoutines(text, routines);
    for (const auto &routine : routines) {
        if (routine->Name.empty())
            continue;
        // Procedures go to Procedures and Boolean functions to CheckFunctions; a function of any
        // other result type is offered nowhere.
        if (!routine->IsFunction)
            add(choices.Procedures, routine->Name);
        else if (SameName(routine->ResultType, "Boolean"))
            add(choices.CheckFunctions, routine->Name);
    }
    // Support functions come after the script's routines, so a script routine of the same name
    // keeps its place.
    for (const TINOCodeItem &routine : supportFunctions) {
        if (routine.IsFunction && !routine.Name.empty() && SameName(routine.ResultType, "Boolean"))
            add(choices.CheckFunctions, routine.Name);
    }
}

const std::vector<TCheckListEntry> &CheckListChoices(const TItemChoices &choices, TCheckListSource source)
{
    switch (source) {
    case TCheckListSource::Components: return choices.Components;
    case TCheckListSource::Tasks: return choices.Tasks;
    case TCheckListSource::Types: return choices.Types;
    case TCheckListSource::Languages: break;
    }
    // Languages, and any value the switch does not name, get the language list.
    return choices.Languages;
}
