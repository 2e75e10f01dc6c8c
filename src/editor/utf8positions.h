#pragma once

#include <string_view>

// The text panes count positions in bytes of their UTF-8 buffer, Qt in UTF-16 code units.
// Both conversions walk the UTF-8 bytes (a line, or a whole text) from its start and count
// as QString::fromUtf8 does: a character beyond the basic plane is two units, and each byte
// that is not part of a valid sequence is one unit (one replacement character). An offset
// inside a character, or an index inside a surrogate pair, goes back to the start of that
// character; offsets past the end are clamped to it.
int Utf16IndexFromUtf8Offset(std::string_view utf8, int byteOffset);
int Utf8OffsetFromUtf16Index(std::string_view utf8, int utf16Index);
