#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zipentries.h"

// One member of the archive to be written.
struct TZipMember
{
    // Archive name with "/" separators, starting with the top folder; a folder ends in "/".
    std::string Name;
    // Native path of the file whose bytes the member holds; empty for a folder.
    std::string Source;

    bool IsFolder() const { return Source.empty(); }
};

struct TZipLayout
{
    // Folders in the order the layout creates them (the top folder first), files in the order
    // they are first copied; a later copy to the same name replaces the source in place.
    std::vector<TZipMember> Members;
    // Lines for the log, in order ("コピー失敗: " + source, entries leaving {app}).
    std::vector<std::string> Log;
};

// The layout the installer would make below {app}, with the top folder named after the
// script's file name without extension. Nothing is copied: each member names its source.
// scriptPath is the native absolute path of the script; relative sources resolve against its
// folder. entryDone is called after each entry with the number of entries done so far.
TZipLayout MakeZipLayout(const TZipEntries &entries, const std::string &scriptPath,
                         const std::function<void(size_t done)> &entryDone = {});

// The top folder's name for a script: its file name without the extension.
std::string ZipTopFolder(const std::string &scriptPath);
