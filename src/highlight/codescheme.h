#pragma once

#include <cstddef>
#include <string_view>

// The section switch between the script and the [Code] highlighters. Both tests look only
// at the start of a line: optional tabs and blanks, then a bracketed header.

// Length of the [Code] header that opens the code part ("[Code]" in any letter case after
// optional tabs and blanks), or 0 when the line does not start with one.
size_t CodeStartMarker(std::string_view line);

// Length of a header that closes the code part: any other bracketed name, the empty one
// included, after optional tabs and blanks; 0 when the line does not start with one. The
// length follows the end expression "^[\t ]*\[(|[^Cc].*|[Cc](|[^Oo].*|[Oo](|[^dD].*|
// [Dd](|[^eE].*|[Ee][^\]].*))))\]": a name that is a proper prefix of "Code" ends at its
// first "]", any other name runs to the last "]" on the line.
size_t CodeEndMarker(std::string_view line);
