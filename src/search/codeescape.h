#pragma once

#include <cstddef>
#include <string_view>

// The code escapes shared by patterns and replacements: after a backslash, "x" and 1-4 hex
// digits, or 1-6 octal digits (at most 0xFFFF). pos points at the "x" or the first octal digit
// and is moved past the escape. Throws TRegexError for a missing digit, a value out of range
// or a surrogate (no character of its own in UTF-8).
namespace codeescape {

char32_t ReadHex(std::string_view text, size_t &pos);
char32_t ReadOctal(std::string_view text, size_t &pos);
inline bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

} // namespace codeescape
