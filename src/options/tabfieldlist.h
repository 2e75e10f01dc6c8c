#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "atomicwrite.h"

// The list files of the user tools and the external helps: one entry per line, each field
// followed by a tab. Written in UTF-8; read as UTF-8, else Shift_JIS (older files).

// The fields of one line; a final tab ends the last field and opens no empty one.
std::vector<std::string> SplitTabFields(std::string_view line);
// Each field followed by a tab. A tab or line break inside a field becomes a blank: it
// would shift every later field of the line, or split the entry in two.
std::string JoinTabFields(const std::vector<std::string> &fields);

// A stored boolean: a non-zero integer or the word "True" (any case) is true; "0", "False"
// and anything else false.
bool ParseListBool(std::string_view text);
// "-1" or "0".
const char *ListBoolText(bool value);

// The lines of a list file (line ends CR LF, LF or CR; empty lines skipped); none when the
// file is missing or unreadable.
std::vector<std::string> ReadListFileLines(const std::string &path);
// Writes the lines, each ended by a line feed, in one piece.
TAtomicWriteResult WriteListFileLines(const std::string &path, const std::vector<std::string> &lines);
