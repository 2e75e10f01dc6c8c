/*
 * Moves a font between an INI section and TFontSpec through TFontGroupValues, where each of the
 * five fields is optional. Reading fills only the keys present in the section and keeps the
 * caller's font for the rest. Writing turns a font into values with every field set, then writes
 * each present one, with integers formatted by FormatIniInteger.
 */
#include "fontgroup.h"

#include "inifile.h"

namespace {

// A missing key gives nullopt; a present value goes to ParseIniInteger, whose result is returned
// as is.
std::optional<std::int32_t> ReadOptionalInteger(const TIniFile &ini, std::string_view section, std::string_view key)
{
    const auto value = ini.ReadValue(section, key);
    return value ? ParseIniInteger(*value) : std::nullopt;
}

} // namespace

// Each unset field keeps the given font's value, so a section holding only Size changes just the
// size.
TFontSpec TFontGroupValues::AppliedTo(TFontSpec font) const
{
    font.Name = Name.value_or(font.Name);
    font.Color = Color.value_or(font.Color);
    font.Charset = Charset.value_or(font.Charset);
    font.Size = Size.value_or(font.Size);
    font.Style = Style.value_or(font.Style);
    return font;
}

TFontGroupValues TFontGroupValues::From(const TFontSpec &font)
{
    return {font.Name, font.Color, font.Charset, font.Size, font.Style};
}

TFontGroupValues ReadFontGroupValues(const TIniFile &ini, std::string_view section)
{
    TFontGroupValues values;
    values.Name = ini.ReadValue(section, TFontGroupKeys::Name);
    values.Color = ReadOptionalInteger(ini, section, TFontGroupKeys::Color);
    values.Charset = ReadOptionalInteger(ini, section, TFontGroupKeys::Charset);
    values.Size = ReadOptionalInteger(ini, section, TFontGroupKeys::Size);
    values.Style = ReadOptionalInteger(ini, section, TFontGroupKeys::Style);
    return values;
}

void ReadFontGroup(const TIniFile &ini, std::string_view section, TFontSpec &font)
{
    font = ReadFontGroupValues(ini, section).AppliedTo(font);
}

void WriteFontGroup(TIniFile &ini, std::string_view section, const TFontSpec &font)
{
    WriteFontGroupValues(ini, section, TFontGroupValues::From(font));
}

std::vector<std::pair<std::string_view, std::optional<std::string>>> FontGroupEntries(const TFontGroupValues &values)
{
    const auto number = [](const std::optional<std::int32_t> &value) -> std::optional<std::string> {
        return value ? std::optional(FormatIniInteger(*value)) : std::nullopt;
    };
    return {{TFontGroupKeys::Name, values.Name},
            {TFontGroupKeys::Color, number(values.Color)},
            {TFontGroupKeys::Charset, number(values.Charset)},
            {TFontGroupKeys::Size, number(values.Size)},
            {TFontGroupKeys::Style, number(values.Style)}};
}

// Keys with no value are skipped, leaving whatever the section already holds for them.
void WriteFontGroupValues(TIniFile &ini, std::string_view section, const TFontGroupValues &values)
{
    for (const auto &[key, value] : FontGroupEntries(values)) {
        if (value)
            ini.WriteString(section, key, *value);
    }
}
