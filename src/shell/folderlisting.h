#pragma once

#include <QByteArray>
#include <QCollatorSortKey>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

class QCollator;

// One entry of a folder as the file panel lists it, with what its row shows and its place
// in the order.
struct TFolderEntry
{
    QString Name;
    QByteArray NativeName;  // the name's bytes as listed, for the masks
    QCollatorSortKey Key;   // of the name, without regard to case
    bool IsFolder = false;  // a folder, or a link to one
    bool IsParent = false;  // ".."
    int Attributes = 0;     // TFileListItem's bits
    qint64 Size = 0;
    qint64 Time = 0;        // last write, milliseconds since the epoch
    bool Matches = false;   // left to the caller: whether the masks let it through
};

// Folders first, ".." first of them, then the collator's order of the names; names the
// collator holds equal ("A" and "a") in the order of their characters, so that the order is
// total and two listings of one folder line up entry by entry.
int CompareEntries(const TFolderEntry &a, const TFolderEntry &b);
inline bool EntryLess(const TFolderEntry &a, const TFolderEntry &b) { return CompareEntries(a, b) < 0; }

// What a row shows of an entry (size, time, attributes) differs.
bool EntryStateDiffers(const TFolderEntry &a, const TFolderEntry &b);

// The entries of folder in EntryLess order: "." left out, ".." present in every folder but
// "/" (even one that cannot be read, so that the way up stays). Entries that vanish while
// being looked at are left out. Meant for a worker thread: collator must be that thread's
// own, stop ends the listing early (what was found is then returned unsorted and incomplete).
// With batch, the entries found so far are handed over, sorted, whenever batchMs passed
// since the last hand-over, and only the rest is returned.
using TFolderBatch = std::function<void(std::vector<TFolderEntry> &&)>;
std::vector<TFolderEntry> ListFolder(const QString &folder, const QCollator &collator, const std::atomic<bool> &stop,
                                     const TFolderBatch &batch = {}, int batchMs = 250);
