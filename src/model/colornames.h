#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Colours as scripts write them: a value 0x00BBGGRR (red in the lowest byte), system colours
// with the high byte 0xFF and the colour table index below, and two special values.
inline constexpr std::uint32_t ColourNone = 0x1FFFFFFF;    // "no colour"
inline constexpr std::uint32_t ColourDefault = 0x20000000; // the control's own colour

struct TColourName
{
    std::string_view Name;
    std::uint32_t Value;
};

// The named colours: the 16 basic colours, the extra named colours, the system colours,
// clNone and clDefault, in the order a colour picker lists them.
std::span<const TColourName> ColourNames();

// The standard name when the colour has one, else "$" followed by 8 hexadecimal digits.
std::string ColourToString(std::uint32_t colour);
// Accepts a name (case-insensitive) or "$" with 1 to 8 hexadecimal digits; blanks around
// the value are ignored. Anything else gives nothing.
std::optional<std::uint32_t> StringToColour(std::string_view text);
