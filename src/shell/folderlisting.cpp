/*
 * Lists one folder with POSIX calls into TFolderEntry rows, each with a collation key, attributes,
 * size and modification time, and puts ".." first everywhere except at "/". Each entry is examined
 * without following links, and then the link's target decides between folder and file. A stop flag
 * ends reading early, returning what has been gathered so far. When a batch callback is given,
 * sorted chunks are handed to it every batchMs milliseconds, and only the entries after the last
 * chunk are returned.
 */
#include "folderlisting.h"

#include "zqdirrows.h"

#include <QCollator>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <memory>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 MilliSeconds(const struct timespec &time)
{
    // Truncates to whole milliseconds: 2 s plus 999999999 ns gives 2999.
    return static_cast<qint64>(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

} // namespace

int CompareEntries(const TFolderEntry &a, const TFolderEntry &b)
{
    // Three-way: folders before files, ".." before the other folders, then by collation key, with
    // the raw name breaking ties.
    if (a.IsFolder != b.IsFolder)
        return a.IsFolder ? -1 : 1;
    if (a.IsParent != b.IsParent)
        return a.IsParent ? -1 : 1;
    if (const int byKey = a.Key.compare(b.Key))
        return byKey;
    return a.Name.compare(b.Name);
}

bool EntryStateDiffers(const TFolderEntry &a, const TFolderEntry &b)
{
    // Compares only state, not names, so it is meant for two entries already matched by name.
    return a.Attributes != b.Attributes || a.Size != b.Size || a.Time != b.Time;
}

std::vector<TFolderEntry> ListFolder(const QString &folder, const QCollator &collator, const std::atomic<bool> &stop,
                                     const TFolderBatch &batch, int batchMs)
{
    std::vector<TFolderEntry> entries;
    const QByteArray native = QFile::encodeName(folder);
    const bool root = folder == u"/";
    // The C locale's keys are the bare characters, whatever the collator's case rule: the
    // names are folded first, so that case does not count there either.
    const bool foldCase =
        collator.locale().language() == QLocale::C && collator.caseSensitivity() == Qt::CaseInsensitive;
    auto add = [&](int dirFd, const char *name, bool parent) {
        // Relative to the open folder: one short look-up per entry, not a walk of the whole path.
        const int at = dirFd >= 0 ? dirFd : AT_FDCWD;
        // With the folder open, the bare name is looked up relative to its descriptor and is not
        // copied. Without it, the full path is used, and only ".." can reach here then.
        const QByteArray where = dirFd >= 0 ? QByteArray::fromRawData(name, int(qstrlen(name))) : native + '/' + name;
        struct stat linkStat {};
        // An entry that cannot be examined is dropped, but ".." is still listed as a folder.
        if (::fstatat(at, where.constData(), &linkStat, AT_SYMLINK_NOFOLLOW) != 0) {
            if (!parent)
                return;
            linkStat.st_mode = S_IFDIR;
        }
        const bool isLink = S_ISLNK(linkStat.st_mode);
        struct stat target = linkStat;
        // The second look follows the link; a dangling link keeps the link's own mode.
        if (isLink && ::fstatat(at, where.constData(), &target, 0) != 0)
            target = linkStat; // a dangling link is a file row
        const bool folderEntry = S_ISDIR(target.st_mode);
        // Flags 0 make the write check follow links, so it applies to the target.
        const bool writable = ::faccessat(at, where.constData(), W_OK, 0) == 0;
        const QString text = QFile::decodeName(name);
        // Under the C locale, when case is to be ignored, the key is built from the case-folded
        // name.
        TFolderEntry entry{text, QByteArray(name), collator.sortKey(foldCase ? text.toCaseFolded() : text)};
        entry.IsFolder = folderEntry;
        entry.IsParent = parent;
        entry.Attributes = ZQEntryAttributes(parent ? std::string_view() : std::string_view(name), writable, isLink,
                                             target.st_mode);
        // Folders have size 0; a link reports its target's size and time.
        entry.Size = folderEntry ? 0 : static_cast<qint64>(target.st_size);
        entry.Time = MilliSeconds(target.st_mtim);
        entries.push_back(std::move(entry));
    };

    // The folder is closed on every return, including an early stop.
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(native.constData()), ::closedir);
    const int dirFd = dir ? ::dirfd(dir.get()) : -1;
    if (!root)
        add(dirFd, "..", true);
    if (dir) {
        QElapsedTimer clock;
        clock.start();
        while (const dirent *found = ::readdir(dir.get())) {
            // Checked before each entry, so stopping costs at most one more entry.
            if (stop.load(std::memory_order_relaxed))
                return entries;
            const std::string_view name(found->d_name);
            if (name == "." || name == "..")
                continue;
            add(dirFd, found->d_name, false);
            // Each chunk is sorted on its own before it is handed out and cleared, so order holds
            // only within a chunk; ".." goes out with the first one.
            if (batch && clock.elapsed() >= batchMs) {
                std::sort(entries.begin(), entries.end(), EntryLess);
                batch(std::move(entries));
                entries.clear();
                clock.restart();
            }
        }
    }
    // Sorts the remainder, or the whole listing when no batch callback was given.
    std::sort(entries.begin(), entries.end(), EntryLess);
    return entries;
}
