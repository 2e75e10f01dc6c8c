#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "fontstyle.h"

// The colour value that means "no colour of its own" (the editor's colours apply).
inline constexpr int32_t clSynNone = 0x1FFFFFFF;

// Colour from red, green, blue: red in the low byte.
constexpr int32_t SynRgb(int red, int green, int blue)
{
    return red | (green << 8) | (blue << 16);
}

// The roles an editor asks a highlighter for when it needs a default look.
enum class TSynRole { Comment, Identifier, Keyword, String, Whitespace, Symbol };

// The attribute index a highlighter uses for each role.
struct TSynRoleAttributes
{
    int Comment;
    int Identifier;
    int Keyword;
    int String;
    int Whitespace;
    int Symbol;
};

int SynRoleAttribute(TSynRole role, const TSynRoleAttributes &attributes);

// One named look of a highlighter. The stored name keys its section in the colour file.
struct TSynAttribute
{
    std::string_view StoredName;
    int32_t Foreground = clSynNone;
    int32_t Background = clSynNone;
    int Style = 0;

    bool operator==(const TSynAttribute &) const = default;
};

// The attributes of one highlighter, in the order it creates them.
class TSynAttributes
{
public:
    TSynAttributes() = default;
    explicit TSynAttributes(std::vector<TSynAttribute> attributes) : m_items(std::move(attributes)) {}

    int Count() const { return static_cast<int>(m_items.size()); }
    TSynAttribute &operator[](int index) { return m_items[static_cast<size_t>(index)]; }
    const TSynAttribute &operator[](int index) const { return m_items[static_cast<size_t>(index)]; }
    // The attribute whose stored name equals name, letter case ignored; nullptr if none.
    TSynAttribute *Find(std::string_view name);
    const TSynAttribute *Find(std::string_view name) const;

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const TSynAttributes &) const = default;

private:
    std::vector<TSynAttribute> m_items;
};
