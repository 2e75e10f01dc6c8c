/*
 * Converts positions between UTF-8 byte offsets and UTF-16 unit indexes by walking the text from
 * its start one character at a time. StepAt checks one sequence against the UTF-8 rules and gives
 * its byte length and UTF-16 width. A malformed byte counts as one byte and one unit, so both
 * walks always advance. Both conversions stop before a character that would cross the requested
 * position, so results round down to a character start.
 */
#include "utf8positions.h"

#include <algorithm>
#include <cstddef>

namespace {

struct TUtf8Step
{
    int Bytes = 1;
    int Units = 1;
};

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the character at pos and its size in UTF-16; an invalid byte is a step of
// one byte and one unit.
TUtf8Step StepAt(std::string_view text, size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
        return {};
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed second-byte ranges reject overlong forms after E0 and F0, and code points
        // above U+10FFFF after F4.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F; // no encoded surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {};
    }
    // A sequence cut off by the end of the text counts as invalid, which also keeps the reads
    // below inside the view.
    if (pos + static_cast<size_t>(length) > text.size())
        return {};
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    if (second < low || second > high)
        return {};
    for (int i = 2; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[pos + static_cast<size_t>(i)])))
            return {};
    // Example: F0 9F 98 80 gives {4, 2} and C3 A9 gives {2, 1}.
    return {length, length == 4 ? 2 : 1};
}

} // namespace

int Utf16IndexFromUtf8Offset(std::string_view utf8, int byteOffset)
{
    const size_t end = static_cast<size_t>(std::clamp(byteOffset, 0, static_cast<int>(utf8.size())));
    size_t pos = 0;
    int units = 0;
    while (pos < end) {
        const auto step = StepAt(utf8, pos);
        // Example: offset 2 inside a four-byte character breaks here with 0 units.
        if (pos + static_cast<size_t>(step.Bytes) > end)
            break;
        pos += static_cast<size_t>(step.Bytes);
        units += step.Units;
    }
    return units;
}

int Utf8OffsetFromUtf16Index(std::string_view utf8, int utf16Index)
{
    size_t pos = 0;
    int units = 0;
    while (pos < utf8.size()) {
        const auto step = StepAt(utf8, pos);
        // An index of 1 inside a surrogate pair stops here and returns the pair's start. A
        // negative index returns 0, and an index past the end returns the size.
        if (units + step.Units > utf16Index)
            break;
        pos += static_cast<size_t>(step.Bytes);
        units += step.Units;
    }
    return static_cast<int>(pos);
}
