#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "zipentries.h"

class TLineList;

// Progress of one packing; every member may be empty. Called on the packing thread.
struct TZipPackProgress
{
    // The layout: entries done so far of count.
    std::function<void(size_t done, size_t count)> EntryDone;
    // Writing the archive: the part written so far, 0 to 1.
    std::function<void(double fraction)> Writing;
    // A line for the log (a failed copy, an entry leaving {app}, an archive not written).
    std::function<void(const std::string &line)> Log;
};

// The zip package tool without its window: the entries of a document and where the archive
// goes. Interactive use asks for ZipPath; unattended use sets it from the build's targets.
struct TZipPackage
{
    TZipEntries Entries;
    std::string ScriptPath; // native absolute path of the script
    std::string ZipPath;

    // Entries read from the document's current text.
    static TZipPackage FromText(const TLineList &text, std::string scriptPath);

    // Writes the archive zip (native path) with the layout the installer would make below
    // {app}. The archive is written beside zip under a temporary name and renamed over it,
    // so a failure leaves no partial archive and an earlier one as it was. True when the
    // archive was written; the lines logged say what was left out.
    bool Pack(const std::string &zip, const TZipPackProgress &progress = {}) const;
};
