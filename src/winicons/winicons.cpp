/*
 * ReadIcons keeps the bytes in the result and hands them to the .ico or PE parser according to
 * their first bytes. LoadIcons first reads the file under a size cap and turns read errors into
 * Japanese messages. SingleImageIco builds a one-image .ico around one image's bytes.
 */
#include "winicons.h"

#include <cerrno>
#include <cstring>

#include "filebytes.h"
#include "icofile.h"
#include "peicons.h"

namespace {

std::string ReadFailure(int code)
{
    switch (code) {
    case ENOENT:
        return "ファイルがありません";
    case EACCES:
    case EPERM:
        return "ファイルを読む権限がありません";
    case EISDIR:
        return "フォルダーです";
    case ReadErrorNotRegular:
        return "通常のファイルではありません";
    case ReadErrorTooLarge:
        // With the cap of 256 MiB the message reads 256 MB.
        return "ファイルが大きすぎます (" + std::to_string(MaxIconFileBytes / (1024 * 1024)) + " MBまで)";
    default:
        return std::string("ファイルを読めません (") + std::strerror(code) + ")";
    }
}

void PutU16(std::string &out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void PutU32(std::string &out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

} // namespace

std::optional<TIconFile> ReadIcons(std::string bytes, std::string &error)
{
    TIconFile file;
    // Images hold offsets into these bytes, so they are kept in the result and parsed where they
    // now lie.
    file.Bytes = std::move(bytes);
    std::optional<std::vector<TIconGroup>> icons;
    // An .ico begins with a zero byte and a program with 'M', so at most one test can hold.
    if (LooksLikeIco(file.Bytes))
        icons = ReadIcoIcons(file.Bytes, error);
    else if (LooksLikeProgram(file.Bytes))
        icons = ReadProgramIcons(file.Bytes, error);
    else
        error = "アイコンファイルでも実行ファイルでもありません";
    if (!icons)
        return std::nullopt;
    file.Icons = std::move(*icons);
    return file;
}

std::optional<TIconFile> LoadIcons(const std::string &path, std::string &error)
{
    int code = 0;
    auto bytes = ReadFileBytes(path, &code, MaxIconFileBytes);
    if (!bytes) {
        error = ReadFailure(code);
        return std::nullopt;
    }
    return ReadIcons(std::move(*bytes), error);
}

bool IsPngImage(std::string_view data)
{
    return data.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8));
}

std::string SingleImageIco(const TIconImage &image, std::string_view data)
{
    // The data follows the 6-byte header and the single 16-byte entry, at offset 22. Width and
    // height of 256 are stored as 0, and the byte after the colour count stays 0.
    constexpr std::uint32_t kDataOffset = 6 + 16;
    std::string out;
    out.reserve(kDataOffset + data.size());
    PutU16(out, 0);
    PutU16(out, 1);
    PutU16(out, 1);
    out += static_cast<char>(image.Width >= 256 ? 0 : image.Width);
    out += static_cast<char>(image.Height >= 256 ? 0 : image.Height);
    out += static_cast<char>(image.ColorCount);
    out += '\0';
    PutU16(out, image.Planes);
    PutU16(out, image.BitCount);
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    PutU32(out, kDataOffset);
    out.append(data);
    return out;
}
