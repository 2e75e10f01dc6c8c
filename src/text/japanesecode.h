#pragma once

#include <array>
#include <string>
#include <string_view>

#include "charcode.h"

// Conversion of JIS (ISO-2022-JP) and EUC-JP text. The arithmetic works byte to byte into
// Shift_JIS; ConvertJapaneseCode then decodes through CP932 into UTF-8, the program's
// internal encoding.

// The Shift_JIS bytes of a JIS X 0208 code given as row and cell bytes (0x21-0x7E). Other
// bytes give whatever the arithmetic gives.
std::array<unsigned char, 2> JisPairToShiftJis(unsigned char row, unsigned char cell);

// ISO-2022-JP bytes to Shift_JIS bytes: ESC $ switches to two-byte mode, ESC ( back.
std::string JisToShiftJis(std::string_view text);

// EUC-JP bytes to Shift_JIS bytes. Half-width katakana (0x8E xx) keep their single byte;
// a JIS X 0212 character (0x8F xx xx) has no Shift_JIS form and becomes the geta mark.
std::string EucToShiftJis(std::string_view text);

// Detects the Japanese code of the bytes and decodes them into UTF-8: JIS and EUC-JP
// through the arithmetic above and CP932, Shift_JIS through CP932, text that fits both
// EUC-JP and Shift_JIS as whichever reads as more plausible Japanese. Bytes that do not
// decode become U+FFFD, and so do the non-ASCII bytes of binary text, which is not decoded.
std::string ConvertJapaneseCode(std::string_view text);

// The same for a code already detected by DetectJapaneseCode.
std::string DecodeJapaneseCode(std::string_view text, CharCode code);
