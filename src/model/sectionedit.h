#pragma once

#include <string_view>

class TLineList;

// Removes the header of a section that has no content (the last such header only).
void DeleteEmptySection(std::string_view header, TLineList &lines);
// Inserts a missing section: in front of [Code] unless newSecCode, else at the end.
void CreateSection(std::string_view header, TLineList &lines, int &startLine, int &endLine,
                   bool newSecCode = false);
// The line before which a new entry line is inserted.
int FindInsertLine(int startLine, int endLine, const TLineList &lines);
