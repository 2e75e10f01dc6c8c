#pragma once

#include <string_view>

// What character-code detection finds in a byte string. The values are fixed: they are
// shown and stored as numbers.
enum class CharCode : int {
    Ascii = 0,         // no byte above 0x7F and no JIS escape
    Binary = 1,        // a byte 0x00-0x07 or 0xFF; also empty input for DetectCharCode
    Jis = 2,           // ISO-2022-JP, ESC $ B
    JisOld = 3,        // ISO-2022-JP with the old designation ESC $ @
    EucJp = 4,
    ShiftJis = 5,
    EucOrShiftJis = 6, // Japanese bytes that fit both EUC-JP and Shift_JIS
    Utf16Le = 7,       // starts FF FE
    Utf16Be = 8,       // starts FE FF
    Utf8Bom = 9,       // starts EF BB BF
    Utf8 = 10,         // well-formed UTF-8 throughout with at least one multi-byte character
};

// The member's name, e.g. "ShiftJis".
const char *CharCodeName(CharCode code);

// How far the binary pre-scan of DetectJapaneseCode looks, in bytes.
inline constexpr size_t BinaryScanLimit = 512;

// Tells JIS, EUC-JP, Shift_JIS and binary apart from the bytes alone; returns Ascii to
// EucOrShiftJis. The earliest telling byte decides.
CharCode DetectJapaneseCode(std::string_view text);

// Byte-order marks and UTF-8 first, then DetectJapaneseCode.
CharCode DetectCharCode(std::string_view text);
