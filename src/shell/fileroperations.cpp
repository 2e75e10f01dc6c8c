/*
 * Low-level file operations on native paths: recursive removal and copying through POSIX calls,
 * rename without replacing, duplicating under the first free "コピー" name, and moving entries into a
 * trash laid out in files and info folders. Errors come back as errno values, or as texts from
 * FileErrorText for the trash. Copying stops at the first fault, while removal goes on with the
 * remaining children and reports the first error. New copies and trash records are made with
 * O_EXCL, mkdir, symlink or RENAME_NOREPLACE, which refuse an existing name, and callers loop over
 * numbered names on EEXIST.
 */
#include "fileroperations.h"

#include "fileerrortext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// File names in the local 8-bit encoding the file system uses.
std::string Native(const QString &path) { return QFile::encodeName(path).toStdString(); }

// Removes name relative to parentFd without following links, so a link to a folder is unlinked,
// not entered. Returns 0 or the errno of the first failure.
int RemoveAt(int parentFd, const char *name)
{
    struct stat info {};
    if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(parentFd, name, 0) == 0 ? 0 : errno;
    const int dirFd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0)
        return errno;
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        const int error = errno;
        ::close(dirFd);
        return error;
    }
    // All names are collected before anything is removed, so the folder is not changed while it is
    // being read.
    std::vector<std::string> names;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        if (entryName != "." && entryName != "..")
            names.emplace_back(entryName);
    }
    int error = 0;
    // Every child is tried even after a failure; only the first error is kept, and the folder
    // itself is then left in place.
    for (const std::string &child : names)
        if (const int failed = RemoveAt(dirFd, child.c_str()); failed && !error)
            error = failed;
    ::closedir(dir);
    if (error)
        return error;
    return ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0 ? 0 : errno;
}

// Writes the bytes of from into a new file to with mode's permission bits, which the umask still
// narrows; O_EXCL makes it fail with EEXIST rather than overwrite.
int CopyFileExclusive(const std::string &from, const std::string &to, mode_t mode)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    char buffer[1 << 16];
    int error = 0;
    while (true) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (got == 0)
            break;
        // write may take fewer bytes than asked, so it loops until the whole chunk is out,
        // retrying on EINTR.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            done += put;
        }
        if (error)
            break;
    }
    ::close(in);
    // An error reported by close counts too, unless an earlier error is already kept.
    if (::close(out) != 0 && !error)
        error = errno;
    if (error)
        ::unlink(to.c_str()); // the half copy is ours: we created it exclusively
    return error;
}

// Creates to as a copy of from; EEXIST when to exists (nothing is touched then).
int CopyEntry(const std::string &from, const std::string &to)
{
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0)
        return errno;
    if (S_ISLNK(info.st_mode)) {
        // Room for the target length lstat reports, or 4096 when it reports none, plus one byte.
        std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(from.c_str(), target.data(), target.size());
        if (length < 0)
            return errno;
        target.resize(static_cast<size_t>(length));
        // The link is copied as a link with the same target text, not as what it points to.
        return ::symlink(target.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    if (!S_ISDIR(info.st_mode))
        return CopyFileExclusive(from, to, info.st_mode);
    // S_IRWXU is added so the new folder can be filled even when the source is read-only; the
    // source's own bits are set once the contents are in.
    if (::mkdir(to.c_str(), (info.st_mode & 07777) | S_IRWXU) != 0)
        return errno;
    DIR *dir = ::opendir(from.c_str());
    if (!dir)
        return errno;
    int error = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (const int failed = CopyEntry(from + '/' + entry->d_name, to + '/' + entry->d_name); failed) {
            // Only the copy's own name may say "taken"; inside the new folder it is a fault.
            error = failed == EEXIST ? EIO : failed;
            break;
        }
    }
    ::closedir(dir);
    ::chmod(to.c_str(), info.st_mode & 07777);
    return error;
}

// The trash of the volume of a file on device: the home trash when the file lies on its
// volume, else ".Trash-<uid>" at the top of the file's volume. Made when missing; empty when
// there is none to be had.
QString TrashFolderFor(const QString &path, dev_t device)
{
    // A usable trash has files and info subfolders, and its top must be a real folder, not a link,
    // owned by this user.
    auto usable = [](const QString &folder) {
        if (!QDir().mkpath(folder + QStringLiteral("/files")) || !QDir().mkpath(folder + QStringLiteral("/info")))
            return false;
        struct stat info {};
        return ::lstat(Native(folder).c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
    };
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored.
    if (data.isEmpty() || !data.startsWith(u'/'))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    QDir().mkpath(data);
    struct stat dataInfo {};
    if (::stat(Native(data).c_str(), &dataInfo) == 0) {
        // On the data folder's device, the home trash is the one to use, and there is none when it
        // cannot be made usable.
        if (dataInfo.st_dev == device)
            return usable(data + QStringLiteral("/Trash")) ? data + QStringLiteral("/Trash") : QString();
    } else if (QStorageInfo(path).rootPath() == QStorageInfo(QDir::homePath()).rootPath()) {
        return QString(); // the home trash is the one, and it cannot be made
    }
    QString top = QStorageInfo(path).rootPath();
    if (top.isEmpty())
        return QString();
    // At "/" the prefix is dropped to avoid a double slash; e.g. uid 1000 on a volume mounted at
    // /mnt/d gives "/mnt/d/.Trash-1000".
    const QString trash = (top == u"/" ? QString() : top) + QStringLiteral("/.Trash-%1").arg(::getuid());
    return usable(trash) ? trash : QString();
}

QString FileErrorReason(int error) { return FileErrorText(error); }

} // namespace

