#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits the text a user writes after a Windows program's name (extra compiler switches,
// setup switches, tool parameters) into separate arguments, by the rules Windows programs
// apply to their own command line:
// - blanks and tabs outside double quotes separate arguments;
// - a double quote opens or closes a quoted part, also in the middle of an argument
//   (a"b c"d is one argument, ab cd), and "" outside quotes is an empty argument;
// - 2n backslashes before a double quote give n backslashes and the quote opens or closes;
//   2n+1 give n backslashes and a literal quote;
// - backslashes not followed by a double quote are literal;
// - "" inside a quoted part gives one literal quote and the part goes on.
std::vector<std::string> SplitWindowsArguments(std::string_view commandLine);
