#include "filebytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why a file of this type is not read; 0 when it is.
int RefusalOf(const struct stat &info)
{
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    return S_ISREG(info.st_mode) ? 0 : ReadErrorNotRegular;
}

class TFileCloser
{
public:
    explicit TFileCloser(int fd) : m_fd(fd) {}
    ~TFileCloser() { ::close(m_fd); }
    TFileCloser(const TFileCloser &) = delete;
    TFileCloser &operator=(const TFileCloser &) = delete;

private:
    int m_fd;
};

} // namespace

std::optional<std::string> ReadFileBytes(const std::string &path, int *error, std::uint64_t maxBytes)
{
    auto fail = [&](int code) -> std::optional<std::string> {
        if (error)
            *error = code;
        return std::nullopt;
    };
    // Looked at before opening: opening a device can have effects of its own.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return fail(errno);
    if (const int refusal = RefusalOf(info))
        return fail(refusal);
    // Not blocking, in case the path was swapped for a FIFO since; the type is checked
    // again on what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return fail(errno);
    const TFileCloser closer(fd);
    if (::fstat(fd, &info) != 0)
        return fail(errno);
    if (const int refusal = RefusalOf(info))
        return fail(refusal);
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return fail(ReadErrorTooLarge);
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        // A file that grows while it is read is held to the limit all the same.
        if (bytes.size() + static_cast<size_t>(got) > maxBytes)
            return fail(ReadErrorTooLarge);
        bytes.append(buffer, static_cast<size_t>(got));
    }
    if (error)
        *error = 0;
    return bytes;
}

std::string ReadErrorText(int error)
{
    switch (error) {
    case ReadErrorNotRegular:
        return "not a regular file";
    case ReadErrorTooLarge:
        return "larger than " + std::to_string(MaxFileBytes / (1024 * 1024)) + " MB";
    default:
        return std::strerror(error);
    }
}
