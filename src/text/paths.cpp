/*
 * Path handling for native "/" paths: splitting into components, resolving "." and ".." lexically,
 * making a path absolute against a base file's folder, adjusting slashes, recovering the on-disk
 * letter case, and reading a modification time as a day count. NormalizePath, built on
 * PathComponents, is what the other functions pass their results through. LongPathName alone
 * touches the disk, walking the path one component at a time with lstat and, on a miss, a
 * directory listing.
 */
#include "paths.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "asciicase.h"

namespace {

std::string CurrentFolder()
{
    std::vector<char> buffer(4096);
    // getcwd fails with ERANGE when the buffer is too small, so the buffer doubles until the
    // folder fits; any other failure yields "/".
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

bool Exists(const std::string &path)
{
    struct stat info {};
    // lstat does not follow links, so a symbolic link counts as present even when its target is
    // missing.
    return ::lstat(path.c_str(), &info) == 0;
}

// The stored spelling of name in folder when it differs only in letter case and is the
// only such entry; empty otherwise.
std::string StoredSpelling(const std::string &folder, std::string_view name)
{
    // An empty folder stands for the root, because LongPathName starts from an empty prefix before
    // its first component.
    DIR *dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir)
        return {};
    std::string found;
    int matches = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (SameIgnoringAsciiCase(entry->d_name, name)) {
            found = entry->d_name;
            ++matches;
        }
    }
    ::closedir(dir);
    // With two or more case variants, such as "Readme" and "README" for "readme", there is no
    // single match and nothing is returned.
    return matches == 1 ? found : std::string();
}

} // namespace

std::vector<std::string_view> PathComponents(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        // Empty components from "//" or a trailing slash are skipped, so "/a//b/" gives "a" and
        // "b".
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string NormalizePath(std::string_view path)
{
    const bool absolute = !path.empty() && path.front() == '/';
    std::vector<std::string_view> result;
    for (const auto part : PathComponents(path)) {
        if (part == ".")
            continue;
        if (part == "..") {
            // A ".." pops the previous component unless that is itself a kept ".."; with nothing
            // to pop, it is dropped in an absolute path and kept in a relative one. So "a/../../b"
            // gives "../b" and "/../b" gives "/b".
            if (!result.empty() && result.back() != "..")
                result.pop_back();
            else if (!absolute)
                result.push_back(part);
            continue;
        }
        result.push_back(part);
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < result.size(); ++i) {
        if (i > 0)
            out += '/';
        out += result[i];
    }
    // A relative path that resolves to nothing, like "a/..", becomes ".".
    if (out.empty())
        out = ".";
    return out;
}

std::string AbsolutePath(std::string_view base, std::string_view path)
{
    if (!path.empty() && path.front() == '/')
        return NormalizePath(path);
    const size_t slash = base.rfind('/');
    // base keeps everything through its last slash: base "/x/y.txt" with path "../z" joins to
    // "/x/../z", which normalises to "/z". A base without a slash contributes nothing.
    std::string joined(slash == std::string_view::npos ? std::string_view() : base.substr(0, slash + 1));
    joined += path;
    return NormalizePath(joined);
}

std::string LongPathName(std::string_view path)
{
    std::string full = !path.empty() && path.front() == '/' ? std::string(path)
                                                             : CurrentFolder() + "/" + std::string(path);
    full = NormalizePath(full);
    const auto parts = PathComponents(full);
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string candidate = out + "/" + std::string(parts[i]);
        // Only a component that lstat does not find is looked up case-insensitively in its folder
        // listing.
        if (!Exists(candidate)) {
            const std::string stored = StoredSpelling(out, parts[i]);
            if (stored.empty()) {
                // From the first component with neither an exact nor a unique case match, the rest
                // are appended unchecked.
                for (size_t k = i; k < parts.size(); ++k)
                    out += "/" + std::string(parts[k]);
                return out;
            }
            candidate = out + "/" + stored;
        }
        out = std::move(candidate);
    }
    // A path of the root alone has no components and comes out as "/".
    return out.empty() ? "/" : out;
}

std::string IncludeLeadingSlash(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return std::string(path);
    return "/" + std::string(path);
}

std::string ExcludeLeadingSlash(std::string_view path)
{
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    return std::string(path);
}

std::string IncludeTrailingSlash(std::string_view path)
{
    if (path.empty() || path.back() == '/')
        return std::string(path);
    return std::string(path) + "/";
}

double FileDateTime(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return 0;
    const time_t seconds = info.st_mtim.tv_sec;
    // A time of exactly the epoch is treated as no time and gives 0.
    if (seconds == 0 && info.st_mtim.tv_nsec == 0)
        return 0;
    std::tm local {};
    if (!::localtime_r(&seconds, &local))
        return 0;
    // tm_gmtoff shifts the UTC seconds to local wall time at that moment. For example, 86400
    // seconds past the epoch in a zone at UTC+1h gives 25569 + 90000/86400, about 25570.0417.
    const double localSeconds = static_cast<double>(seconds) + static_cast<double>(local.tm_gmtoff)
        + info.st_mtim.tv_nsec / 1e9;
    constexpr double UnixEpochDay = 25569.0; // 1970-01-01 counted from 1899-12-30
    return UnixEpochDay + localSeconds / 86400.0;
}
