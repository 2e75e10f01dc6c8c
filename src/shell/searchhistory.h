#pragma once

#include <string>
#include <vector>

// The history of a search or replacement box (Find.db, RepFind.db, RepRep.db): one entry a
// line, oldest first, without a size limit. Read as UTF-8 or Shift_JIS, written as UTF-8.
class TSearchHistory
{
public:
    const std::vector<std::string> &Entries() const { return m_entries; }

    // Moves text to the end, removing an entry equal to it but for letter case. Empty text is
    // not kept.
    void Add(const std::string &text);

    // A missing or unreadable file leaves the history empty.
    void Load(const std::string &file);
    // Creates the folder first. False when the file could not be written.
    bool Save(const std::string &file) const;

private:
    std::vector<std::string> m_entries;
};
