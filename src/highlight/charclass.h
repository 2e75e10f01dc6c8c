#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Byte classes shared by the scanners: one table lookup per byte in the hot loops.
namespace charclass {

enum : uint8_t {
    Blank = 1,     // codes 1 to 32
    WordStart = 2, // ASCII letters and underscore
    Word = 4,      // ASCII letters, digits and underscore
    Digit = 8,
    HexDigit = 16,
};

inline constexpr std::array<uint8_t, 256> Table = [] {
    std::array<uint8_t, 256> table{};
    for (int c = 1; c <= 32; ++c)
        table[c] |= Blank;
    for (int c = 'A'; c <= 'Z'; ++c) {
        table[c] |= WordStart | Word;
        table[c | 0x20] |= WordStart | Word;
    }
    table['_'] |= WordStart | Word;
    for (int c = '0'; c <= '9'; ++c)
        table[c] |= Word | Digit | HexDigit;
    for (int c = 'a'; c <= 'f'; ++c) {
        table[c] |= HexDigit;
        table[c - 0x20] |= HexDigit;
    }
    return table;
}();

inline bool Is(char c, uint8_t cls)
{
    return (Table[static_cast<unsigned char>(c)] & cls) != 0;
}

// End of the run of bytes of class cls starting at pos.
inline size_t RunEnd(std::string_view text, size_t pos, uint8_t cls)
{
    while (pos < text.size() && Is(text[pos], cls))
        ++pos;
    return pos;
}

// End of a string literal whose opening quote stands just before pos: past the closing
// quote, a doubled quote staying inside; a string left open runs to the end of the text.
size_t QuotedEnd(std::string_view text, size_t pos, char quote);

// Length of one character for a token that stands for a single character: a whole UTF-8
// sequence when it is well-formed, otherwise one byte.
size_t CharLength(std::string_view text, size_t pos);

} // namespace charclass
