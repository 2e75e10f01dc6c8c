/*
 * Reads and rewrites the favourite folders file as a whole: Folders splits the decoded text into
 * lines, ExistingFolders filters them, and Add reads, reorders and writes the full list back.
 */
#include "favbook.h"

#include "atomicwrite.h"
#include "fileerrortext.h"
#include "textdecode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

QStringList TFavBook::Folders() const
{
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The bytes are decoded by DecodeUtf8OrShiftJis before splitting; both CR LF and LF endings
    // work, and empty lines are skipped.
    const std::string text = DecodeUtf8OrShiftJis(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    QStringList folders;
    for (QString line : QString::fromStdString(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            folders.append(line);
    }
    return folders;
}

QStringList TFavBook::ExistingFolders() const
{
    QStringList shown;
    for (const QString &folder : Folders())
        if (QFileInfo(folder).isDir())
            shown.append(folder);
    return shown;
}

QString TFavBook::Add(const QString &folder) const
{
    QStringList folders = Folders();
    // Removing exact matches before prepending means that adding a listed folder again moves it to
    // the top.
    folders.removeAll(folder);
    folders.prepend(folder);
    QDir().mkpath(QFileInfo(m_file).path());
    QByteArray bytes;
    for (const QString &line : folders)
        bytes += line.toUtf8() + "\r\n";
    const TAtomicWriteResult written =
        WriteFileAtomically(QFile::encodeName(m_file).toStdString(), std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    // An empty string means the write succeeded.
    if (written)
        return {};
    return FileErrorText(written.Errno);
}
