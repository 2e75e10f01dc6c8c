/*
 * Creates temporary files under names that mkostemps reserves, never by testing for a free name
 * first. CreateUniqueFile builds the template and returns both the open descriptor and the chosen
 * name. TempFileNameIn closes that descriptor and keeps only the name, and TempFileName uses
 * TempFolder's folder. Failures pass out as errno values through the optional error pointer.
 */
#include "tempfile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

std::optional<TUniqueFile> CreateUniqueFile(const std::string &folder, const std::string &prefix,
                                            const std::string &suffix, int *error)
{
    std::string name = folder.empty() ? std::string("./") : folder;
    if (name.back() != '/')
        name += '/';
    name += prefix;
    name += "XXXXXX";
    name += suffix;
    // mkostemps rewrites the six X's in place and leaves the suffix length at the end untouched,
    // so "/tmp/tmpXXXXXX.iss" keeps its ".iss".
    const int fd = ::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    if (error)
        *error = 0;
    return TUniqueFile{fd, name};
}

std::optional<std::string> TempFileNameIn(const std::string &folder, const std::string &ext, int *error)
{
    auto file = CreateUniqueFile(folder, "tmp", ext, error);
    if (!file)
        return std::nullopt;
    ::close(file->Fd);
    return file->Path;
}

std::optional<std::string> TempFileName(const std::string &ext, int *error)
{
    return TempFileNameIn(TempFolder(), ext, error);
}

std::string TempFolder()
{
    const char *dir = std::getenv("TMPDIR");
    if (dir && *dir)
        return dir;
    return "/tmp";
}
