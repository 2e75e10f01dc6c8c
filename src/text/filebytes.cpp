#include "filebytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> ReadFileBytes(const std::string &path, int *error)
{
    auto fail = [&](int code) -> std::optional<std::string> {
        if (error)
            *error = code;
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(EISDIR);
    }
    std::string bytes;
    if (info.st_size > 0)
        bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            ::close(fd);
            return fail(code);
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    if (error)
        *error = 0;
    return bytes;
}
