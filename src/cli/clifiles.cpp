#include "clifiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "textlines.h"

std::optional<TCliScript> ReadCliScript(const std::string &path, std::string &error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    TCliScript script;
    const auto firstBreak = bytes.find_first_of("\r\n");
    if (firstBreak != std::string::npos) {
        if (bytes[firstBreak] == '\n')
            script.LineEnd = "\n";
        else if (firstBreak + 1 < bytes.size() && bytes[firstBreak + 1] == '\n')
            script.LineEnd = "\r\n";
        else
            script.LineEnd = "\r";
    }
    script.FinalLineEnd = !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
    script.Lines = TStringLineList(bytes);
    return script;
}

bool WriteCliScript(const std::string &path, const TCliScript &script, std::string &error)
{
    std::string bytes;
    const auto &lines = script.Lines.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        if (i + 1 < lines.size() || script.FinalLineEnd)
            bytes += script.LineEnd;
    }
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Keep the file's own permissions; mkstemp creates it private.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    const char *data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = "cannot write " + path + ": " + std::strerror(errno);
            ::close(fd);
            std::remove(temp.c_str());
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::string ScriptText(const TCliScript &script)
{
    return script.Lines.Text();
}
