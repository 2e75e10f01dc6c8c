#pragma once

#include <string>
#include <string_view>
#include <vector>

class TLineList;

// The indent and comment commands change only the start of each line of their range: they
// remove some bytes there, then insert some. An edit that does neither is left out.
struct TLineStartEdit
{
    int Line = 0;
    int Remove = 0;     // bytes removed from the start of the line
    std::string Insert; // then put in front of it
};

// Every line of first..last gets prefix in front.
std::vector<TLineStartEdit> IndentEdits(const TLineList &lines, int first, int last, std::string_view prefix);
// Removes up to width leading spaces from each line (a tab stops it).
std::vector<TLineStartEdit> SpaceUnindentEdits(const TLineList &lines, int first, int last, int width);
// Removes one leading tab, or else up to tabWidth leading spaces, from each line.
std::vector<TLineStartEdit> TabUnindentEdits(const TLineList &lines, int first, int last, int tabWidth);

// Comments out each line that is not empty and not already commented; uncommenting takes
// one comment mark from each line that starts with one. Lines of the [Code] section take
// "//" (a ";" there is an empty Pascal statement, so the line would still run); every
// other line takes ";". A header that the command turns into a comment (or back) decides
// for the lines after it, as the script then reads.
std::vector<TLineStartEdit> CommentEdits(const TLineList &lines, int first, int last);
std::vector<TLineStartEdit> UncommentEdits(const TLineList &lines, int first, int last);
