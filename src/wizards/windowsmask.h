#pragma once

#include <string_view>

// A file-name mask as the Windows file search takes it: "*" matches any run of characters,
// "?" exactly one character (a whole UTF-8 sequence), ASCII letters match without regard to
// case, and "*.*" matches every name. Unlike the settings' masks, a "*" runs past dots, so
// "*.txt" takes "a.b.txt".
bool MatchWindowsMask(std::string_view mask, std::string_view name);
