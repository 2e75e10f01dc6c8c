#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Small UTF-8 helpers shared by the decoders, the transforms and the document layer.
namespace utf8 {

// Length of the well-formed sequence starting at text[pos], or 0 when it is malformed or
// truncated (overlong forms, surrogates and code points above U+10FFFF are malformed).
size_t SequenceLength(std::string_view text, size_t pos);
// True when the whole text is well-formed UTF-8.
bool IsValid(std::string_view text);
// Offset of the first malformed or truncated sequence, or npos. multiByte, when given, is
// set to whether a multi-byte sequence came before that point.
size_t FirstInvalid(std::string_view text, bool *multiByte = nullptr);
// The length of a final multi-byte sequence that was cut short (the text is well-formed
// before it, holds another multi-byte character, and the cut bytes could start a
// sequence), or 0. Such a text is UTF-8 that lost its end, not another encoding.
size_t TruncatedTail(std::string_view text);
// True when no byte is above 0x7F.
bool IsAscii(std::string_view text);
// True when the text starts with the UTF-8 byte-order mark.
bool HasBom(std::string_view text);
// Appends the UTF-8 form of a code point; invalid code points become U+FFFD.
void Append(std::string &out, char32_t code);
// Decodes the sequence at pos (which must be well-formed) and advances pos past it.
char32_t Next(std::string_view text, size_t &pos);
// Copies the text, replacing every malformed byte by U+FFFD.
std::string Sanitize(std::string_view text);

inline constexpr std::string_view Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view Replacement = "\xEF\xBF\xBD";

} // namespace utf8
