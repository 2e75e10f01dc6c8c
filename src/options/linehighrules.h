#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "inivalue.h"

// One rule of regular-expression line highlighting: the first rule whose pattern matches
// a line gives the line its text and background colours.
struct TLineHigiItem
{
    std::string Pattern;
    TColor FgColor = clNone;
    TColor BgColor = clNone;

    bool operator==(const TLineHigiItem &) const = default;
};

// The text of LineHigh.ini: per line the pattern, the text colour and the background colour,
// each followed by a tab. A colour that is missing or no number is clNone. A line with an
// empty pattern is skipped: it would match every line and shadow all later rules.
std::vector<TLineHigiItem> ParseLineHighRules(std::string_view text);
// Tabs and line breaks inside a pattern cannot be stored and are written as blanks.
std::string FormatLineHighRules(const std::vector<TLineHigiItem> &rules);
