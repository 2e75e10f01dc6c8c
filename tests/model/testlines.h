#pragma once

#include <string>
#include <vector>

#include "linelist.h"

// Lines written as one LF-separated literal, for compact fixtures.
inline TStringLineList MakeLines(const std::string &text)
{
    return TStringLineList(std::string_view(text));
}

inline std::vector<std::string> LinesOf(const TStringLineList &lines)
{
    return lines.Lines();
}
