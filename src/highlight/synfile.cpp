#include "synfile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "atomicwrite.h"
#include "textdecode.h"
#include "wordtable.h"

namespace {

// A colour file is tiny; anything this large is not one and is not read into memory.
constexpr off_t MaxFileSize = 16 * 1024 * 1024;

constexpr std::string_view KeyBackground = "Background";
constexpr std::string_view KeyForeground = "Foreground";
constexpr std::string_view KeyStyle = "Style";

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(static_cast<unsigned char>(a[i])) != LowerAscii(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool IsStripped(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 32 || byte == 127;
}

std::string_view Strip(std::string_view text)
{
    while (!text.empty() && IsStripped(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsStripped(text.back()))
        text.remove_suffix(1);
    return text;
}

// The file as sections of key=value pairs, names matched without regard to case. Empty
// lines, comments and lines before the first section are not kept.
struct TIniText
{
    struct TSection
    {
        std::string Name;
        std::vector<std::pair<std::string, std::string>> Values;
    };
    std::vector<TSection> Sections;

    explicit TIniText(std::string_view text)
    {
        TSection *current = nullptr;
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find_first_of("\r\n", pos);
            if (end == std::string_view::npos)
                end = text.size();
            const std::string_view line = Strip(text.substr(pos, end - pos));
            pos = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
            if (line.empty() || line.front() == ';')
                continue;
            if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
                current = &Section(Strip(line.substr(1, line.size() - 2)));
                continue;
            }
            const size_t equals = line.find('=');
            if (!current || equals == std::string_view::npos)
                continue;
            const std::string_view key = Strip(line.substr(0, equals));
            if (!Find(*current, key))
                current->Values.emplace_back(std::string(key), std::string(Strip(line.substr(equals + 1))));
        }
    }

    TSection &Section(std::string_view name)
    {
        for (auto &section : Sections) {
            if (SameName(section.Name, name))
                return section;
        }
        Sections.push_back({std::string(name), {}});
        return Sections.back();
    }

    const TSection *FindSection(std::string_view name) const
    {
        for (const auto &section : Sections) {
            if (SameName(section.Name, name))
                return &section;
        }
        return nullptr;
    }

    static std::string *Find(TSection &section, std::string_view key)
    {
        for (auto &[name, value] : section.Values) {
            if (SameName(name, key))
                return &value;
        }
        return nullptr;
    }

    static const std::string *Find(const TSection &section, std::string_view key)
    {
        return Find(const_cast<TSection &>(section), key);
    }

    void Write(std::string_view section, std::string_view key, std::string value)
    {
        TSection &target = Section(section);
        if (std::string *existing = Find(target, key))
            *existing = std::move(value);
        else
            target.Values.emplace_back(std::string(key), std::move(value));
    }

    std::string Text() const
    {
        std::string text;
        for (const auto &section : Sections) {
            text += '[';
            text += section.Name;
            text += "]\r\n";
            for (const auto &[key, value] : section.Values) {
                text += key;
                text += '=';
                text += value;
                text += "\r\n";
            }
            text += "\r\n";
        }
        return text;
    }
};

// Signed decimal, or $ / 0x followed by up to eight hex digits (taken as 32 bits).
std::optional<int32_t> ParseInt(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (base == 16) {
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
        const auto bits = static_cast<uint32_t>(negative ? 0u - static_cast<uint32_t>(value) : value);
        return static_cast<int32_t>(bits);
    }
    if (negative ? value > 2147483648u : value > 2147483647u)
        return std::nullopt;
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
}

TSynFileResult Failure(const std::string &what, const std::string &path, int error = errno)
{
    return {TSynFileStatus::Failed, what + " " + path + ": " + std::strerror(error)};
}

// Reads the whole file; Missing when it does not exist.
TSynFileResult ReadBytes(const std::string &path, std::string &bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {TSynFileStatus::Missing, {}};
        return Failure("cannot read", path);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MaxFileSize) {
        ::close(fd);
        return {TSynFileStatus::Failed, "not a colour file: " + path};
    }
    bytes.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            TSynFileResult failed = Failure("cannot read", path);
            ::close(fd);
            return failed;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
        if (bytes.size() > static_cast<size_t>(MaxFileSize)) {
            ::close(fd);
            return {TSynFileStatus::Failed, "not a colour file: " + path};
        }
    }
    ::close(fd);
    return {};
}

} // namespace

void ApplySynText(std::string_view text, TSynAttributes &attributes)
{
    const TIniText ini(text);
    for (int i = 0; i < attributes.Count(); ++i) {
        TSynAttribute &attribute = attributes[i];
        const auto *section = ini.FindSection(attribute.StoredName);
        if (!section)
            continue;
        const auto read = [&](std::string_view key) -> std::optional<int32_t> {
            const std::string *value = TIniText::Find(*section, key);
            return value ? ParseInt(*value) : std::nullopt;
        };
        if (const auto value = read(KeyBackground))
            attribute.Background = *value;
        if (const auto value = read(KeyForeground))
            attribute.Foreground = *value;
        if (const auto value = read(KeyStyle))
            attribute.Style = *value & fsAllStyles;
    }
}

std::string SynText(const TSynAttributes &attributes, std::string_view existing)
{
    TIniText ini(existing);
    for (const auto &attribute : attributes) {
        ini.Write(attribute.StoredName, KeyBackground, std::to_string(attribute.Background));
        ini.Write(attribute.StoredName, KeyForeground, std::to_string(attribute.Foreground));
        ini.Write(attribute.StoredName, KeyStyle, std::to_string(attribute.Style));
    }
    return ini.Text();
}

TSynFileResult LoadSynFile(const std::string &path, TSynAttributes &attributes)
{
    std::string bytes;
    TSynFileResult result = ReadBytes(path, bytes);
    if (result.Ok())
        ApplySynText(DecodeUtf8OrShiftJis(bytes), attributes);
    return result;
}

TSynFileResult SaveSynFile(const std::string &path, const TSynAttributes &attributes)
{
    // What else the old file holds is kept; an old file that cannot be read is not
    // overwritten.
    std::string old;
    const TSynFileResult read = ReadBytes(path, old);
    if (read.Status == TSynFileStatus::Failed)
        return read;
    const std::string text = SynText(attributes, DecodeUtf8OrShiftJis(old));

    const TAtomicWriteResult written = WriteFileAtomically(path, text);
    if (!written)
        return Failure("cannot write", path, written.Errno);
    return {};
}
