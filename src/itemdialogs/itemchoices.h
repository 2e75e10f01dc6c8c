#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checklist.h"
#include "codescan.h"
#include "itemdialogdata.h"

// The choice lists of the item dialogs, filled from the script's text before a dialog shows.
struct TItemChoices
{
    std::vector<TCheckListEntry> Languages;
    std::vector<TCheckListEntry> Components;
    std::vector<TCheckListEntry> Tasks;
    std::vector<TCheckListEntry> Types;
    // "Name()" of each Boolean function of [Code], then of each Boolean support function,
    // for Check.
    std::vector<std::string> CheckFunctions;
    // "Name()" of each procedure of [Code], for BeforeInstall and AfterInstall: those
    // parameters name procedures, so no function is offered there.
    std::vector<std::string> Procedures;
};

// supportFunctions: the run-time routines (the main window's table) whose Boolean functions
// follow the script's own in CheckFunctions; a name the script already offers is not repeated.
void FillItemChoices(std::string_view text, TItemChoices &choices,
                     const std::vector<TINOCodeItem> &supportFunctions = {});
// The entries of the check list a dialog fills from source.
const std::vector<TCheckListEntry> &CheckListChoices(const TItemChoices &choices, TCheckListSource source);
