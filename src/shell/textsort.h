#pragma once

#include <string_view>
#include <vector>

#include "linesort.h"

// The lines in text order: each character case-folded on its own (simple folding), then
// compared by UTF-16 code unit, a shorter line before a longer one it begins; the same on
// every machine. Lines that compare equal keep their order in both directions.
std::vector<std::string_view> SortLinesAsText(const std::vector<std::string_view> &lines, TSortOrder order);
