#pragma once

#include <string>
#include <string_view>

// How storing a file under a name that must not be replaced ended.
struct TNoReplaceResult
{
    enum TOutcome {
        Stored, // the file now holds the bytes
        Taken,  // something already had the name; it was left alone
        Failed  // nothing was stored; Errno says why
    } Outcome = Stored;
    int Errno = 0;

    explicit operator bool() const { return Outcome == Stored; }
};

// Writes the bytes to a unique temporary file beside target, flushes it to disk and gives
// it the name only if nothing has it yet (rename without replacing, else a hard link). A
// failed write leaves nothing under the name, so a cut-off copy never blocks a later one.
TNoReplaceResult StoreBytesNoReplace(const std::string &target, std::string_view bytes);
// The same with a copy of the file at source, byte for byte.
TNoReplaceResult StoreCopyNoReplace(const std::string &target, const std::string &source);
