#include "noreplacecopy.h"

#include "tempfile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool WriteAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Copies the whole of source into fd: in the kernel where it can, else through a buffer.
bool CopyInto(int fd, int source)
{
    for (;;) {
        const ssize_t copied = ::copy_file_range(source, nullptr, fd, nullptr, size_t{1} << 30, 0);
        if (copied == 0)
            return true;
        if (copied > 0)
            continue;
        if (errno == EINTR)
            continue;
        // Across file systems of some kinds, or on old kernels: the plain way from where we are.
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
            return false;
        break;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!WriteAll(fd, buffer, static_cast<size_t>(got)))
            return false;
    }
}

// Gives the written temporary file the target's name unless the name is taken.
TNoReplaceResult LinkIn(const std::string &temporary, const std::string &target)
{
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    int error = errno;
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) {
        // A file system without the flag: a hard link fails the same way on a taken name.
        error = ::link(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
    }
    ::unlink(temporary.c_str());
    if (error == 0)
        return {};
    if (error == EEXIST)
        return {TNoReplaceResult::Taken, 0};
    return {TNoReplaceResult::Failed, error};
}

template<typename Fill>
TNoReplaceResult Store(const std::string &target, Fill fill)
{
    // The name is looked at first only to spare a write; LinkIn decides.
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0)
        return {TNoReplaceResult::Taken, 0};
    int error = 0;
    auto file = CreateUniqueFile(FolderOf(target), ".tsbak", ".tmp", &error);
    if (!file)
        return {TNoReplaceResult::Failed, error};
    // The copy gets the permissions a new file gets, not mkstemp's 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(file->Fd, 0666 & ~mask);
    bool written = fill(file->Fd) && ::fsync(file->Fd) == 0;
    error = written ? 0 : errno;
    if (::close(file->Fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written)
        return LinkIn(file->Path, target);
    ::unlink(file->Path.c_str());
    return {TNoReplaceResult::Failed, error ? error : EIO};
}

} // namespace

TNoReplaceResult StoreBytesNoReplace(const std::string &target, std::string_view bytes)
{
    return Store(target, [bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

TNoReplaceResult StoreCopyNoReplace(const std::string &target, const std::string &source)
{
    // Not blocking on a FIFO someone put under the document's name; only files are copied.
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return {TNoReplaceResult::Failed, errno};
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return {TNoReplaceResult::Failed, EINVAL};
    }
    const TNoReplaceResult result = Store(target, [in](int fd) { return CopyInto(fd, in); });
    ::close(in);
    return result;
}
