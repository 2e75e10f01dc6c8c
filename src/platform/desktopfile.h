#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A freedesktop key file (desktop entry, mimeapps.list) edited in place: every line the
// program does not change, comments and other groups included, is written back as it was
// read. Group and key names match exactly, as the format requires.
class TDesktopFile
{
public:
    TDesktopFile() = default;
    explicit TDesktopFile(std::string_view text);

    void SetText(std::string_view text);
    std::string Text() const;

    bool HasGroup(std::string_view group) const;
    // The raw value (escapes kept) of the first entry of key in group.
    std::optional<std::string> Value(std::string_view group, std::string_view key) const;
    // Replaces the first entry of key, or appends one at the end of the group, creating the
    // group at the end of the file when it is missing.
    void SetValue(std::string_view group, std::string_view key, std::string_view value);
    void RemoveKey(std::string_view group, std::string_view key);

private:
    struct TLine
    {
        std::string Text;
        std::string Group; // the group the line belongs to; empty before the first group
        std::string Key;   // empty for headers, comments, blank lines
        std::string Value;
    };
    // Index of the first entry of key in group, or the line count.
    size_t FindEntry(std::string_view group, std::string_view key) const;

    std::vector<TLine> m_lines;
};

// The entries of a list value ("a;b;c;"), empty entries dropped.
std::vector<std::string> SplitDesktopList(std::string_view value);
// The list written back with a ";" after each entry.
std::string JoinDesktopList(const std::vector<std::string> &entries);
