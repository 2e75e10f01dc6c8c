#pragma once

#include <QString>
#include <QStringList>

// The favourite folders of the file panel: FavBook.db in the settings folder, one folder a
// line (UTF-8, CR LF), the most recently added first.
class TFavBook
{
public:
    explicit TFavBook(QString file) : m_file(std::move(file)) {}

    const QString &File() const { return m_file; }
    // The folders as stored (a missing file: none).
    QStringList Folders() const;
    // The folders whose folder exists, in file order (the menu's entries).
    QStringList ExistingFolders() const;
    // Puts folder on top, removing a line of the same path (another letter case is another
    // folder), creating the settings folder; written through a temporary file and a rename.
    // The reason when it could not be written.
    QString Add(const QString &folder) const;

private:
    QString m_file;
};
