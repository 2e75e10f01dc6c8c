#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Bytes kept as characters.
//
// A byte that does not decode in a document's encoding (only bytes 0x80-0xFF can fail) is
// held as the character U+F780 + (byte - 0x80): the text panes show it as a box with the
// byte's value, and saving writes it back as that very byte, so a damaged or mislabelled
// file is saved unchanged wherever the user did not type. These private-use code points come
// out of no encoding the program reads, except the user-defined characters of CP950 (C7xx and
// C8xx). A file whose decoded text really holds characters of the range is therefore loaded
// without holding (TDocumentText::HoldsBytes false): its characters stay characters, its
// undecodable bytes become U+FFFD as before, and the user is asked before a save changes them.
//
// Search and grep must not match a held byte as text: no literal, class or wildcard of a
// pattern matches a character for which IsHeldByte is true.
inline constexpr char32_t HeldByteFirst = 0xF780;
inline constexpr char32_t HeldByteLast = 0xF7FF;

constexpr bool IsHeldByte(char32_t code)
{
    return code >= HeldByteFirst && code <= HeldByteLast;
}

// The character that holds a byte 0x80-0xFF, and the byte a held character stands for.
constexpr char32_t HeldByteCharacter(unsigned char byte)
{
    return HeldByteFirst + (byte - 0x80u);
}

constexpr unsigned char HeldByteValue(char32_t code)
{
    return static_cast<unsigned char>(code - HeldByteFirst + 0x80u);
}

// Appends the UTF-8 form of the character holding the byte.
void AppendHeldByte(std::string &out, unsigned char byte);

// The length of the held character's UTF-8 form at text[pos] (always 3), or 0 when none
// starts there.
size_t HeldByteAt(std::string_view text, size_t pos);

// How many characters of the range a UTF-8 text holds.
size_t CountHeldBytes(std::string_view text);

// UTF-8 bytes as text, each byte of a malformed sequence held. firstHeld, when given,
// receives the offset of the first such byte, or npos; heldCount how many there were.
std::string HoldInvalidUtf8(std::string_view bytes, size_t *firstHeld = nullptr, size_t *heldCount = nullptr);
