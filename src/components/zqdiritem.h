#pragma once

#include <QString>

// Attribute bits of a folder-list row, as the settings and the drawing rules name them.
enum TZQAttr : int {
    zqReadOnly = 1,
    zqHidden = 2,
    zqSystem = 4,
    zqVolumeId = 8,
    zqDirectory = 16,
};

// One row of the folder list: a component of the current path or an entry of the folder.
struct TZQDirItem
{
    QString Path;  // full native path of the row
    QString Name;  // what the row shows: "/" for the root, else the last component
    int Level = 0; // 0 for the root, 1 below it, ...
    int Attr = 0;  // TZQAttr bits; path rows have zqDirectory
    bool IsFolder = false;
};
