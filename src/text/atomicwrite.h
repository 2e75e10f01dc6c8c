#pragma once

#include <string>
#include <string_view>

// How writing a file in one piece ended. Callers word the reason for their own users.
struct TAtomicWriteResult
{
    enum TStep {
        None,      // written
        Target,    // the file in place is a folder or may not be written
        Temporary, // no temporary file could be made next to the target
        Write,     // writing, flushing or closing the temporary file failed
        Replace    // the temporary file could not be renamed over the target
    } Step = None;
    int Errno = 0;

    bool Ok() const { return Step == None; }
    explicit operator bool() const { return Ok(); }
};

// Writes bytes through a temporary file in the same folder, flushed to disk and renamed over
// path, so the old file stays whole when anything fails. A symbolic link is followed and
// kept; the old file's permissions, owner and group are kept where the system allows, and a
// new file gets the permissions the umask gives. A file we may not write is not replaced.
TAtomicWriteResult WriteFileAtomically(const std::string &path, std::string_view bytes);