int RemoveEntry(const QString &path)
{
    // A relative path is resolved against the current folder.
    return RemoveAt(AT_FDCWD, Native(path).c_str());
}

int RenameEntry(const QString &from, const QString &to)
{
    // Atomic: a name that appears between a check and the rename is still not replaced.
    if (::renameat2(AT_FDCWD, Native(from).c_str(), AT_FDCWD, Native(to).c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS means the flag or the call itself is not supported; any other error is
    // final.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that flag: check, then rename (the check is all it allows).
    struct stat info {};
    if (::lstat(Native(to).c_str(), &info) == 0)
        return EEXIST;
    return ::rename(Native(from).c_str(), Native(to).c_str()) == 0 ? 0 : errno;
}

QString DuplicateName(const QString &name, bool isFolder, int n)
{
    QString base = name;
    QString extension;
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at position 0 is not an extension, and folders keep their whole name; e.g. "a.tar.gz"
    // gives "a.tar - コピー.gz", and with n 2 it gives "a.tar - コピー (2).gz".
    if (!isFolder && dot > 0) { // ".profile" is all name
        base = name.left(dot);
        extension = name.mid(dot);
    }
    const QString copy = n <= 1 ? QStringLiteral(" - コピー") : QStringLiteral(" - コピー (%1)").arg(n);
    return base + copy + extension;
}

TDuplicateResult DuplicateEntry(const QString &path)
{
    const QFileInfo info(path);
    struct stat entry {};
    if (::lstat(Native(path).c_str(), &entry) != 0)
        return {QString(), errno};
    const bool folder = S_ISDIR(entry.st_mode);
    const QString folderPath = info.path();
    // Tries n from 1 upward and moves on only when the name is taken; after 9999 taken names it
    // gives EEXIST.
    for (int n = 1; n < 10000; ++n) {
        const QString copy = folderPath + u'/' + DuplicateName(info.fileName(), folder, n);
        // CopyEntry reports EEXIST only for the copy's own name, so a clash inside a copied folder
        // is not mistaken for a taken name.
        const int error = CopyEntry(Native(path), Native(copy));
        if (error == EEXIST)
            continue;
        if (error)
            return {QString(), error};
        return {copy, 0};
    }
    return {QString(), EEXIST};
}

TTrashResult TrashEntry(const QString &path)
{
    // Our own freedesktop trash: the library's version, when it finds no trash folder, moves
    // the entry into "files" below the current folder instead of failing.
    const std::string source = Native(QFileInfo(path).absoluteFilePath());
    struct stat entry {};
    if (::lstat(source.c_str(), &entry) != 0)
        return {false, FileErrorReason(errno)};
    const QString trash = TrashFolderFor(QFileInfo(path).absoluteFilePath(), entry.st_dev);
    if (trash.isEmpty())
        return {false, QStringLiteral("このファイルのあるボリュームにはゴミ箱を作れません")};
    const QString name = QFileInfo(path).fileName();
    // The path is percent-encoded with "/" kept; the date is local time in ISO form.
    const QByteArray info = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") +
                            "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + "\n";
    for (int n = 1; n < 10000; ++n) {
        // Stored names run "x", "x 2", "x 3" and so on, and one name is shared by the info record
        // and the files entry.
        const QString stored = n == 1 ? name : QStringLiteral("%1 %2").arg(name).arg(n);
        const std::string infoPath = Native(trash + QStringLiteral("/info/") + stored + QStringLiteral(".trashinfo"));
        // The record is claimed first with O_EXCL, which reserves the name before the entry is
        // moved.
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {false, FileErrorReason(errno)};
        }
        // A short write counts as a failure, and the record is removed again.
        const bool written = ::write(fd, info.constData(), static_cast<size_t>(info.size())) == info.size();
        const int writeError = errno;
        ::close(fd);
        if (!written) {
            ::unlink(infoPath.c_str());
            return {false, FileErrorReason(writeError)};
        }
        const std::string target = Native(trash + QStringLiteral("/files/") + stored);
        // rename works only within one file system, which is why the trash is looked for on the
        // entry's own volume.
        if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
            const int error = errno;
            ::unlink(infoPath.c_str());
            // A files entry of that name without a record: the record just made is dropped and the
            // next number is tried.
            if (error == EEXIST)
                continue;
            return {false, FileErrorReason(error)};
        }
        return {true, QString()};
    }
    return {false, FileErrorReason(EEXIST)};
}
