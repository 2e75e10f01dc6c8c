#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "innosetupitem.h"

struct TCheckListEntry;

// Three-state value of a check box: 0 unchecked, 1 checked, 2 grayed (leave as it is).
enum TCheckState : int { csUnchecked = 0, csChecked = 1, csGrayed = 2 };

// Unquoted value of the first token of that name (case-insensitive); empty when none.
std::string GetParam(std::string_view name, const TInnoSetupItem &item);
// Words of a word-list value; runs of blanks leave empty words so that joining restores them.
void SplitWords(std::string_view value, std::vector<std::string> &words);
std::string JoinWords(const std::vector<std::string> &words);
std::string AppendWord(std::string_view listText, std::string_view word);
// removeIfEmpty: 1 removes the parameter when value is empty; other numbers leave it.
void SetParam(std::string_view value, std::string_view name, bool quote, TInnoSetupItem &item, int removeIfEmpty);
void SetFlag(std::string_view paramName, std::string_view word, int state, TInnoSetupItem &item);
void ApplyCheckList(std::string_view paramName, const std::vector<TCheckListEntry> &checkList,
                    TInnoSetupItem &item);
int StateFromCount(int count, int editedCount);
