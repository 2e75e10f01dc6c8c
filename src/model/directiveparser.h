#pragma once

#include <memory>
#include <string_view>

#include "innosetupitem.h"

class TLineList;

// One entry per "Key=Value" line, 1-based line numbers relative to sectionText; lines inside
// a preprocessor conditional block (#ifdef .. #endif, not nested) are skipped.
void ParseDirectives(std::string_view sectionText, TDirectiveList &items);
// The directives of a section with the document's line numbers (0-based); false when the
// section is missing.
bool ParseSectionDirectives(const TLineList &lines, std::string_view header, TDirectiveList &items);
bool ParseSectionDirectives(std::string_view text, std::string_view header, TDirectiveList &items);
// Adds startLine - 1 to Line and LastLine of every entry.
void ShiftItemLines(TDirectiveList &items, int startLine);
// First directive of one line (Line = LastLine = 0, LineCount = 1), or nullptr.
std::unique_ptr<TInnoSetupItemSetup> ParseDirectiveLine(std::string_view line);

// Tracks the non-nesting conditional-block rule of directive sections: feed every line
// that is not empty, header-like or a comment; returns whether the line is to be skipped.
class TConditionalSkipper
{
public:
    bool Skip(std::string_view line);

private:
    bool m_inside = false;
};
