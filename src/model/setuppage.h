#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "setupfields.h"

// What one field of a directive form holds.
struct TFieldValue
{
    std::string Text;  // Text and Choice fields; first list of a VersionPair
    std::string Text2; // second list of a VersionPair
    bool Checked = false;               // YesNo
    std::optional<std::uint32_t> Colour; // nothing: the picker shows "none"
    // Set only by the user's edits: a commit writes the fields so marked and nothing else.
    bool Changed = false;
};

// The field values of one directive form: the [Setup] page, the [LangOptions] page or the
// private section's page. Filling and committing are in setupbinding.h.
class TSetupPage
{
public:
    TSetupPage(std::string_view header, std::span<const TFieldDef> fields);

    std::string_view Header() const { return m_header; }
    std::span<const TFieldDef> Fields() const { return m_fields; }
    int Count() const { return static_cast<int>(m_fields.size()); }
    // Index of the field with that key (case-insensitive), or -1.
    int IndexOf(std::string_view name) const;
    const TFieldDef &Def(int index) const { return m_fields[index]; }

    const TFieldValue &Value(int index) const { return m_values[index]; }
    // Direct access for filling the page; does not mark the field changed.
    TFieldValue &Value(int index) { return m_values[index]; }

    // The user's edits. Each marks the field changed when its value actually moves.
    void EditText(int index, std::string_view text);
    void EditChecked(int index, bool checked);
    void EditVersion(int index, std::string_view first, std::string_view second);
    void EditColour(int index, std::optional<std::uint32_t> colour);

    bool AnyChanged() const;
    void ClearChanged();

private:
    std::string_view m_header;
    std::span<const TFieldDef> m_fields;
    std::vector<TFieldValue> m_values;
};
