#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "innosetupitem.h"

// Appends one entry per entry of the section, with document line numbers.
void ParseSectionItems(std::string_view text, std::string_view header, TItemList &items);
// The entry splitter: line numbers relative to sectionText.
void ParseItemLines(std::string_view sectionText, TItemList &items);
void ParseItemLines(const std::vector<std::string_view> &lines, int first, int last, int lineOffset,
                    TItemList &items);
// Splits one joined entry text into tokens and appends the item.
void ParseItem(std::string_view entryText, int lineCount, int firstLine, TItemList &items);
// First entry of one line, numbered 0, or nullptr.
std::unique_ptr<TInnoSetupItem> ParseItemLine(std::string_view line);
