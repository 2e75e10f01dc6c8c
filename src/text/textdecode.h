#pragma once

#include <string>
#include <string_view>

// Reads the program's own text files (settings, histories, snippets, templates): they are
// written in UTF-8, but older ones may be Shift_JIS. Strips a UTF-8 byte-order mark and
// returns the text when it is valid UTF-8; otherwise decodes it from CP932, replacing bytes
// that do not decode by U+FFFD. Never throws.
std::string DecodeUtf8OrShiftJis(std::string_view bytes);
