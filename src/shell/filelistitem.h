#pragma once

#include <QDateTime>
#include <QString>

// One entry of the file panel's list.
struct TFileListItem
{
    // Attribute bits, as the colour rules name them.
    enum : int { ReadOnly = 1, Hidden = 2, System = 4, Folder = 16 };

    QString Name;     // ".." for the parent folder
    QString FullPath; // the folder, "/" and the name
    bool IsFolder = false;
    int Attributes = 0;
    qint64 Size = 0;
    QDateTime Time;   // last write
};
