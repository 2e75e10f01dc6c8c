#pragma once

#include <string>
#include <string_view>

// Small string rules shared by every part of the script model. Case-insensitive comparison
// folds ASCII letters only: every name the model compares is ASCII.

bool SameName(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// Removes one leading and one trailing double quote where present.
std::string Unquote(std::string_view value);
// Removes spaces and tabs at both ends.
std::string TrimBlanks(std::string_view value);
std::string_view TrimBlanksView(std::string_view value);
// Removes every space and tab.
std::string RemoveBlanks(std::string_view value);
// The value with each line break (CR LF, CR or LF) made one blank. Every writer of script
// lines passes values through it: a break inside a value would split an entry or start a
// section of its own.
std::string OneLine(std::string_view value);

// Line kinds, each looking at the line as it stands.
bool IsCommentLine(std::string_view line);
bool IsIfLine(std::string_view line);
bool IsEndifLine(std::string_view line);
inline bool IsHeaderLike(std::string_view line) { return !line.empty() && line.front() == '['; }
