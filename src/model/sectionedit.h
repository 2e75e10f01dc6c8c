#pragma once

#include <string>
#include <string_view>

class TLineList;

// Removes the header of a section that has no content (the last such header only).
void DeleteEmptySection(std::string_view header, TLineList &lines);
// Inserts a missing section: in front of [Code] unless newSecCode, else at the end.
void CreateSection(std::string_view header, TLineList &lines, int &startLine, int &endLine,
                   bool newSecCode = false);
// The line before which a new entry line is inserted.
int FindInsertLine(int startLine, int endLine, const TLineList &lines);
// Adds line as a new entry of the section of header: the section is created first when
// missing (CreateSection), the line goes in at FindInsertLine. Returns the new line's index.
int InsertEntryLine(TLineList &lines, std::string_view header, const std::string &line, bool newSecCode = false);
