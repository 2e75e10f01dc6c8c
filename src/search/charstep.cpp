/*
 * Steps through UTF-8 text one character at a time, counting any byte that does not start a
 * complete sequence as a single character.
 */
#include "charstep.h"

size_t CharacterLength(std::string_view text, size_t p)
{
    const auto c = static_cast<unsigned char>(text[p]);
    const size_t n = c < 0xC2 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 1;
    if (p + n > text.size())
        return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[p + k]) & 0xC0) != 0x80)
            return 1;
    return n;
}

size_t StepAfterEmptyMatch(std::string_view text, size_t p)
{
    // size + 1 ends a caller's loop that runs while start <= size.
    if (p >= text.size())
        return text.size() + 1;
    if (text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n')
        return p + 2;
    return p + CharacterLength(text, p);
}
