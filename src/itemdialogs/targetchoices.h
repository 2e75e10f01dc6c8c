#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "itemdialogdata.h"

// Whether a field's choices are made from the installed paths of the [Files] entries.
bool IsTargetChoice(TFieldChoices kind);

// The entries of a drop-down filled from the installed paths of the script's [Files] entries
// (ListFilesTargets), for a field whose choices are one of the Targets kinds; empty for any
// other kind.
std::vector<std::string> TargetChoices(TFieldChoices kind, std::string_view scriptText);
