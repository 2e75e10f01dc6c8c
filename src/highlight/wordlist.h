#pragma once

#include <string_view>
#include <vector>

// The words of a word list: runs of ASCII letters, digits and underscores; anything else
// separates them. The views point into list.
std::vector<std::string_view> SplitWordList(std::string_view list);
