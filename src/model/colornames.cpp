/*
 * Maps colour values to and from the names scripts use. One table serves both directions and also
 * gives the picker its list. A value with no name prints as "$" and eight hexadecimal digits.
 * Parsing accepts a table name or a "$" hexadecimal value.
 */
#include "colornames.h"

#include "hexdigits.h"
#include "scriptstrings.h"

namespace {

// System colours carry this high byte, with the colour table index in the low bits. Index 25 has
// no name, so 0xFF000019 prints as "$FF000019".
constexpr std::uint32_t clSystemColor = 0xFF000000;

constexpr TColourName kColours[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clScrollBar", clSystemColor | 0},
    {"clBackground", clSystemColor | 1},
    {"clActiveCaption", clSystemColor | 2},
    {"clInactiveCaption", clSystemColor | 3},
    {"clMenu", clSystemColor | 4},
    {"clWindow", clSystemColor | 5},
    {"clWindowFrame", clSystemColor | 6},
    {"clMenuText", clSystemColor | 7},
    {"clWindowText", clSystemColor | 8},
    {"clCaptionText", clSystemColor | 9},
    {"clActiveBorder", clSystemColor | 10},
    {"clInactiveBorder", clSystemColor | 11},
    {"clAppWorkSpace", clSystemColor | 12},
    {"clHighlight", clSystemColor | 13},
    {"clHighlightText", clSystemColor | 14},
    {"clBtnFace", clSystemColor | 15},
    {"clBtnShadow", clSystemColor | 16},
    {"clGrayText", clSystemColor | 17},
    {"clBtnText", clSystemColor | 18},
    {"clInactiveCaptionText", clSystemColor | 19},
    {"clBtnHighlight", clSystemColor | 20},
    {"cl3DDkShadow", clSystemColor | 21},
    {"cl3DLight", clSystemColor | 22},
    {"clInfoText", clSystemColor | 23},
    {"clInfoBk", clSystemColor | 24},
    {"clHotLight", clSystemColor | 26},
    {"clGradientActiveCaption", clSystemColor | 27},
    {"clGradientInactiveCaption", clSystemColor | 28},
    {"clMenuHighlight", clSystemColor | 29},
    {"clMenuBar", clSystemColor | 30},
    {"clNone", ColourNone},
    {"clDefault", ColourDefault},
};

} // namespace

std::span<const TColourName> ColourNames()
{
    return kColours;
}

std::string ColourToString(std::uint32_t colour)
{
    // A linear search; the first entry with the value gives its name.
    for (const auto &entry : kColours) {
        if (entry.Value == colour)
            return std::string(entry.Name);
    }
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "$";
    // Eight shifts from 28 down to 0 take the nibbles most significant first, so 0x00123456 gives
    // "$00123456".
    for (int shift = 28; shift >= 0; shift -= 4)
        text += digits[(colour >> shift) & 0xF];
    return text;
}

std::optional<std::uint32_t> StringToColour(std::string_view text)
{
    text = TrimBlanksView(text);
    // A lone "$" is too short to be taken as hexadecimal, so it goes to the name search and finds
    // nothing.
    if (text.size() >= 2 && text.front() == '$') {
        const auto hex = text.substr(1);
        // More than 8 digits would not fit 32 bits.
        if (hex.size() > 8)
            return std::nullopt;
        return ParseHexDigits(hex);
    }
    for (const auto &entry : kColours) {
        if (SameName(entry.Name, text))
            return entry.Value;
    }
    return std::nullopt;
}
