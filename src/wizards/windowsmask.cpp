#include "windowsmask.h"

#include <cstddef>

namespace {

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes of the UTF-8 sequence that starts at text[at] (1 for a stray byte).
size_t SequenceLength(std::string_view text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    size_t n = 1;
    while (n < length && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

} // namespace

bool MatchWindowsMask(std::string_view mask, std::string_view name)
{
    if (mask == "*.*" || mask == "*")
        return true;
    // Greedy match with one backtrack point: the last "*" seen and where the name stood.
    size_t m = 0, n = 0;
    size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = ++m;
            starName = n;
        } else if (m < mask.size() && mask[m] == '?') {
            ++m;
            n += SequenceLength(name, n);
        } else if (m < mask.size() && Lower(mask[m]) == Lower(name[n])) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            // The "*" takes one more character and the rest of the mask is tried again.
            starName += SequenceLength(name, starName);
            n = starName;
            m = starMask;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}
