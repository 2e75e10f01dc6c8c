#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TAppSettings;

// The places a backup goes to, each switched on by its own [BackUp] flag.
enum class TBackupPlace {
    FileDir,   // beside the document's file
    BackUpDir, // the folder BackUp in the settings root
    Trash      // the desktop's trash
};

// What one place made of a backup.
struct TBackupOutcome
{
    enum TResult {
        Stored,
        Taken, // a file of that name was there already and was kept (no failure)
        Failed
    };
    TBackupPlace Place = TBackupPlace::FileDir;
    std::string Path; // the backup's path (the trash: where it was made before the move)
    TResult Result = Stored;
    int Errno = 0;      // when it failed for a system reason
    std::string Reason; // when it failed for another reason (the user's words)
};

// The document a backup is made of.
struct TBackupDocument
{
    std::string FileName; // native path; empty for an untitled document
    std::string Caption;  // names the backup of an untitled document ("新規1")
    // The current text in the document's own encoding and line end, for a document
    // without a file; nothing (and a reason) when the text has no form in its encoding.
    std::function<std::optional<std::string>(std::string &reason)> Bytes;
};

// Moves a file to the trash; false with a reason when it stays where it was.
using TTrashMover = std::function<bool(const std::string &path, std::string &reason)>;

// How and where the backups of documents are made, from the [BackUp] settings: the name
// (a random number, else the time, else ".bak") and the places. A backup never replaces a
// file and never touches the document or its file.
class TBackupPlan
{
public:
    TBackupPlan(const TAppSettings &settings, std::string backUpFolder);

    // The trash place stages its copy in a fresh folder under stagingRoot (on the file
    // system of the trash, so that the move is a rename) and hands it to mover.
    void SetTrash(std::string stagingRoot, TTrashMover mover);

    // The backup name of fileName (the file-name part of a path, or a caption), now.
    std::string BackupName(std::string_view fileName) const;
    // The same at a given local time with a given random number (below 999999999).
    std::string BackupName(std::string_view fileName, const std::tm &local, int millisecond,
                           std::uint32_t random) const;

    // Makes the backups of one document, place by place: a failed place does not stop the
    // others. Nothing when no place is on.
    std::vector<TBackupOutcome> Backup(const TBackupDocument &document) const;

private:
    TBackupOutcome StoreInTrash(const std::string &name, const std::string &source, const std::string *bytes) const;

    bool m_typeRand = false;
    bool m_typeTime = false;
    bool m_fileDir = false;
    bool m_backUpDir = false;
    bool m_trash = false;
    std::string m_backUpFolder;
    std::string m_stagingRoot;
    TTrashMover m_trashMover;
};

// "yyyymdhnsz": year, month, day, hour, minutes, seconds and milliseconds run together, each
// without leading zeros.
std::string BackupTimeDigits(const std::tm &local, int millisecond);

// The folder BackUp beside the settings folder (settingFolder is the root + "/Setting").
std::string BackUpFolderOf(const std::string &settingFolder);
