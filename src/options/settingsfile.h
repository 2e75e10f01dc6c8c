#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Success, or the reason of a failure as a sentence for the user (Japanese).
struct TFileResult
{
    bool Ok = true;
    std::string Reason;

    static TFileResult Failure(std::string reason) { return {false, std::move(reason)}; }
    explicit operator bool() const { return Ok; }
};

struct TReadResult
{
    bool Ok = true;      // false: the file exists but could not be read
    bool Exists = false; // a missing file reads as empty, without a failure
    std::string Text;    // UTF-8
    std::string Reason;
};

// Line end of the files the program writes for itself; reading accepts CR LF, LF and CR.
#ifdef _WIN32
inline constexpr std::string_view SettingsLineEnd = "\r\n";
#else
inline constexpr std::string_view SettingsLineEnd = "\n";
#endif

// Settings files larger than this are refused rather than read whole into memory.
inline constexpr std::uintmax_t MaxSettingsFileSize = 64u * 1024 * 1024;

// Reads one of the program's own files whole: UTF-8 (a byte-order mark is dropped), or
// Shift_JIS when the bytes are not valid UTF-8. Only regular files are read, so a FIFO or a
// device in the settings folder cannot block or flood the program.
TReadResult ReadSettingsFile(const std::string &path);

// Writes text as UTF-8 with WriteFileAtomically, so a failed write leaves the old file as
// it was.
TFileResult WriteSettingsFile(const std::string &path, std::string_view text);

// Creates folder and any missing parents; failures surface when a file in it is written.
void CreateSettingsFolder(const std::string &folder);
