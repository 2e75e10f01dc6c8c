#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "findoptions.h"
#include "replaceall.h"
#include "textsearch.h"

class TSecondAWKStr;

// Where a search of the find and replace forms starts: the selection of the pane as offsets
// in its text (lines joined by CR LF).
struct TFindSelection
{
    size_t Start = 0;
    size_t End = 0;
    // A box (column) selection: a match must also lie inside the rectangle BoxBegin-BoxEnd,
    // in the points that BoxPoint gives for an offset of the text (the pane's columns).
    bool Box = false;
    TTextPoint BoxBegin;
    TTextPoint BoxEnd;
    std::function<TTextPoint(size_t offset)> BoxPoint;
};

// One search of the find and replace forms over a text: the range taken from the selection
// and the options, the plain or expression search, and the box-selection loop. No Qt, so
// the rules are tested on plain strings.
class TFindSearch
{
public:
    // Sets the pattern and the options on re (the form's own expression object), which must
    // outlive this. Throws TRegexError for a faulty pattern. Without regular expressions but
    // with synonyms or equivalent characters the text is searched literally through re.
    TFindSearch(const TFindOptions &options, const std::string &pattern, TSecondAWKStr &re,
                const std::vector<std::vector<std::string>> &synonyms, TFindSelection selection);

    // The range the options choose: the selection; before it when searching backward (not
    // with regular expressions, which search forward only); else after it.
    size_t RangeStart() const { return m_rangeStart; }
    size_t RangeEnd(size_t textLength) const;
    // Searches only backward: plain text with the backward box on.
    bool Backward() const;

    // The match in text between start and limit: the first, or the last when backward; in a
    // box selection the first (last) that lies inside the rectangle.
    TSearchHit Search(std::string_view text, size_t start, size_t limit) const;
    // The first search of the form: over the range.
    TSearchHit Find(std::string_view text) const { return Search(text, m_rangeStart, RangeEnd(text.size())); }

private:
    TSearchHit SearchOnce(std::string_view text, size_t start, size_t limit) const;

    TFindOptions m_options;
    std::string m_pattern;
    const TSecondAWKStr &m_re;
    bool m_throughExpression = false;
    TFindSelection m_selection;
    size_t m_rangeStart = 0;
};

// Replace all backward: each search ends where the previous match began. confirm as for
// ReplaceAll.
TReplaceAllResult ReplaceAllBackward(const TReplaceSearch &search, std::string_view text, size_t rangeStart,
                                     size_t rangeEnd, std::string_view replacement,
                                     const TReplaceConfirm &confirm = {});
