/*
 * Implements the literal and regular-expression searches over one byte string, plus the whole-word
 * and box-selection tests applied to their matches. PlainSearch uses memchr to find bytes equal to
 * the pattern's first byte (in both letter cases when case is off), checks each candidate with
 * EqualAt, and then, when asked, with IsWholeWord; backward search walks down from the last offset
 * where the pattern fits. RegexSearch asks re for the next match from a position and, when a match
 * fails the word test, asks again one character after that match's start.
 */
#include "textsearch.h"

#include <algorithm>
#include <cstring>

#include "charstep.h"
#include "matchcore.h"

namespace {

// Only ASCII A to Z are folded, so bytes of 0x80 and above, such as those of multibyte characters,
// never change.
unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

bool IsDelimiter(unsigned char c)
{
    if (c == '\t' || c == '\r' || c == '\n' || c == ' ')
        return true;
    // Digits, letters, the underscore (0x5F) and every byte from 0x80 up are not delimiters.
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60 && c != '_')
           || (c >= 0x7B && c <= 0x7E);
}

// The caller must ensure that p plus the pattern's size is within text; nothing here checks it.
bool EqualAt(std::string_view pattern, std::string_view text, size_t p, bool matchCase)
{
    if (matchCase)
        return std::memcmp(text.data() + p, pattern.data(), pattern.size()) == 0;
    for (size_t k = 0; k < pattern.size(); ++k)
        if (Lower(static_cast<unsigned char>(text[p + k])) != Lower(static_cast<unsigned char>(pattern[k])))
            return false;
    return true;
}

} // namespace

bool IsWholeWord(std::string_view text, size_t start, size_t end)
{
    // The start of the text is treated as a blank, so a match at offset 0 passes the left-hand
    // test.
    const unsigned char before = start == 0 ? ' ' : static_cast<unsigned char>(text[start - 1]);
    if (!IsDelimiter(before))
        return false;
    return end >= text.size() || IsDelimiter(static_cast<unsigned char>(text[end]));
}

TSearchHit PlainSearch(std::string_view pattern, std::string_view text, size_t start, size_t limit, bool word,
                       bool matchCase, bool backward)
{
    TSearchHit hit;
    limit = std::min(limit, text.size());
    const size_t n = pattern.size();
    // An empty pattern, or a window shorter than the pattern, finds nothing; for example, limit 10
    // with n 3 gives last 7.
    if (n == 0 || start > limit || limit - start < n)
        return hit;
    const size_t last = limit - n; // the last offset a match fits from
    const unsigned char first = static_cast<unsigned char>(pattern[0]);
    const unsigned char firstOther = matchCase ? first : (first >= 'a' && first <= 'z') ? first - 32
                                                     : (first >= 'A' && first <= 'Z')   ? first + 32
                                                                                        : first;
    auto accept = [&](size_t p) {
        return EqualAt(pattern, text, p, matchCase) && (!word || IsWholeWord(text, p, p + n));
    };
    if (!backward) {
        for (size_t p = start; p <= last; ++p) {
            // memchr finds the candidates; letter case off looks for both forms of the byte.
            const void *a = std::memchr(text.data() + p, first, last - p + 1);
            size_t q = a ? static_cast<const char *>(a) - text.data() : last + 1;
            if (firstOther != first) {
                // Searching only up to q keeps the earlier of the two case forms; for example, 'a'
                // at 12 and 'A' at 9 give q 9.
                const void *b = std::memchr(text.data() + p, firstOther, std::min(q, last + 1) - p);
                if (b)
                    q = static_cast<const char *>(b) - text.data();
            }
            if (q > last)
                return hit;
            // When the candidate is rejected, the loop's ++p resumes the scan one byte after it.
            p = q;
            if (accept(p))
                return {true, p, p + n};
        }
        return hit;
    }
    // The test p-- > start counts down from last without wrapping when start is 0.
    for (size_t p = last + 1; p-- > start;) {
        const auto c = static_cast<unsigned char>(text[p]);
        if ((c == first || c == firstOther) && accept(p))
            return {true, p, p + n};
    }
    return hit;
}

TSearchHit RegexSearch(const TSecondAWKStr &re, std::string_view text, size_t start, size_t limit, bool word)
{
    limit = std::min(limit, text.size());
    size_t from = start;
    while (from <= text.size()) {
        size_t s = 0, e = 0;
        // A first match that ends after limit stops the search with no hit.
        if (!re.MatchFrom(text, from, s, e) || e > limit)
            return {};
        if (!word || IsWholeWord(text, s, e))
            return {true, s, e};
        // A rejected match may hide one that starts inside it (-|ab in x-ab): try again one
        // character after its start.
        if (s >= text.size())
            return {};
        from = s + CharacterLength(text, s);
    }
    return {};
}

bool InRectangle(TTextPoint matchBegin, TTextPoint matchEnd, TTextPoint selBegin, TTextPoint selEnd)
{
    const int top = std::min(selBegin.Line, selEnd.Line), bottom = std::max(selBegin.Line, selEnd.Line);
    const int left = std::min(selBegin.Column, selEnd.Column), right = std::max(selBegin.Column, selEnd.Column);
    // A match running over a line end takes text outside the box.
    if (matchBegin.Line != matchEnd.Line)
        return false;
    // Taking min and max of the corners lets the selection be dragged in any direction.
    return matchBegin.Line >= top && matchBegin.Line <= bottom && matchBegin.Column >= left
           && matchEnd.Column <= right && matchBegin.Column <= matchEnd.Column;
}
