/*
 * Scanning helpers that measure one character or one string literal from a byte position.
 */
#include "charclass.h"

#include "utf8.h"

size_t charclass::CharLength(std::string_view text, size_t pos)
{
    if (static_cast<unsigned char>(text[pos]) < 0x80)
        return 1;
    const size_t length = utf8::SequenceLength(text, pos);
    // A result of 0 counts as malformed and falls back to one byte.
    return length ? length : 1;
}

size_t charclass::QuotedEnd(std::string_view text, size_t pos, char quote)
{
    for (;;) {
        const size_t found = text.find(quote, pos);
        if (found == std::string_view::npos)
            return text.size();
        // A doubled quote, as in "a""b", is part of the text, and the search resumes after both
        // quotes.
        if (found + 1 < text.size() && text[found + 1] == quote) {
            pos = found + 2;
            continue;
        }
        return found + 1;
    }
}
