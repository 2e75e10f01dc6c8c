#pragma once

#include <QString>

#include <string_view>
#include <vector>

#include "zqdiritem.h"

class QCollator;

// The rows of the folder list for one folder: the root, each component of the path, then the
// folder's entries one level deeper.
struct TZQDirRows
{
    QString Directory;  // the rebuilt path: "//" collapsed, no trailing "/" but for the root
    std::vector<TZQDirItem> Items;
    int Selected = -1;  // the row of the folder itself
};

// The path rows of directory (an absolute native path) and, when the folder can be listed,
// its subfolders (and files with fileListUp). With sort, folders come before files and each
// group is in collator order; without it, entries keep the order the system returns.
TZQDirRows BuildDirRows(const QString &directory, bool fileListUp, bool sort, const QCollator &collator);

// The attribute bits of an entry: hidden (a dot name), read-only (not writable by this user),
// system (neither file, folder nor link: devices, pipes, sockets), folder.
int ZQAttributesOf(const QString &path);
// The same bits for an entry already looked at: its name as listed, whether this user may
// write it, whether it is a link, and the mode of what it leads to.
int ZQEntryAttributes(std::string_view name, bool writable, bool isLink, unsigned mode);
