/*
 * Makes backups of one document under one name built from the [BackUp] flags, in up to three
 * places: beside the file, in the BackUp folder, and in the trash through a staging folder. Backup
 * picks the source once, either the existing file or else the document's bytes, and every place
 * writes through the no-replace stores, so an existing target gives Taken. Each place that is
 * switched on adds one outcome, in that order. The trash place needs SetTrash first.
 */
#include "backupplan.h"

#include "appsettings.h"
#include "noreplacecopy.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "/a/b.txt" gives "b.txt"; a path ending in a slash gives an empty name.
std::string FileNamePart(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// "/a/b.txt" gives "/a", "/b.txt" gives "/" so the root survives, and a bare name gives ".".
std::string FolderPart(std::string_view path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return ".";
    return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}

std::string JoinPath(const std::string &folder, const std::string &name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + '/' + name;
}

bool IsRegularFile(const std::string &path)
{
    struct stat info {};
    // Missing paths, folders and stat failures all count as no file, which sends Backup to the
    // document's bytes instead.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Creates folder with its missing parents; the errno of the failure, else 0.
int MakeFolders(const std::string &folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return error.value();
    // The stat confirms that the path is a folder; a path that exists as something else gives
    // ENOTDIR.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

std::uint32_t RandomBelowLimit()
{
    // One engine per thread, seeded once; the upper bound keeps the number below 999999999.
    thread_local std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<std::uint32_t>(0, 999999998)(engine);
}

TBackupOutcome Outcome(TBackupPlace place, std::string path, const TNoReplaceResult &stored)
{
    TBackupOutcome outcome;
    outcome.Place = place;
    outcome.Path = std::move(path);
    switch (stored.Outcome) {
    case TNoReplaceResult::Stored: outcome.Result = TBackupOutcome::Stored; break;
    case TNoReplaceResult::Taken: outcome.Result = TBackupOutcome::Taken; break;
    case TNoReplaceResult::Failed: outcome.Result = TBackupOutcome::Failed; break;
    }
    outcome.Errno = stored.Errno;
    return outcome;
}

// No copy was tried: error is an errno or 0, and reason holds the words when the cause is not a
// system one.
TBackupOutcome Failure(TBackupPlace place, std::string path, int error, std::string reason = {})
{
    TBackupOutcome outcome;
    outcome.Place = place;
    outcome.Path = std::move(path);
    outcome.Result = TBackupOutcome::Failed;
    outcome.Errno = error;
    outcome.Reason = std::move(reason);
    return outcome;
}

} // namespace

std::string BackupTimeDigits(const std::tm &local, int millisecond)
{
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets; nothing is padded, so month 3
    // adds "3", not "03".
    return std::to_string(local.tm_year + 1900) + std::to_string(local.tm_mon + 1) + std::to_string(local.tm_mday) +
           std::to_string(local.tm_hour) + std::to_string(local.tm_min) + std::to_string(local.tm_sec) +
           std::to_string(millisecond);
}

std::string BackUpFolderOf(const std::string &settingFolder)
{
    // "/root/Setting" gives "/root/BackUp".
    return JoinPath(FolderPart(settingFolder), "BackUp");
}

TBackupPlan::TBackupPlan(const TAppSettings &settings, std::string backUpFolder)
    : m_typeRand(settings.BKTypeRand), m_typeTime(settings.BKTypeTime), m_fileDir(settings.BKPointFileDir),
      m_backUpDir(settings.BKPointroDir), m_trash(settings.BKPointGomibako), m_backUpFolder(std::move(backUpFolder))
{
}

// Until this is given a non-empty root and a mover, the trash place fails with a reason and copies
// nothing.
void TBackupPlan::SetTrash(std::string stagingRoot, TTrashMover mover)
{
    m_stagingRoot = std::move(stagingRoot);
    m_trashMover = std::move(mover);
}

std::string TBackupPlan::BackupName(std::string_view fileName) const
{
    // The clock is read once, so the time and the milliseconds (nanoseconds / 1000000, 0 to 999)
    // come from one instant.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    return BackupName(fileName, local, static_cast<int>(now.tv_nsec / 1000000), RandomBelowLimit());
}

std::string TBackupPlan::BackupName(std::string_view fileName, const std::tm &local, int millisecond,
                                    std::uint32_t random) const
{
    // The extension is what follows the last dot; a leading dot belongs to the name, so
    // that ".profile" does not become the hidden ".bak".
    const size_t dot = fileName.rfind('.');
    // "a.tar.gz" splits into "a.tar" and ".gz"; "README" has no extension.
    const bool hasExtension = dot != std::string_view::npos && dot > 0;
    const std::string_view base = hasExtension ? fileName.substr(0, dot) : fileName;
    const std::string_view extension = hasExtension ? fileName.substr(dot) : std::string_view();
    // Random wins over time when both flags are on: with random 42, "notes.txt" gives
    // "notes42.txt", and with neither flag it gives "notes.bak".
    if (m_typeRand)
        return std::string(base) + std::to_string(random) + std::string(extension);
    if (m_typeTime)
        return std::string(base) + BackupTimeDigits(local, millisecond) + std::string(extension);
    return std::string(base) + ".bak";
}

std::vector<TBackupOutcome> TBackupPlan::Backup(const TBackupDocument &document) const
{
    std::vector<TBackupOutcome> outcomes;
    if (!m_fileDir && !m_backUpDir && !m_trash)
        return outcomes;
    const bool fileExists = IsRegularFile(document.FileName);
    // Only an empty FileName uses the caption; a saved file that is gone is still named by its
    // path.
    std::string fileName = document.FileName.empty() ? document.Caption : FileNamePart(document.FileName);
    // An empty caption, or a path ending in a slash, falls back to the fixed name.
    if (fileName.empty())
        fileName = "新規";
    // One name for all places, drawn from one random number or one moment.
    const std::string name = BackupName(fileName);

    // Without a file, the text as it stands; made once for every place that needs it.
    std::optional<std::string> bytes;
    std::string bytesReason;
    // The bytes are fetched once, only when there is no file and only for a place that takes
    // bytes; a missing callback is a failure with its own reason.
    if (!fileExists && (m_backUpDir || m_trash)) {
        if (document.Bytes)
            bytes = document.Bytes(bytesReason);
        else
            bytesReason = "文書の内容を取り出せません";
    }
    // Missing bytes fail the place with errno 0 and the fetch's reason, and nothing is written.
    auto store = [&](TBackupPlace place, const std::string &target) {
        if (fileExists)
            return Outcome(place, target, StoreCopyNoReplace(target, document.FileName));
        if (!bytes)
            return Failure(place, target, 0, bytesReason);
        return Outcome(place, target, StoreBytesNoReplace(target, *bytes));
    };

    // Beside a file only: an untitled document has no folder of its own.
    if (m_fileDir && fileExists)
        outcomes.push_back(store(TBackupPlace::FileDir, JoinPath(FolderPart(document.FileName), name)));
    // The folder is made on each call, so a deleted folder comes back; if making it fails, no copy
    // is tried.
    if (m_backUpDir) {
        const std::string target = JoinPath(m_backUpFolder, name);
        if (const int error = MakeFolders(m_backUpFolder))
            outcomes.push_back(Failure(TBackupPlace::BackUpDir, target, error));
        else
            outcomes.push_back(store(TBackupPlace::BackUpDir, target));
    }
    if (m_trash) {
        // The trash bypasses store, so it checks the bytes itself; a null pointer tells
        // StoreInTrash to copy the file.
        if (!fileExists && !bytes)
            outcomes.push_back(Failure(TBackupPlace::Trash, name, 0, bytesReason));
        else
            outcomes.push_back(StoreInTrash(name, document.FileName, fileExists ? nullptr : &*bytes));
    }
    return outcomes;
}

// Stages the copy in a fresh folder and hands it to the mover. Once mkdtemp has succeeded, the
// staged file and folder are removed whatever happened. The outcome's Path stays the staging path.
TBackupOutcome TBackupPlan::StoreInTrash(const std::string &name, const std::string &source,
                                         const std::string *bytes) const
{
    if (m_stagingRoot.empty() || !m_trashMover)
        return Failure(TBackupPlace::Trash, name, 0, "ごみ箱が使えません");
    if (const int error = MakeFolders(m_stagingRoot))
        return Failure(TBackupPlace::Trash, m_stagingRoot, error);
    // A folder of our own on the trash's file system: the system's temporary folder may be
    // another file system with a trash of its own that nobody looks into, or is emptied.
    std::string staging = JoinPath(m_stagingRoot, ".tessarin-backup-XXXXXX");
    // mkdtemp rewrites the X's in place, hence the mutable string that rmdir uses later; a new
    // folder per call keeps equal names apart.
    if (!::mkdtemp(staging.data()))
        return Failure(TBackupPlace::Trash, m_stagingRoot, errno);
    const std::string path = JoinPath(staging, name);
    TBackupOutcome outcome = Outcome(TBackupPlace::Trash, path,
                                     bytes ? StoreBytesNoReplace(path, *bytes) : StoreCopyNoReplace(path, source));
    if (outcome.Result == TBackupOutcome::Stored) {
        std::string reason;
        // A failed move turns Stored into Failed, with a fixed reason when the mover gave none.
        if (!m_trashMover(path, reason)) {
            outcome.Result = TBackupOutcome::Failed;
            outcome.Reason = reason.empty() ? std::string("ごみ箱に移せません") : reason;
        }
    }
    ::unlink(path.c_str());
    ::rmdir(staging.c_str());
    return outcome;
}
