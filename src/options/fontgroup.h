#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fontstyle.h"
#include "inivalue.h"

class TIniFile;

// A font as the settings files describe it.
struct TFontSpec
{
    std::string Name;
    TColor Color = clBlack;
    std::int32_t Charset = 1; // the character-set byte; 128 is Shift_JIS, 1 the default set
    std::int32_t Size = 10;   // points
    std::int32_t Style = 0;   // TFontStyleBits

    bool operator==(const TFontSpec &) const = default;
};

// The five keys of one section as stored; a key that is missing (or not a number) stays
// empty, so that each control can fill it from its own font.
struct TFontGroupValues
{
    std::optional<std::string> Name;
    std::optional<TColor> Color;
    std::optional<std::int32_t> Charset;
    std::optional<std::int32_t> Size;
    std::optional<std::int32_t> Style;

    bool operator==(const TFontGroupValues &) const = default;

    // font with every stored key applied over it.
    TFontSpec AppliedTo(TFontSpec font) const;
    static TFontGroupValues From(const TFontSpec &font);
};

// The key names of the group, in the order they are written.
struct TFontGroupKeys
{
    static constexpr std::string_view Name = "FName";
    static constexpr std::string_view Color = "FColor";
    static constexpr std::string_view Charset = "FCharset";
    static constexpr std::string_view Size = "FSize";
    static constexpr std::string_view Style = "FStyle";
};

TFontGroupValues ReadFontGroupValues(const TIniFile &ini, std::string_view section);
// Reads each key with the font's current value as its default.
void ReadFontGroup(const TIniFile &ini, std::string_view section, TFontSpec &font);
// Writes all five keys.
void WriteFontGroup(TIniFile &ini, std::string_view section, const TFontSpec &font);
// Each key of the group with its written form, or nothing when the key holds no value.
std::vector<std::pair<std::string_view, std::optional<std::string>>> FontGroupEntries(const TFontGroupValues &values);
// Writes the keys that hold a value.
void WriteFontGroupValues(TIniFile &ini, std::string_view section, const TFontGroupValues &values);
