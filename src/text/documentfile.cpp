#include "documentfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "codepage.h"
#include "filebytes.h"
#include "tempfile.h"
#include "utf8.h"

const char *DocumentEncodingName(TDocumentEncoding encoding)
{
    switch (encoding) {
    case TDocumentEncoding::Utf8Bom: return "UTF-8 BOM";
    case TDocumentEncoding::Utf8: return "UTF-8";
    case TDocumentEncoding::ShiftJis: break;
    }
    return "CP932";
}

bool TDocumentText::HasIssue(TRoundTripLoss loss) const
{
    return std::any_of(Issues.begin(), Issues.end(),
                       [&](const TRoundTripIssue &issue) { return issue.Loss == loss; });
}

namespace {

size_t FirstDifference(std::string_view a, std::string_view b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<size_t>(ia - a.begin());
}

// Offset in the file of the byte that became the character at a line end position;
// only used to place the mixed-line-end issue, so the first LF or CR that breaks the
// chosen convention.
size_t FirstOddLineEnd(std::string_view bytes, TLineEnd chosen)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        const bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (crlf) {
            if (chosen != TLineEnd::CrLf)
                return i;
            ++i;
        } else if (bytes[i] == '\r' && chosen != TLineEnd::Cr) {
            return i;
        } else if (bytes[i] == '\n' && chosen != TLineEnd::Lf) {
            return i;
        }
    }
    return 0;
}

std::string FolderOf(const std::string &path)
{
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
    const char *data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool Fail(TDocumentError *error, TDocumentError::TKind kind, int code)
{
    if (error) {
        *error = {};
        error->Kind = kind;
        error->Errno = code;
    }
    return false;
}

} // namespace

TDocumentText DecodeDocument(std::string_view bytes)
{
    TDocumentText document;
    std::string text;
    if (utf8::HasBom(bytes)) {
        // A mark says UTF-8 even when the rest is damaged.
        document.Encoding = TDocumentEncoding::Utf8Bom;
        const std::string_view rest = bytes.substr(utf8::Bom.size());
        const size_t invalid = utf8::FirstInvalid(rest);
        if (invalid == std::string_view::npos) {
            text.assign(rest);
        } else {
            text = utf8::Sanitize(rest);
            document.Issues.push_back({TRoundTripLoss::InvalidBytes, invalid + utf8::Bom.size()});
        }
    } else if (utf8::IsValid(bytes)) {
        document.Encoding = TDocumentEncoding::Utf8;
        text.assign(bytes);
    } else if (const size_t cut = utf8::TruncatedTail(bytes)) {
        // UTF-8 that lost the end of its last character, not Shift_JIS.
        document.Encoding = TDocumentEncoding::Utf8;
        text = utf8::Sanitize(bytes);
        document.Issues.push_back({TRoundTripLoss::InvalidBytes, bytes.size() - cut});
    } else {
        document.Encoding = TDocumentEncoding::ShiftJis;
        size_t invalid = 0;
        text = DecodeCodePage(bytes, "CP932", &invalid);
        if (invalid != std::string_view::npos) {
            document.Issues.push_back({TRoundTripLoss::InvalidBytes, invalid});
        } else {
            const auto back = EncodeCodePage(text, "CP932");
            if (!back || *back != bytes)
                document.Issues.push_back(
                    {TRoundTripLoss::TwoSpellings, back ? FirstDifference(bytes, *back) : 0});
        }
    }
    document.LineEnds = CountLineEnds(text);
    document.LineEnd = ChooseLineEnd(document.LineEnds);
    if (document.LineEnds.Mixed())
        document.Issues.push_back({TRoundTripLoss::MixedLineEnds, FirstOddLineEnd(bytes, document.LineEnd)});
    document.Lines = SplitTextLines(text);
    return document;
}

std::optional<std::string> EncodeDocument(const TDocumentText &document, TDocumentError *error)
{
    std::string text = JoinTextLines(document.Lines, document.LineEnd);
    auto unencodable = [&](size_t line, size_t column) -> std::optional<std::string> {
        if (error) {
            *error = {};
            error->Kind = TDocumentError::Unencodable;
            error->Line = line;
            error->Column = column;
        }
        return std::nullopt;
    };
    if (document.Encoding != TDocumentEncoding::ShiftJis) {
        // Internal text is UTF-8; should a line hold stray bytes, they are not written.
        for (size_t i = 0; i < document.Lines.size(); ++i) {
            const size_t bad = utf8::FirstInvalid(document.Lines[i]);
            if (bad != std::string_view::npos)
                return unencodable(i, bad);
        }
        if (document.Encoding == TDocumentEncoding::Utf8Bom)
            text.insert(0, utf8::Bom);
        return text;
    }
    if (auto bytes = EncodeCodePage(text, "CP932"))
        return bytes;
    // Find the character that has no Shift_JIS form, to say where it is.
    for (size_t i = 0; i < document.Lines.size(); ++i) {
        const std::string &line = document.Lines[i];
        if (EncodeCodePage(line, "CP932"))
            continue;
        size_t pos = 0;
        while (pos < line.size()) {
            const size_t len = std::max<size_t>(1, utf8::SequenceLength(line, pos));
            if (!EncodeCodePage(std::string_view(line).substr(pos, len), "CP932"))
                return unencodable(i, pos);
            pos += len;
        }
        return unencodable(i, 0);
    }
    return unencodable(0, 0);
}

std::optional<TDocumentText> LoadDocument(const std::string &path, TDocumentError *error)
{
    int code = 0;
    const auto bytes = ReadFileBytes(path, &code);
    if (!bytes) {
        Fail(error, TDocumentError::Read, code);
        return std::nullopt;
    }
    if (error)
        *error = {};
    return DecodeDocument(*bytes);
}

bool SaveDocument(const std::string &path, const TDocumentText &document, TDocumentError *error)
{
    const auto bytes = EncodeDocument(document, error);
    if (!bytes)
        return false;

    // Replace the file a link points to, not the link.
    std::string target = path;
    struct stat linkInfo {};
    if (::lstat(path.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
        if (char *resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode))
            return Fail(error, TDocumentError::Write, EISDIR);
        if (::access(target.c_str(), W_OK) != 0)
            return Fail(error, TDocumentError::Write, errno);
    }

    int code = 0;
    auto temp = CreateUniqueFile(FolderOf(target), "." + BaseNameOf(target) + ".", ".tmp", &code);
    if (!temp)
        return Fail(error, TDocumentError::Write, code);
    const int fd = temp->Fd;
    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(temp->Path.c_str());
        return Fail(error, TDocumentError::Write, code);
    };
    if (exists) {
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            // Only privileged users can give a file away; keeping the group may still work.
            if (::fchown(fd, old.st_uid, old.st_gid) != 0)
                (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return abandon(errno);
    } else if (::fchmod(fd, NewFileMode()) != 0) {
        return abandon(errno);
    }
    if (!WriteAll(fd, *bytes) || ::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        code = errno;
        ::unlink(temp->Path.c_str());
        return Fail(error, TDocumentError::Write, code);
    }
    if (std::rename(temp->Path.c_str(), target.c_str()) != 0) {
        code = errno;
        ::unlink(temp->Path.c_str());
        return Fail(error, TDocumentError::Write, code);
    }
    // Make the rename itself durable; a failure here no longer endangers the data.
    const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (error)
        *error = {};
    return true;
}
