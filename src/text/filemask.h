#pragma once

#include <string_view>

// File-name masks as the settings write them ("*.iss;*.isl").

// One mask against a file name, case-sensitive, in one forward pass without backtracking:
// "?" takes one character, "*" at the end takes the rest, and "*" before a character skips
// to that character's first occurrence (so "*.ISS" does not match "A.B.ISS"). An empty
// mask and "*.*" match every name.
bool MatchFileMask(std::string_view name, std::string_view mask);

// The file-name part of a path against a ";"-separated list (blanks are part of the
// masks), without regard to case. Only a wholly empty list matches everything; an empty
// piece of a list matches nothing.
bool MatchFileMasks(std::string_view path, std::string_view masks);
