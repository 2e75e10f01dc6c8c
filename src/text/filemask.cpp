/*
 * Converts names and masks from UTF-8 into code point strings and matches them in MatchMask.
 * MatchFileMasks keeps the part of the path after the last "/", upper-cases it once, then
 * upper-cases each ";"-separated piece in turn and stops at the first piece that matches.
 */
#include "filemask.h"

#include <algorithm>
#include <string>

#include "utf8.h"

namespace {

std::u32string ToCodePoints(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size())
        out += utf8::Next(text, pos);
    return out;
}

// Upper case for the scripts file names are usually written in: Latin, Greek, Cyrillic and
// the full-width Latin letters.
char32_t UpperForMatch(char32_t c)
{
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    // Final sigma (U+03C2) is left as it is; the other small letters from alpha to omega move down
    // by 0x20.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return c - 0x20; // Greek
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20; // Cyrillic
    // U+0450 to U+045F map to U+0400 to U+040F, e.g. U+0451 minus 0x50 gives U+0401.
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    if (c >= 0xFF41 && c <= 0xFF5A)
        return c - 0x20; // full-width Latin
    return c;
}

std::u32string UpperCodePoints(std::string_view text)
{
    std::u32string out = ToCodePoints(text);
    std::transform(out.begin(), out.end(), out.begin(), UpperForMatch);
    return out;
}

bool MatchMask(const std::u32string &name, const std::u32string &mask)
{
    if (mask.empty() || mask == U"*.*")
        return true;
    if (mask.find_first_of(U"*?") == std::u32string::npos)
        return name == mask;
    if (name.empty())
        return mask.find_first_not_of(U'*') == std::u32string::npos;
    const size_t last = mask.size() - 1;
    size_t n = 0;
    for (size_t m = 0; m <= last; ++m) {
        const char32_t c = mask[m];
        if (c == U'?') {
            ++n;
        } else if (c == U'*') {
            if (m == last) {
                n = name.size();
            } else {
                // When the character is absent from the rest of the name, n stays where it was;
                // since find started at n, the literal after the "*" then fails.
                const size_t found = name.find(mask[m + 1], n);
                if (found != std::u32string::npos)
                    n = found;
            }
        } else {
            // n is always below name.size() here: the name is non-empty at the start, and the
            // check after each step returns as soon as n reaches its end.
            if (name[n] != c)
                return false;
            ++n;
        }
        // Using up the name ends the scan, and it matches only if that happened on the mask's last
        // character, e.g. "A?" matches "AB" but "A?C" does not.
        if (n >= name.size())
            return m == last;
    }
    // Reached when the mask ends first, e.g. "A?" against "ABC".
    return false;
}

} // namespace

bool MatchFileMask(std::string_view name, std::string_view mask)
{
    return MatchMask(ToCodePoints(name), ToCodePoints(mask));
}

bool MatchFileMasks(std::string_view path, std::string_view masks)
{
    if (masks.empty())
        return true;
    const size_t slash = path.rfind('/');
    const std::u32string name = UpperCodePoints(slash == std::string_view::npos ? path : path.substr(slash + 1));
    size_t start = 0;
    while (true) {
        const size_t end = masks.find(';', start);
        const std::string_view mask = masks.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An empty piece (after a final ";", or between ";;") matches nothing: the default
        // "*.iss;*.isl;*.isi;" would otherwise list every file.
        if (!mask.empty() && MatchMask(name, UpperCodePoints(mask)))
            return true;
        if (end == std::string_view::npos)
            return false;
        start = end + 1;
    }
}
