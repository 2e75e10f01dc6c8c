#pragma once

#include <string>
#include <vector>

#include "innosetupitem.h"

class TLineList;

// Rewrites every changed entry in place, last to first. Line numbers are not updated: parse
// the section again before using them. returnNew lays multi-line entries out on one line.
void WriteChangedItems(const TItemList &items, TLineList &lines, bool returnNew = false);
// The layout of one rewritten entry, given the number of lines it had before.
std::vector<std::string> FormatItemLines(const TInnoSetupItem &item, int oldLineCount, bool returnNew = false);
// One-line text of an entry: "Name: value;" pieces joined by one blank.
std::string ItemToText(const TInnoSetupItem &item);
std::string DirectiveToText(const TInnoSetupItemSetup &item);
