/*
 * Holds the history list, most recent first. Load and Save move it to and from the settings file
 * one path per line. MoveToTop and Rename update it in memory, and MenuEntries picks what the
 * submenu shows.
 */
#include "recentfiles.h"

#include "lineends.h"
#include "settingsfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr size_t MenuEntryLimit = 9;

bool SameIgnoringCase(const std::string &a, const std::string &b)
{
    // Comparing as QString lets letter case fold beyond ASCII instead of byte by byte.
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

} // namespace

void TRecentFiles::MoveToTop(const std::string &path)
{
    // Every case-insensitive duplicate is removed before the path is inserted as given, so the new
    // spelling wins: "A.txt" followed by MoveToTop("a.txt") leaves one entry, "a.txt", at the top.
    std::erase_if(m_paths, [&path](const std::string &entry) { return SameIgnoringCase(entry, path); });
    m_paths.insert(m_paths.begin(), path);
}

void TRecentFiles::Rename(const std::string &from, const std::string &to)
{
    for (std::string &entry : m_paths) {
        // Matching here is exact and case-sensitive, unlike MoveToTop.
        if (entry == from)
            entry = to;
        else if (entry.size() > from.size() && entry.compare(0, from.size(), from) == 0 && entry[from.size()] == '/')
            entry = to + entry.substr(from.size());
    }
}

void TRecentFiles::Load(const std::string &file)
{
    m_paths.clear();
    const TReadResult read = ReadSettingsFile(file);
    if (!read.Ok || !read.Exists)
        return;
    // Empty lines are skipped, so blank lines in the file make no entries.
    for (std::string &line : SplitTextLines(read.Text))
        if (!line.empty())
            m_paths.push_back(std::move(line));
}

bool TRecentFiles::Save(const std::string &file) const
{
    // The result is not checked; a failure to create the folder shows up when the write fails.
    CreateSettingsFolder(QFileInfo(QString::fromStdString(file)).path().toStdString());
    std::string text;
    for (const std::string &path : m_paths) {
        text += path;
        // Every line, including the last, ends with SettingsLineEnd.
        text += SettingsLineEnd;
    }
    return WriteSettingsFile(file, text).Ok;
}

std::vector<TRecentFiles::TMenuEntry>
TRecentFiles::MenuEntries(const std::string &programFolder,
                          const std::function<bool(const std::string &)> &fileExists) const
{
    std::vector<TMenuEntry> entries;
    const QDir base(QString::fromStdString(programFolder));
    const size_t count = std::min(m_paths.size(), MenuEntryLimit);
    for (size_t i = 0; i < count; ++i) {
        const std::string &path = m_paths[i];
        // A missing file still uses up one of the nine slots, so the menu can show fewer entries
        // even when more exist further down the list.
        if (!fileExists(path))
            continue;
        // One tree on this system, so every path can be written relative to the program.
        entries.push_back({QDir::toNativeSeparators(base.relativeFilePath(QString::fromStdString(path))).toStdString(),
                           path});
    }
    return entries;
}
