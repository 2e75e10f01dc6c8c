#include "itemchoices.h"

#include "codescan.h"
#include "scriptstrings.h"

void FillItemChoices(std::string_view text, TItemChoices &choices)
{
    choices = {};
    FillLanguageItems(text, choices.Languages);
    FillCheckItemsFromSection("[Components]", text, choices.Components);
    FillCheckItemsFromSection("[Tasks]", text, choices.Tasks);
    FillCheckItemsFromSection("[Types]", text, choices.Types);

    TCodeItemList routines;
    ScanCodeRoutines(text, routines);
    for (const auto &routine : routines) {
        if (routine->Name.empty())
            continue;
        if (!routine->IsFunction)
            choices.Procedures.push_back(routine->Name + "()");
        else if (SameName(routine->ResultType, "Boolean"))
            choices.CheckFunctions.push_back(routine->Name + "()");
    }
}
