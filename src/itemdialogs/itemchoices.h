#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checklist.h"
#include "itemdialogdata.h"

// The choice lists of the item dialogs, filled from the script's text before a dialog shows.
struct TItemChoices
{
    std::vector<TCheckListEntry> Languages;
    std::vector<TCheckListEntry> Components;
    std::vector<TCheckListEntry> Tasks;
    std::vector<TCheckListEntry> Types;
    // "Name()" of each Boolean function of [Code], for Check.
    std::vector<std::string> CheckFunctions;
    // "Name()" of each procedure of [Code], for BeforeInstall and AfterInstall: those
    // parameters name procedures, so no function is offered there.
    std::vector<std::string> Procedures;
};

void FillItemChoices(std::string_view text, TItemChoices &choices);
// The entries of the check list a dialog fills from source.
const std::vector<TCheckListEntry> &CheckListChoices(const TItemChoices &choices, TCheckListSource source);
