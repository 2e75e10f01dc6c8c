#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "settingsfile.h"

// One line of a section: Key=Value, or a line without "=" kept as it was read.
struct TIniEntry
{
    std::string Key;
    std::string Value;
    bool HasSeparator = true;
};

struct TIniSection
{
    std::string Name;
    std::vector<TIniEntry> Entries;
};

// An INI file held whole in memory. Section and key names match without regard to ASCII
// case; the first of duplicate keys is the one read and written, a duplicate section
// continues the first one. Blank lines, comments (";") and lines before the first section
// are dropped; every other line survives a rewrite. Nothing touches the disk until Save.
class TIniFile
{
public:
    TIniFile() = default;
    explicit TIniFile(std::string_view text);

    // Reads path whole (a missing file reads as empty). On failure the object is empty and
    // the result carries the reason.
    TFileResult Load(const std::string &path);
    // Writes the whole text through a temporary file and a rename.
    TFileResult Save(const std::string &path) const;

    void SetText(std::string_view text);
    // Each section in order of first appearance: its name line, its entries, an empty line;
    // every line ends in SettingsLineEnd, or in lineEnd for a file with a fixed convention.
    std::string Text() const { return Text(SettingsLineEnd); }
    std::string Text(std::string_view lineEnd) const;

    const std::vector<TIniSection> &Sections() const { return m_sections; }
    const TIniSection *FindSection(std::string_view section) const;
    bool SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }
    bool ValueExists(std::string_view section, std::string_view key) const;

    std::optional<std::string> ReadValue(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Missing or not a number gives the default.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Replaces the first entry of key (taking the given spelling) or appends one, creating the
    // section at the end when needed. Line breaks and NULs in the text would split the line
    // on the next read, so they are written as blanks.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    void DeleteKey(std::string_view section, std::string_view key);
    void EraseSection(std::string_view section);

private:
    TIniSection &SectionForWrite(std::string_view section);
    const TIniEntry *FindEntry(std::string_view section, std::string_view key) const;
    void Reindex();

    std::vector<TIniSection> m_sections;
    // Folded name -> index into m_sections, and per section folded key -> first entry.
    std::unordered_map<std::string, size_t> m_sectionIndex;
    std::vector<std::unordered_map<std::string, size_t>> m_keyIndex;
};

// ASCII case folding used for every name comparison of the settings files.
std::string FoldIniName(std::string_view name);
