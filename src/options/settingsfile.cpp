#include "settingsfile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textdecode.h"

namespace fs = std::filesystem;

namespace {

std::string Describe(const std::error_code &error)
{
    return error.message();
}

std::string Describe(int error)
{
    return std::strerror(error);
}

std::string Quoted(const std::string &path)
{
    return "「" + path + "」";
}

// Writes all of data to fd, resuming after short writes and interrupts.
bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

TReadResult ReadSettingsFile(const std::string &path)
{
    TReadResult result;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return result;
    result.Exists = true;
    if (error) {
        result.Ok = false;
        result.Reason = Quoted(path) + "の状態を調べられません: " + Describe(error);
        return result;
    }
    if (status.type() != fs::file_type::regular) {
        result.Ok = false;
        result.Reason = Quoted(path) + "は通常のファイルではありません";
        return result;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > MaxSettingsFileSize) {
        result.Ok = false;
        result.Reason = Quoted(path) + "は大きすぎます (" + std::to_string(size) + " バイト)";
        return result;
    }

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.Ok = false;
        result.Reason = Quoted(path) + "を開けません: " + Describe(errno);
        return result;
    }
    // Read in pieces and stop past the limit, in case the file grew since it was measured.
    std::string bytes;
    char buffer[64 * 1024];
    while (in && bytes.size() <= MaxSettingsFileSize) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        result.Ok = false;
        result.Reason = Quoted(path) + "を読み込めません: " + Describe(errno);
        return result;
    }
    if (bytes.size() > MaxSettingsFileSize) {
        result.Ok = false;
        result.Reason = Quoted(path) + "は大きすぎます";
        return result;
    }
    result.Text = DecodeUtf8OrShiftJis(bytes);
    return result;
}

TFileResult WriteSettingsFile(const std::string &path, std::string_view text)
{
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();

    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return TFileResult::Failure(Quoted(path) + "の一時ファイルを作れません: " + Describe(errno));

    // mkstemp makes the file private; a settings file keeps the mode of the one it replaces.
    struct stat old {};
    ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return TFileResult::Failure(Quoted(path) + "に書き込めません: " + Describe(error));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return TFileResult::Failure(Quoted(path) + "を置き換えられません: " + Describe(error));
    }
    return {};
}

void CreateSettingsFolder(const std::string &folder)
{
    std::error_code ignored;
    fs::create_directories(folder, ignored);
}
