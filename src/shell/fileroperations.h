#pragma once

#include <QString>

// The file operations of the file panel, each telling how it ended: 0, or the errno of the
// step that failed. Symbolic links are handled as links, never followed.

// Removes a file, a link or a folder with everything in it, for good.
int RemoveEntry(const QString &path);

// Renames from to to, refusing (EEXIST) when to exists, as file, folder or link.
int RenameEntry(const QString &from, const QString &to);

// The name of the n-th copy of name (n from 1): "<base> - コピー<.ext>", then
// "<base> - コピー (2)<.ext>", ... Folders and names with no extension take none.
QString DuplicateName(const QString &name, bool isFolder, int n);

struct TDuplicateResult
{
    QString Copy; // the path created, when it was
    int Error = 0;
};
// Copies path beside itself under the first free DuplicateName, each candidate created
// exclusively (an existing name is never written over); folders are copied with all they
// hold, links as links.
TDuplicateResult DuplicateEntry(const QString &path);

struct TTrashResult
{
    bool Ok = false;
    QString Reason; // when not
};
// Moves path to the trash of the desktop; an entry that cannot go there stays where it is.
TTrashResult TrashEntry(const QString &path);
