#pragma once

#include <cstddef>
#include <string_view>

class TSecondAWKStr;

// The searches of the find and replace dialogs over the editor's text as one string (lines
// joined by CR LF); offsets are bytes.

struct TSearchHit {
    bool Found = false;
    size_t Start = 0;
    size_t End = 0;
};

// The literal pattern between start and limit (a match must end by limit). Case off folds
// ASCII letters only. Backward gives the last match starting in [start, limit].
TSearchHit PlainSearch(std::string_view pattern, std::string_view text, size_t start, size_t limit,
                       bool word, bool matchCase, bool backward);

// The first match of re from start that ends by limit; with word, a rejected match is tried
// again one character after its start. Letter case comes from re's SetMatchCase.
TSearchHit RegexSearch(const TSecondAWKStr &re, std::string_view text, size_t start, size_t limit,
                       bool word);

// Whether [start, end) stands between word delimiters (TAB, CR, LF, blank and ASCII punctuation
// but the underscore; a missing neighbour counts as one).
bool IsWholeWord(std::string_view text, size_t start, size_t end);

// A position in the text: 0-based line and byte column.
struct TTextPoint {
    int Line = 0;
    int Column = 0;
};

// Whether the match [matchBegin, matchEnd] lies inside the rectangle of a box selection.
bool InRectangle(TTextPoint matchBegin, TTextPoint matchEnd, TTextPoint selBegin, TTextPoint selEnd);
