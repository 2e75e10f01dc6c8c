#pragma once

#include <cstddef>
#include <string_view>

// Moving on by whole characters in UTF-8 text, for searches that must advance past a match
// that was rejected or empty.

// The length of the character at p (1 for a stray or cut byte); p must be inside the text.
size_t CharacterLength(std::string_view text, size_t p);
// Where a search goes on after an empty match at p: one character on, and past a whole CR LF
// (a line end is one character of the text). text.size() + 1 when p is the end.
size_t StepAfterEmptyMatch(std::string_view text, size_t p);
