/*
 * Holds one value for each field row of a page and tracks which values the user has edited.
 * Filling writes through Value without marking anything, the Edit methods mark only real changes,
 * and ClearChanged drops every mark.
 */
#include "setuppage.h"

#include "colornames.h"

TSetupPage::TSetupPage(std::string_view header, std::span<const TFieldDef> fields)
    : m_header(header), m_fields(fields), m_values(fields.size())
{
}

int TSetupPage::IndexOf(std::string_view name) const
{
    return FindFieldIndex(m_fields, name);
}

void TSetupPage::EditText(int index, std::string_view text)
{
    // index is not checked and must lie in 0..Count()-1. Editing a value back to its old text
    // leaves Changed set.
    auto &value = m_values[index];
    if (value.Text != text) {
        value.Text = text;
        value.Changed = true;
    }
}

void TSetupPage::EditChecked(int index, bool checked)
{
    auto &value = m_values[index];
    if (value.Checked != checked) {
        value.Checked = checked;
        value.Changed = true;
    }
}

void TSetupPage::EditVersion(int index, std::string_view first, std::string_view second)
{
    auto &value = m_values[index];
    if (value.Text != first || value.Text2 != second) {
        value.Text = first;
        value.Text2 = second;
        value.Changed = true;
    }
}

void TSetupPage::EditColour(int index, std::optional<std::uint32_t> colour)
{
    // Mapping ColourNone to an empty optional lets a none pick compare equal to a stored none.
    if (colour == ColourNone)
        colour.reset(); // the picker's "none"
    auto &value = m_values[index];
    if (value.Colour != colour) {
        value.Colour = colour;
        value.Changed = true;
    }
}

bool TSetupPage::AnyChanged() const
{
    for (const auto &value : m_values) {
        if (value.Changed)
            return true;
    }
    return false;
}

void TSetupPage::ClearChanged()
{
    for (auto &value : m_values)
        value.Changed = false;
}
