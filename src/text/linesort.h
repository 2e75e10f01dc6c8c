#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The line work of the sort and duplicate-removal commands, over the lines of a text.

enum class TSortOrder { Ascending, Descending };

// The lines of text split at LF. A text that ends with a line break has no further, empty
// line after it; an empty text has none.
std::vector<std::string_view> SplitBufferLines(std::string_view text);
// The lines joined with LF, without one after the last.
std::string JoinBufferLines(const std::vector<std::string_view> &lines);

// The value of a line in the numeric sort: blanks around, an optional sign and decimal
// digits that fit in 64 bits. Any other line counts as 0.
std::int64_t LineNumber(std::string_view line);

// The order of count lines, stable in both directions (lines that compare equal keep their
// order): compare(a, b) < 0 when line a goes before line b in ascending order.
std::vector<std::size_t> StableLineOrder(std::size_t count, TSortOrder order,
                                         const std::function<int(std::size_t, std::size_t)> &compare);
// The lines in numeric order.
std::vector<std::string_view> SortLinesByNumber(const std::vector<std::string_view> &lines, TSortOrder order);

// The lines without repeats: of each group of identical lines (compared byte for byte),
// adjacent or not, the first stays; the kept lines keep their order.
std::vector<std::string_view> WithoutDuplicateLines(const std::vector<std::string_view> &lines);
