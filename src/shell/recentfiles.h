#pragma once

#include <functional>
#include <string>
#include <vector>

// The recently used files, most recent first, as kept in Histry.DB (one full path a line).
class TRecentFiles
{
public:
    const std::vector<std::string> &Paths() const { return m_paths; }

    // Puts path at the top, removing an entry that differs only in letter case.
    void MoveToTop(const std::string &path);
    // A file or folder was renamed: entries of it, or below the folder, take the new path.
    void Rename(const std::string &from, const std::string &to);

    // Reads the history file; a missing or unreadable file leaves the list empty.
    void Load(const std::string &file);
    // Writes the list, creating the folder first. False when it could not be written.
    bool Save(const std::string &file) const;

    struct TMenuEntry
    {
        std::string Caption; // relative to the program folder where possible
        std::string Path;
    };
    // The submenu: of the first nine entries, those whose file exists (so possibly fewer).
    std::vector<TMenuEntry> MenuEntries(const std::string &programFolder,
                                        const std::function<bool(const std::string &)> &fileExists) const;

private:
    std::vector<std::string> m_paths;
};
