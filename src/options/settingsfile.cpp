/*
 * Reads and writes the program's own settings files and turns each failure into a Japanese
 * sentence naming the quoted path. Reading checks the file's type and size before opening it,
 * reads in bounded pieces, then decodes the bytes to UTF-8. Writing goes through
 * WriteFileAtomically and maps its failing step to a message.
 */
#include "settingsfile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "atomicwrite.h"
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

} // namespace

TReadResult ReadSettingsFile(const std::string &path)
{
    TReadResult result;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // The not-found test comes before the error test, so a missing file returns Exists=false with
    // Ok=true rather than a failure.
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
    // If measuring the size fails, reading still goes ahead, because the read loop below enforces
    // the same limit.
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
    // A read that reaches end of file sets failbit and ends the loop. Otherwise the loop stops
    // once more than the limit is held, so at most the limit plus one 64 KiB buffer is kept.
    while (in && bytes.size() <= MaxSettingsFileSize) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
    }
    // Only bad() counts as a read error, since the eof and fail flags are the normal end of the
    // loop.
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
    const TAtomicWriteResult written = WriteFileAtomically(path, text);
    switch (written.Step) {
    case TAtomicWriteResult::None:
        return {};
    case TAtomicWriteResult::Temporary:
        return TFileResult::Failure(Quoted(path) + "の一時ファイルを作れません: " + Describe(written.Errno));
    case TAtomicWriteResult::Replace:
        return TFileResult::Failure(Quoted(path) + "を置き換えられません: " + Describe(written.Errno));
    case TAtomicWriteResult::Target:
    case TAtomicWriteResult::Write:
        break;
    }
    // The Target and Write steps share this general "cannot write" message.
    return TFileResult::Failure(Quoted(path) + "に書き込めません: " + Describe(written.Errno));
}

void CreateSettingsFolder(const std::string &folder)
{
    std::error_code ignored;
    fs::create_directories(folder, ignored);
}
