#include "grepengine.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <sys/stat.h>

#include "charcode.h"
#include "charstep.h"
#include "filebytes.h"
#include "filemask.h"
#include "textfiledetect.h"

namespace {

// Grep reads files far larger than the editor opens; the bound only keeps a stray disk image
// from exhausting memory.
constexpr std::uint64_t GrepMaxFileBytes = 1ull << 30;

constexpr std::uint64_t Ones = 0x0101010101010101ULL;
constexpr std::uint64_t Highs = 0x8080808080808080ULL;

// Whether a word of eight ASCII bytes holds a byte below 0x08 (a control byte the detection
// calls binary, or a zero byte) or an escape (ISO-2022-JP).
bool HasSpecialAscii(std::uint64_t block)
{
    const std::uint64_t below8 = (block - Ones * 0x08) & ~block & Highs;
    const std::uint64_t esc = block ^ (Ones * 0x1B);
    const std::uint64_t isEsc = (esc - Ones) & ~esc & Highs;
    return (below8 | isEsc) != 0;
}

size_t Utf8SequenceLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned b0 = p[0];
    auto trail = [&](int k) { return p + k < end && (p[k] & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 <= 0xDF)
        return trail(1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!trail(1) || !trail(2))
            return 0;
        if ((b0 == 0xE0 && p[1] < 0xA0) || (b0 == 0xED && p[1] > 0x9F))
            return 0;
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!trail(1) || !trail(2) || !trail(3))
            return 0;
        if ((b0 == 0xF0 && p[1] < 0x90) || (b0 == 0xF4 && p[1] > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

// Bytes the detecting loader would hand back unchanged: well-formed UTF-8 (ASCII included)
// without a byte-order mark, zero or control bytes below 0x08, or escapes. One pass, eight
// ASCII bytes at a time, so that most files need no decoding at all.
bool IsTextAsIs(std::string_view bytes)
{
    if (bytes.empty() || bytes.starts_with("\xEF\xBB\xBF"))
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *const end = p + bytes.size();
    while (p < end) {
        if (end - p >= 8) {
            std::uint64_t block;
            std::memcpy(&block, p, 8);
            if ((block & Highs) == 0) {
                if (HasSpecialAscii(block))
                    return false;
                p += 8;
                continue;
            }
        }
        if (*p < 0x80) {
            if (*p < 0x08 || *p == 0x1B)
                return false;
            ++p;
            continue;
        }
        const size_t length = Utf8SequenceLength(p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

// The lines joined by CR LF, whatever line ends the text had. Copied a line at a time; the
// line ends are found with memchr when the text has no CR.
std::string JoinedByCrLf(std::string_view text, bool hasCr)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p < end) {
        const char *q;
        if (hasCr) {
            q = p;
            while (q < end && *q != '\r' && *q != '\n')
                ++q;
        } else {
            q = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!q)
                q = end;
        }
        out.append(p, static_cast<size_t>(q - p));
        if (q == end)
            break;
        out += "\r\n";
        p = q + ((*q == '\r' && q + 1 < end && q[1] == '\n') ? 2 : 1);
    }
    return out;
}

// Whether every line end of the text is already CR LF (so it is its own joined text).
bool AllLineEndsCrLf(std::string_view text)
{
    size_t crs = 0;
    for (size_t p = text.find('\r'); p != std::string_view::npos; p = text.find('\r', p + 1)) {
        if (p + 1 >= text.size() || text[p + 1] != '\n')
            return false;
        ++crs;
    }
    return crs == static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

bool Stopping(const std::atomic<bool> *stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

} // namespace

TGrepEngine::TGrepEngine(const TGrepRecord &record)
    : Record(record),
      Searcher(TSearchRequest{record.FindText, record.RegEx, record.Word, record.MatchCase, record.FuzzyChar,
                              record.Synonym, record.Synonyms})
{
    const bool plain = !record.RegEx && !record.FuzzyChar && !record.Synonym;
    MemSearch = plain && record.MatchCase && !record.FindText.empty();
    PatternHasLineEnd = record.FindText.find_first_of("\r\n") != std::string::npos;
}

// What one run carries down the walk: the sink, the stop flag, the counts, and one read
// buffer for every file (no allocation and no fresh pages per file).
struct TGrepEngine::TWalk {
    TGrepSink &Sink;
    const std::atomic<bool> *Stop;
    TGrepSummary Summary;
    std::unique_ptr<char[]> Buffer;
    size_t Capacity = 0;
};

TGrepSummary TGrepEngine::Run(TGrepSink &sink, const std::atomic<bool> *stop) const
{
    TWalk walk{sink, stop, {}, nullptr, 0};
    // The folder given may itself be a link.
    const int dirFd = ::open(Record.Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        ++walk.Summary.Unreadable;
        sink.Unreadable(Record.Folder, errno);
    } else {
        Walk(dirFd, Record.Folder, walk);
    }
    walk.Summary.Stopped = Stopping(stop);
    return walk.Summary;
}

// Files and folders are opened relative to their folder's descriptor: the system looks up one
// name instead of the whole path, which matters on a tree of thousands of small files.
void TGrepEngine::Walk(int dirFd, const std::string &folder, TWalk &walk) const
{
    // Closed also when a search step throws (an expression that gives up ends the run).
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::fdopendir(dirFd), ::closedir);
    if (!dir) {
        const int error = errno;
        ::close(dirFd);
        ++walk.Summary.Unreadable;
        walk.Sink.Unreadable(folder, error);
        return;
    }
    struct TEntry {
        std::string Name;
        unsigned char Type;
    };
    std::vector<TEntry> entries;
    while (const dirent *entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            entries.push_back({std::string(name), entry->d_type});
    }
    // Byte order of the names, so that every run lists the same lines in the same order.
    std::sort(entries.begin(), entries.end(), [](const TEntry &a, const TEntry &b) { return a.Name < b.Name; });

    const std::string prefix = folder.ends_with('/') ? folder : folder + '/';
    for (TEntry &entry : entries) {
        if (Stopping(walk.Stop))
            break;
        const std::string path = prefix + entry.Name;
        unsigned char type = entry.Type;
        if (type == DT_UNKNOWN) {
            struct stat info {};
            if (::fstatat(dirFd, entry.Name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISLNK(info.st_mode) ? DT_LNK : S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        // Links are not followed, so a link loop cannot recurse and nothing is searched twice.
        if (type == DT_DIR) {
            if (!Record.SubFolders)
                continue;
            const int subFd = ::openat(dirFd, entry.Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (subFd < 0) {
                ++walk.Summary.Unreadable;
                walk.Sink.Unreadable(path, errno);
                continue;
            }
            Walk(subFd, path, walk);
        } else if (type == DT_REG) {
            walk.Sink.FileStarted(path);
            if (MatchFileMasks(entry.Name, Record.Masks))
                SearchFile(dirFd, entry.Name, path, walk);
        }
    }
}

void TGrepEngine::SearchFile(int dirFd, const std::string &name, const std::string &path, TWalk &walk) const
{
    auto fail = [&](int error) {
        ++walk.Summary.Unreadable;
        walk.Sink.Unreadable(path, error);
    };
    // Not blocking and checked after opening: an entry swapped for a FIFO since the folder was
    // read is refused, never waited on.
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    struct stat info {};
    int error = 0;
    size_t size = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = ReadErrorNotRegular;
    else if (static_cast<std::uint64_t>(info.st_size) > GrepMaxFileBytes)
        error = ReadErrorTooLarge;
    else {
        // One byte more than the size, so that a file that grew since is noticed.
        const size_t want = static_cast<size_t>(info.st_size) + 1;
        if (walk.Capacity < want) {
            walk.Capacity = std::max(want, walk.Capacity * 2);
            walk.Buffer = std::make_unique_for_overwrite<char[]>(walk.Capacity);
        }
        while (true) {
            if (size == walk.Capacity) {
                if (size >= GrepMaxFileBytes) {
                    error = ReadErrorTooLarge;
                    break;
                }
                auto larger = std::make_unique_for_overwrite<char[]>(walk.Capacity * 2);
                std::memcpy(larger.get(), walk.Buffer.get(), size);
                walk.Buffer = std::move(larger);
                walk.Capacity *= 2;
            }
            const ssize_t got = ::read(fd, walk.Buffer.get() + size, walk.Capacity - size);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            if (got == 0)
                break;
            size += static_cast<size_t>(got);
        }
    }
    ::close(fd);
    if (error != 0)
        return fail(error);
    ++walk.Summary.Files;
    walk.Summary.Hits += SearchBytes(path, std::string_view(walk.Buffer.get(), size), walk.Sink, walk.Stop);
}

size_t TGrepEngine::SearchBytes(std::string_view path, std::string_view bytes, TGrepSink &sink,
                                const std::atomic<bool> *stop) const
{
    if (IsTextAsIs(bytes))
        return SearchText(path, bytes, sink, stop);
    if (Record.ConvertText) {
        const TDetectedText detected = DecodeTextDetect(bytes);
        if (!detected.IsBinary())
            return SearchText(path, detected.Text, sink, stop);
        if (Record.SkipBinary)
            return 0;
        // Bytes that decode as no text are searched as they are.
        return SearchText(path, bytes, sink, stop);
    }
    if (Record.SkipBinary) {
        // Byte-order marks first, so that UTF-16 text is not taken for binary.
        std::string spaced(bytes);
        std::replace(spaced.begin(), spaced.end(), '\0', ' ');
        if (DetectCharCode(spaced) == CharCode::Binary)
            return 0;
    }
    return SearchText(path, bytes, sink, stop);
}

TSearchHit TGrepEngine::FindNext(std::string_view text, size_t start) const
{
    if (!MemSearch)
        return Searcher.Find(text, start, text.size());
    const std::string &pattern = Record.FindText;
    while (start + pattern.size() <= text.size()) {
        const void *found = ::memmem(text.data() + start, text.size() - start, pattern.data(), pattern.size());
        if (!found)
            return {};
        const size_t p = static_cast<const char *>(found) - text.data();
        if (!Record.Word || IsWholeWord(text, p, p + pattern.size()))
            return {true, p, p + pattern.size()};
        start = p + 1;
    }
    return {};
}

size_t TGrepEngine::SearchText(std::string_view path, std::string_view text, TGrepSink &sink,
                               const std::atomic<bool> *stop) const
{
    // Offsets are those of the text with its lines joined by CR LF. A plain search cannot
    // cross a line end, so a text with LF line ends only is searched as it is and each offset
    // moves on by the number of line ends before it; otherwise the joined text is searched.
    const bool plain = !Record.RegEx && !Record.FuzzyChar && !Record.Synonym && !PatternHasLineEnd;
    bool lfOnly = false;
    std::string joined;
    if (text.find('\r') == std::string_view::npos) {
        if (plain)
            lfOnly = true;
        else if (text.find('\n') != std::string_view::npos)
            joined = JoinedByCrLf(text, false);
    } else if (!AllLineEndsCrLf(text)) {
        joined = JoinedByCrLf(text, true);
    }
    if (!joined.empty())
        text = joined;

    // Lines are counted only up to the matches.
    size_t counted = 0;
    int line = 0;
    size_t lineStart = 0;
    size_t hits = 0;
    size_t start = 0;
    while (start <= text.size()) {
        if (Stopping(stop))
            break;
        const TSearchHit found = FindNext(text, start);
        if (!found.Found)
            break;
        while (counted < found.Start) {
            const void *lf = std::memchr(text.data() + counted, '\n', found.Start - counted);
            if (!lf) {
                counted = found.Start;
                break;
            }
            counted = static_cast<const char *>(lf) - text.data() + 1;
            ++line;
            lineStart = counted;
        }
        // A match starting on the LF of a CR LF belongs to the next line (CR bytes are counted).
        int hitLine = line;
        size_t hitLineStart = lineStart;
        if (found.Start > 0 && found.Start < text.size() && text[found.Start] == '\n' && text[found.Start - 1] == '\r') {
            ++hitLine;
            hitLineStart = found.Start + 1;
        }
        size_t lineEnd = text.size();
        if (const void *lf = std::memchr(text.data() + hitLineStart, '\n', text.size() - hitLineStart))
            lineEnd = static_cast<const char *>(lf) - text.data();
        if (lineEnd > hitLineStart && text[lineEnd - 1] == '\r')
            --lineEnd;
        const size_t shift = lfOnly ? static_cast<size_t>(hitLine) : 0;
        sink.Hit({path, hitLine, found.Start + shift, found.End + shift,
                  text.substr(hitLineStart, lineEnd - hitLineStart), hitLineStart + shift});
        ++hits;
        start = found.End > found.Start ? found.End : StepAfterEmptyMatch(text, found.Start);
    }
    return hits;
}

std::string GrepResultLine(const TGrepHit &hit)
{
    std::string line(hit.Path);
    line += '\t';
    line += std::to_string(hit.Line);
    line += '\t';
    line += std::to_string(hit.Start);
    line += '\t';
    line += std::to_string(hit.End);
    line += '\t';
    line += hit.LineText;
    return line;
}
