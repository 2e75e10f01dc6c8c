/*
 * Converts JIS and EUC-JP into Shift_JIS with byte arithmetic, then decodes the result through
 * CP932 into UTF-8. DecodeJapaneseCode dispatches on an already detected CharCode, and
 * ConvertJapaneseCode runs the detection first.
 */
#include "japanesecode.h"

#include "charcode.h"
#include "codepage.h"
#include "japaneseplausibility.h"
#include "utf8.h"

std::array<unsigned char, 2> JisPairToShiftJis(unsigned char row, unsigned char cell)
{
    // Two rows share each lead byte: row 0x21 gives (0x22 >> 1) + 0x70 = 0x81, and rows from 0x5F
    // on jump to 0xE0 and up, skipping 0xA0 to 0xDF.
    const unsigned lead = ((row + 1u) >> 1) + (row < 0x5F ? 0x70u : 0xB0u);
    unsigned trail;
    // Even rows take the upper trail bytes, e.g. row 0x24, cell 0x22 gives 82 A0.
    if ((row & 1) == 0)
        trail = cell + 0x7Eu;
    else
        trail = cell < 0x60 ? cell + 0x1Fu : cell + 0x20u;
    return {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
}

// Both conversions give at most as many bytes as they take, so they write into a buffer of
// the input's size.
std::string JisToShiftJis(std::string_view text)
{
    std::string out(text.size(), '\0');
    char *o = out.data();
    bool twoByte = false;
    size_t i = 0;
    const size_t len = text.size();
    auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < len) {
        const unsigned char b = at(i);
        if (b == 0x1B) {
            // An escape always takes three bytes, even when the designation is unknown.
            if (i + 1 < len) {
                if (at(i + 1) == 0x24)
                    twoByte = true;
                else if (at(i + 1) == 0x28)
                    twoByte = false;
            }
            i += 3;
            continue;
        }
        // In two-byte mode, a byte with no partner left is copied alone.
        if (twoByte && i + 1 < len) {
            const auto pair = JisPairToShiftJis(b, at(i + 1));
            *o++ = static_cast<char>(pair[0]);
            *o++ = static_cast<char>(pair[1]);
            i += 2;
        } else {
            *o++ = static_cast<char>(b);
            ++i;
        }
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

std::string EucToShiftJis(std::string_view text)
{
    std::string out(text.size(), '\0');
    char *o = out.data();
    size_t i = 0;
    const size_t len = text.size();
    auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < len) {
        const unsigned char b = at(i);
        // ASCII bytes, 0x80, 0xFF and a lead byte that ends the text pass through unchanged.
        if (b <= 0x80 || b == 0xFF || i + 1 >= len) {
            *o++ = static_cast<char>(b);
            ++i;
        } else if (b == 0x8E) {
            *o++ = static_cast<char>(at(i + 1));
            i += 2;
        } else if (b == 0x8F && i + 2 < len && at(i + 1) >= 0xA1 && at(i + 2) >= 0xA1) {
            *o++ = '\x81'; // geta mark
            *o++ = '\xAC';
            i += 3;
        } else {
            // Clearing the top bits gives the JIS row and cell, e.g. A4 A2 becomes 24 22 and then
            // 82 A0. A 0x8F that failed the test above is treated this way too.
            const auto pair = JisPairToShiftJis(b & 0x7F, at(i + 1) & 0x7F);
            *o++ = static_cast<char>(pair[0]);
            *o++ = static_cast<char>(pair[1]);
            i += 2;
        }
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

std::string ConvertJapaneseCode(std::string_view text)
{
    return DecodeJapaneseCode(text, DetectJapaneseCode(text));
}

std::string DecodeJapaneseCode(std::string_view text, CharCode code)
{
    switch (code) {
    case CharCode::Binary:
        return utf8::Sanitize(text);
    case CharCode::Jis:
    case CharCode::JisOld:
        return DecodeCodePage(JisToShiftJis(text), "CP932");
    case CharCode::EucJp:
        return DecodeCodePage(EucToShiftJis(text), "CP932");
    case CharCode::EucOrShiftJis:
        return DecodeEucOrShiftJis(text);
    default:
        // Ascii may still hold the stray bytes 0x80 and 0xA0, which CP932 marks invalid.
        if (utf8::IsAscii(text))
            return std::string(text);
        return DecodeCodePage(text, "CP932");
    }
}
