/*
 * Keeps a search box's history in memory and moves it to and from a settings file, one entry per
 * line. Adding keeps entries unique regardless of letter case and puts the latest at the end.
 */
#include "searchhistory.h"

#include "lineends.h"
#include "settingsfile.h"

#include <QFileInfo>
#include <QString>

namespace {

bool SameIgnoringCase(const std::string &a, const std::string &b)
{
    // Compared through QString, so case folding also covers letters beyond ASCII.
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

} // namespace

void TSearchHistory::Add(const std::string &text)
{
    if (text.empty())
        return;
    std::erase_if(m_entries, [&text](const std::string &entry) { return SameIgnoringCase(entry, text); });
    m_entries.push_back(text);
}

void TSearchHistory::Load(const std::string &file)
{
    m_entries.clear();
    const TReadResult read = ReadSettingsFile(file);
    if (!read.Ok || !read.Exists)
        return;
    // Blank lines are dropped, so an empty entry is never loaded.
    for (std::string &line : SplitTextLines(read.Text))
        if (!line.empty())
            m_entries.push_back(std::move(line));
}

bool TSearchHistory::Save(const std::string &file) const
{
    // The folder is created from the file's directory part before writing.
    CreateSettingsFolder(QFileInfo(QString::fromStdString(file)).path().toStdString());
    std::string text;
    for (const std::string &entry : m_entries) {
        text += entry;
        text += SettingsLineEnd;
    }
    return WriteSettingsFile(file, text).Ok;
}
