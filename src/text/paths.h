#pragma once

#include <string>
#include <string_view>
#include <vector>

// Path helpers for native paths ("/" separators).

// The components of a path between its "/" separators, empty ones left out.
std::vector<std::string_view> PathComponents(std::string_view path);

// Resolves "." and ".." and drops empty components. A ".." above the root stays at the
// root; leading ".." of a relative path are kept.
std::string NormalizePath(std::string_view path);

// path made absolute against the folder of base (base is a file, or a folder when it ends
// in "/"); an absolute path is only normalised.
std::string AbsolutePath(std::string_view base, std::string_view path);

// The full path with each component as it is stored on disk: where a component exists
// only in another letter case, the stored spelling (when it is the only one). From the
// first component not found on, the path stays as given.
std::string LongPathName(std::string_view path);

// Add a leading "/" (an empty path stays empty), strip one leading "/", add a trailing "/"
// (an empty path stays empty).
std::string IncludeLeadingSlash(std::string_view path);
std::string ExcludeLeadingSlash(std::string_view path);
std::string IncludeTrailingSlash(std::string_view path);

// A file's last-write time as a local date-time value (days since 1899-12-30, with the
// time of day as the fraction), or 0 when the file cannot be read or has no time.
double FileDateTime(const std::string &path);
