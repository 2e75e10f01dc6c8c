/*
 * Compares byte strings with only 'A' to 'Z' folded to lower case, so lengths must be equal and
 * every other byte must match exactly.
 */
#include "asciicase.h"

namespace {

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // Folding never changes a length, so unequal sizes can never match.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}
