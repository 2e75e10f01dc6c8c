/*
 * Builds the folder-list rows and their attribute bits. BuildDirRows normalises the path and adds
 * one row for the root and one for each path component. It then lists the folder with readdir and
 * fstatat, keeps its folders (and, with fileListUp, everything else), and can sort them.
 * ZQAttributesOf and the listing both get their bits from ZQEntryAttributes, using the mode of
 * what a link leads to and the link flag.
 */
#include "zqdirrows.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The mode already follows links. A link whose target is neither file nor folder (a dangling one,
// with mode S_IFLNK) gets no system bit, while a device or pipe does. Example: ".cache", writable
// and a folder, gives zqHidden|zqDirectory = 18.
int ZQEntryAttributes(std::string_view name, bool writable, bool isLink, unsigned mode)
{
    int attr = 0;
    if (name.starts_with('.'))
        attr |= zqHidden;
    if (!writable)
        attr |= zqReadOnly;
    if (S_ISDIR(mode))
        attr |= zqDirectory;
    else if (!isLink && !S_ISREG(mode))
        attr |= zqSystem;
    return attr;
}

int ZQAttributesOf(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat linkStat {};
    if (::lstat(native.constData(), &linkStat) != 0)
        return 0;
    const bool isLink = S_ISLNK(linkStat.st_mode);
    struct stat target = linkStat;
    // A link that cannot be followed keeps S_IFLNK as its mode, so it counts as neither a folder
    // nor a system entry.
    if (isLink && ::stat(native.constData(), &target) != 0)
        target.st_mode = S_IFLNK;
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    return ZQEntryAttributes(name.toStdString(), ::access(native.constData(), W_OK) == 0, isLink, target.st_mode);
}

TZQDirRows BuildDirRows(const QString &directory, bool fileListUp, bool sort, const QCollator &collator)
{
    TZQDirRows rows;
    QString path = directory;
    // One replace pass can leave "//" behind ("///" becomes "//"), hence the loop until none
    // remains.
    while (path.contains(QLatin1String("//")))
        path.replace(QLatin1String("//"), QLatin1String("/"));
    // An empty or relative path is taken as rooted: "home/x" becomes "/home/x".
    if (path.isEmpty() || !path.startsWith(u'/'))
        path.prepend(u'/');

    rows.Items.push_back({QStringLiteral("/"), QStringLiteral("/"), 0, zqDirectory, true});
    QString accumulated;
    for (const QString &component : path.split(u'/', Qt::SkipEmptyParts)) {
        accumulated += u'/' + component;
        // A row's level equals its index: the root is row 0 at level 0, "/home" is row 1 at level
        // 1, "/home/x" is row 2 at level 2.
        rows.Items.push_back({accumulated, component, static_cast<int>(rows.Items.size()), zqDirectory, true});
    }
    // The path is rebuilt from its components, so a trailing slash is dropped and only the root
    // keeps "/". Selected is the last path row, the folder itself.
    rows.Directory = accumulated.isEmpty() ? QStringLiteral("/") : accumulated;
    rows.Selected = static_cast<int>(rows.Items.size()) - 1;

    // readdir order is the order the file system returns, which the unsorted list keeps.
    const int level = static_cast<int>(rows.Items.size());
    // Entries sit one level below the folder's own row because level is the count of path rows;
    // for "/home" there are two path rows, so entries get level 2.
    std::vector<TZQDirItem> entries;
    const QByteArray native = QFile::encodeName(rows.Directory);
    // A folder that cannot be opened yields only the path rows, and no error is reported.
    if (DIR *dir = ::opendir(native.constData())) {
        const int dirFd = ::dirfd(dir);
        while (const dirent *entry = ::readdir(dir)) {
            const std::string_view name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            // Without files, an entry the system already calls something else than a folder
            // or a link needs no look-up (a folder of thousands of files lists at once).
            if (!fileListUp && entry->d_type != DT_DIR && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
                continue;
            struct stat linkStat {};
            // An entry that vanished, or cannot be stat-ed between readdir and here, is skipped.
            if (::fstatat(dirFd, entry->d_name, &linkStat, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            const bool isLink = S_ISLNK(linkStat.st_mode);
            struct stat target = linkStat;
            if (isLink && ::fstatat(dirFd, entry->d_name, &target, 0) != 0)
                target.st_mode = S_IFLNK; // a dangling link is a file row
            const bool folder = S_ISDIR(target.st_mode);
            if (!folder && !fileListUp)
                continue;
            const QString nameText = QFile::decodeName(entry->d_name);
            const QString full = rows.Directory == u"/" ? u'/' + nameText : rows.Directory + u'/' + nameText;
            // Write access is checked for this user on the entry itself, following links.
            const bool writable = ::faccessat(dirFd, entry->d_name, W_OK, 0) == 0;
            entries.push_back({full, nameText, level, ZQEntryAttributes(name, writable, isLink, target.st_mode), folder});
        }
        ::closedir(dir);
    }
    if (sort) {
        // stable_sort keeps readdir order among names the collator ranks equal. Folders go first
        // because the comparison returns a.IsFolder only when the two rows differ in that flag.
        std::stable_sort(entries.begin(), entries.end(), [&collator](const TZQDirItem &a, const TZQDirItem &b) {
            if (a.IsFolder != b.IsFolder)
                return a.IsFolder;
            return collator.compare(a.Name, b.Name) < 0;
        });
    }
    // The path rows stay above the entries whether sorted or not.
    rows.Items.insert(rows.Items.end(), entries.begin(), entries.end());
    return rows;
}
