#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits text into lines at CR LF, lone CR or lone LF; a final line break starts no further
// line, so the indexes equal those of the editor's line list. The views point into text.
std::vector<std::string_view> SplitLineViews(std::string_view text);
std::vector<std::string> SplitLines(std::string_view text);

// Lines each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string_view> &lines, int first, int last);
