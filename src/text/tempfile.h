#pragma once

#include <optional>
#include <string>

// Files created atomically under a name nobody else holds (never by guessing a free name).

struct TUniqueFile
{
    int Fd = -1; // open for writing, close-on-exec
    std::string Path;
};

// Creates folder/prefix + six random characters + suffix, mode 0600. Nothing on failure;
// error then holds the errno value.
std::optional<TUniqueFile> CreateUniqueFile(const std::string &folder, const std::string &prefix,
                                            const std::string &suffix, int *error = nullptr);

// A new empty file "tmp??????" + ext (ext with its dot) in the system's temporary folder,
// or in the given one. The file exists when the name is returned, so no one else can take
// it; the caller writes it and removes it.
std::optional<std::string> TempFileName(const std::string &ext, int *error = nullptr);
std::optional<std::string> TempFileNameIn(const std::string &folder, const std::string &ext,
                                          int *error = nullptr);

// The system's temporary folder: $TMPDIR when set, else /tmp.
std::string TempFolder();
