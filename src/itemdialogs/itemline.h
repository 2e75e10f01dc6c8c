#pragma once

#include <string>
#include <utility>
#include <vector>

#include "itemdialogdata.h"

// What an item dialog holds in add mode, without its widgets: the line it writes comes from
// these values alone, so that the command line adds entries exactly as the dialog does.
struct TNewLineValues
{
    // Parameter and the text of its field, as typed.
    std::vector<std::pair<std::string, std::string>> Texts;
    // Parameter and the words of its checked boxes, each spelled as a box of the dialog.
    std::vector<std::pair<std::string, std::vector<std::string>>> Words;
    // Parameter and the names of its checked check-list entries, in the list's order.
    std::vector<std::pair<std::string, std::vector<std::string>>> Names;
};

// The new entry line of a dialog: its parameters in the dialog's new-line order, each filled
// text as one piece (quoted where the dialog quotes it), each parameter with checked words
// as one piece of those words in the dialog's new-line order and spelling.
std::string BuildNewLine(const TItemDialogData &data, const TNewLineValues &values);

// Whether the fields the dialog needs to add an entry are all filled (not only blanks).
bool MeetsAddRule(const TItemDialogData &data, const TNewLineValues &values);

// A value as a field shows it: without its quotes, and a quoted value's doubled inner quotes
// single again.
std::string FieldValueOf(const std::string &tokenValue);
// Inner double quotes doubled, as a quoted value writes them.
std::string DoubleQuotes(const std::string &text);
// A field's text as the script writes it; quoted, with inner double quotes doubled.
std::string ScriptValueOf(const std::string &fieldText, bool quoted);
