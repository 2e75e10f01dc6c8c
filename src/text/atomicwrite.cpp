/*
 * Replaces a file through a temporary sibling file. WriteFileAtomically resolves a symbolic link
 * and checks the file in place. It then creates a unique temporary file in the same folder and
 * gives it the old owner, group and mode, or the umask's mode for a new file. Finally it writes
 * and fsyncs the bytes, renames the temporary file over the target and fsyncs the folder. Every
 * failure before the rename closes and removes the temporary file and reports the step and errno.
 */
#include "atomicwrite.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tempfile.h"

namespace {

std::string FolderOf(const std::string &path)
{
    // A bare name gives ".", "/x" gives "/", and "a/b/c" gives "a/b".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The permissions a newly created file gets from the process's umask.
mode_t NewFileMode()
{
    // When /proc cannot be read or has no Umask line, 022 is assumed. For example, umask 027 gives
    // 0666 & ~027 = 0640.
    mode_t mask = 022;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // A short write leaves the rest for the next pass. EINTR retries, and any other error
        // stops.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

TAtomicWriteResult Failed(TAtomicWriteResult::TStep step, int code)
{
    return {step, code};
}

} // namespace

TAtomicWriteResult WriteFileAtomically(const std::string &path, std::string_view bytes)
{
    // Replace the file a link points to, not the link.
    std::string target = path;
    struct stat linkInfo {};
    if (::lstat(path.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
        // If realpath fails, for example for a dangling link, target stays the link's own path,
        // and the rename then replaces the link itself.
        if (char *resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode))
            return Failed(TAtomicWriteResult::Target, EISDIR);
        // access checks against the real user and group IDs, not the effective ones.
        if (::access(target.c_str(), W_OK) != 0)
            return Failed(TAtomicWriteResult::Target, errno);
    }

    int code = 0;
    // The temporary file is in the target's own folder so that the rename stays on one file
    // system. Its name is built from the prefix "." + base name + "." and the suffix ".tmp".
    auto temp = CreateUniqueFile(FolderOf(target), "." + BaseNameOf(target) + ".", ".tmp", &code);
    if (!temp)
        return Failed(TAtomicWriteResult::Temporary, code);
    const int fd = temp->Fd;
    // abandon closes fd itself, so it is used only until the explicit close below; later failures
    // unlink the file by hand.
    auto abandon = [&](TAtomicWriteResult::TStep step, int error) {
        ::close(fd);
        ::unlink(temp->Path.c_str());
        return Failed(step, error);
    };
    if (exists) {
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            // Only privileged users can give a file away; keeping the group may still work.
            if (::fchown(fd, old.st_uid, old.st_gid) != 0)
                (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        }
        // Masking with 07777 keeps the setuid, setgid and sticky bits along with the permissions
        // and drops the file-type bits.
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return abandon(TAtomicWriteResult::Temporary, errno);
    } else if (::fchmod(fd, NewFileMode()) != 0) {
        return abandon(TAtomicWriteResult::Temporary, errno);
    }
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0)
        return abandon(TAtomicWriteResult::Write, errno);
    // close can report a delayed write error, so it counts as a Write failure, and the old file is
    // left untouched.
    if (::close(fd) != 0) {
        code = errno;
        ::unlink(temp->Path.c_str());
        return Failed(TAtomicWriteResult::Write, code);
    }
    // The rename replaces the target in one step: readers see either the old file or the new one,
    // never a partial file.
    if (std::rename(temp->Path.c_str(), target.c_str()) != 0) {
        code = errno;
        ::unlink(temp->Path.c_str());
        return Failed(TAtomicWriteResult::Replace, code);
    }
    // Make the rename itself durable; a failure here no longer endangers the data.
    const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // A default result has Step None and Errno 0.
    return {};
}
