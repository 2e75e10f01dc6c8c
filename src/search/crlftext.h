#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "textsearch.h"

// The editor's buffer (lines separated by LF) as the searches see it: lines joined by CR LF,
// with the mapping between offsets in that text and (line, byte column).
class TCrLfText {
public:
    // From LF-separated text (a CR before an LF is taken as part of the line end).
    explicit TCrLfText(std::string_view lfText);
    explicit TCrLfText(const std::vector<std::string> &lines);

    const std::string &Text() const { return Joined; }
    int LineCount() const { return static_cast<int>(LineStarts.size()); }
    // Line and column are clamped to the text; a column past the line's end gives its end.
    size_t Offset(TTextPoint point) const;
    // An offset inside a line end (between CR and LF) maps to the line's end.
    TTextPoint Point(size_t offset) const;

private:
    std::string Joined;
    std::vector<size_t> LineStarts;
};
