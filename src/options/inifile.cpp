/*
 * Keeps a settings file as ordered sections of entries plus two indexes of case-folded names, so
 * reads find the first matching section and key without scanning. SetText parses text into
 * m_sections and builds m_sectionIndex and m_keyIndex as it goes, while Text rebuilds the file
 * from m_sections alone. Writes go through SectionForWrite and keep the indexes in step by
 * appending. DeleteKey and EraseSection remove entries or sections and then call Reindex, because
 * removal shifts the positions the indexes hold; m_keyIndex holds one map per section, at the same
 * position as that section.
 */
#include "inifile.h"

#include "inivalue.h"
#include "textlines.h"

namespace {

// Bytes up to the space, and DEL, count as blank. The cast to unsigned char keeps the bytes of
// UTF-8 characters (0x80 and up) from being taken as control bytes, so non-ASCII text at either
// end survives stripping.
bool IsBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
}

std::string_view Strip(std::string_view text)
{
    while (!text.empty() && IsBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// CR, LF and NUL are each replaced by one blank, so the length stays the same: "a\r\nb" becomes "a
// b".
std::string OneLine(std::string_view text)
{
    std::string result(text);
    for (char &c : result) {
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    return result;
}

} // namespace

// Only A to Z are lowered, and every other byte, including each byte of a UTF-8 character, is
// copied unchanged. So "FName" and "fname" match, but non-ASCII names match only byte for byte.
std::string FoldIniName(std::string_view name)
{
    std::string folded(name);
    for (char &c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

TIniFile::TIniFile(std::string_view text)
{
    SetText(text);
}

TFileResult TIniFile::Load(const std::string &path)
{
    const TReadResult read = ReadSettingsFile(path);
    // On a failed read the text is cleared, so a failed Load never leaves an earlier file's
    // sections behind.
    SetText(read.Ok ? std::string_view(read.Text) : std::string_view());
    return read.Ok ? TFileResult{} : TFileResult::Failure(read.Reason);
}

TFileResult TIniFile::Save(const std::string &path) const
{
    return WriteSettingsFile(path, Text());
}

void TIniFile::SetText(std::string_view text)
{
    // All three containers are cleared together, so the indexes start empty along with the
    // sections.
    m_sections.clear();
    m_sectionIndex.clear();
    m_keyIndex.clear();
    TIniSection *current = nullptr;
    for (std::string_view line : SplitLineViews(text)) {
        line = Strip(line);
        if (line.empty() || line.front() == ';')
            continue;
        // "[ Main ]" gives the section "Main", and "[]" passes the size test and names a section
        // with an empty name. A repeated header returns the existing section, so its later lines
        // are appended to the first one.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = &SectionForWrite(Strip(line.substr(1, line.size() - 2)));
            continue;
        }
        // Lines before any section header have no section to join and are dropped.
        if (!current)
            continue;
        // current points into m_sections and stays valid, because the vector grows only at header
        // lines, where current is reassigned. Its offset is the index shared with m_keyIndex.
        const size_t index = static_cast<size_t>(current - m_sections.data());
        const auto equals = line.find('=');
        TIniEntry entry;
        // A line without "=" keeps its whole text as Key and is not indexed, so reads never find
        // it, yet Text writes it back as it was.
        if (equals == std::string_view::npos) {
            entry.Key = std::string(line);
            entry.HasSeparator = false;
        } else {
            entry.Key = std::string(Strip(line.substr(0, equals)));
            entry.Value = std::string(Strip(line.substr(equals + 1)));
            // try_emplace keeps the first position of a key. With "Size=1" then "size=2", the
            // index stays on "Size", and the second line is only kept for rewriting.
            m_keyIndex[index].try_emplace(FoldIniName(entry.Key), current->Entries.size());
        }
        current->Entries.push_back(std::move(entry));
    }
}

// Of the original layout only the order survives: keys and values are stripped, one blank line
// follows each section, and every line uses the given ending, so "A = 1" is written "A=1".
std::string TIniFile::Text(std::string_view lineEnd) const
{
    std::string text;
    for (const auto &section : m_sections) {
        text += '[';
        text += section.Name;
        text += ']';
        text += lineEnd;
        for (const auto &entry : section.Entries) {
            text += entry.Key;
            if (entry.HasSeparator) {
                text += '=';
                text += entry.Value;
            }
            text += lineEnd;
        }
        text += lineEnd;
    }
    return text;
}

const TIniSection *TIniFile::FindSection(std::string_view section) const
{
    const auto found = m_sectionIndex.find(FoldIniName(section));
    return found == m_sectionIndex.end() ? nullptr : &m_sections[found->second];
}

const TIniEntry *TIniFile::FindEntry(std::string_view section, std::string_view key) const
{
    const auto foundSection = m_sectionIndex.find(FoldIniName(section));
    if (foundSection == m_sectionIndex.end())
        return nullptr;
    // m_keyIndex is parallel to m_sections, so the section's position selects its key map.
    const auto &keys = m_keyIndex[foundSection->second];
    const auto foundKey = keys.find(FoldIniName(key));
    if (foundKey == keys.end())
        return nullptr;
    return &m_sections[foundSection->second].Entries[foundKey->second];
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const
{
    return FindEntry(section, key) != nullptr;
}

std::optional<std::string> TIniFile::ReadValue(std::string_view section, std::string_view key) const
{
    // An entry that is present with an empty value gives an empty string, not nothing; only a
    // missing key gives nothing.
    if (const TIniEntry *entry = FindEntry(section, key))
        return entry->Value;
    return std::nullopt;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    if (const TIniEntry *entry = FindEntry(section, key))
        return entry->Value;
    return std::string(defaultValue);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const
{
    const TIniEntry *entry = FindEntry(section, key);
    // A value that exists but fails to parse also falls back to the default, for example "abc" or
    // "2147483648".
    if (!entry)
        return defaultValue;
    return ParseIniInteger(entry->Value).value_or(defaultValue);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    const TIniEntry *entry = FindEntry(section, key);
    if (!entry)
        return defaultValue;
    return ParseIniBool(entry->Value).value_or(defaultValue);
}

TIniSection &TIniFile::SectionForWrite(std::string_view section)
{
    // The new index is the size before the push, which is where the section lands. m_keyIndex gets
    // its empty map at the same position to stay parallel.
    const auto [found, added] = m_sectionIndex.try_emplace(FoldIniName(section), m_sections.size());
    if (added) {
        m_sections.push_back({std::string(section), {}});
        m_keyIndex.emplace_back();
    }
    return m_sections[found->second];
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // Outer blanks would not survive the next read anyway; stripping here keeps the folded
    // index in step with what a reader of the file will see.
    const std::string cleanKey(Strip(OneLine(key)));
    // OneLine runs before Strip, so a break at either end becomes a blank and is stripped away;
    // "Main\n" names the section "Main".
    TIniSection &target = SectionForWrite(Strip(OneLine(section)));
    const size_t index = static_cast<size_t>(&target - m_sections.data());
    // The folded key maps to the end of Entries only when it is new; otherwise it points at the
    // first existing entry, which is overwritten below.
    const auto [found, added] = m_keyIndex[index].try_emplace(FoldIniName(cleanKey), target.Entries.size());
    if (added)
        target.Entries.push_back({cleanKey, {}, true});
    TIniEntry &entry = target.Entries[found->second];
    // Key is assigned again so that the latest spelling is the one written; the folded index key
    // does not change.
    entry.Key = cleanKey;
    entry.Value = std::string(Strip(OneLine(value)));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    WriteString(section, key, FormatIniInteger(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, FormatIniBool(value));
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    const auto foundSection = m_sectionIndex.find(FoldIniName(section));
    if (foundSection == m_sectionIndex.end())
        return;
    auto &entries = m_sections[foundSection->second].Entries;
    const std::string folded = FoldIniName(key);
    // Every entry of the key is removed, duplicates included. Lines without "=" are kept even if
    // their text equals the key.
    std::erase_if(entries, [&](const TIniEntry &entry) {
        return entry.HasSeparator && FoldIniName(entry.Key) == folded;
    });
    // Erasing shifts later entries, so the stored positions are rebuilt.
    Reindex();
}

void TIniFile::EraseSection(std::string_view section)
{
    const auto found = m_sectionIndex.find(FoldIniName(section));
    if (found == m_sectionIndex.end())
        return;
    // Erasing a section shifts every later section down by one, so both indexes are stale until
    // Reindex runs.
    m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(found->second));
    Reindex();
}

// Rebuilds both indexes from m_sections alone, keeping the first section and the first entry of
// each folded name, as SetText does. m_keyIndex is first reset to one empty map per section.
void TIniFile::Reindex()
{
    m_sectionIndex.clear();
    m_keyIndex.assign(m_sections.size(), {});
    for (size_t s = 0; s < m_sections.size(); ++s) {
        m_sectionIndex.try_emplace(FoldIniName(m_sections[s].Name), s);
        const auto &entries = m_sections[s].Entries;
        for (size_t e = 0; e < entries.size(); ++e) {
            if (entries[e].HasSeparator)
                m_keyIndex[s].try_emplace(FoldIniName(entries[e].Key), e);
        }
    }
}
