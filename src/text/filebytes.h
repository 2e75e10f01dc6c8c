#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The largest file the program reads. A script is a few hundred kilobytes at most; the
// limit only keeps the program alive when it is handed something else (a disk image, a
// log of gigabytes): at this size the text control still scrolls and takes typing
// without delay, and loading takes a few seconds and about a gigabyte of memory.
inline constexpr std::uint64_t MaxFileBytes = 128ull * 1024 * 1024;

// Why ReadFileBytes refused a file that the system would have let it read. The values lie
// above every errno value, so that they travel wherever an errno does.
inline constexpr int ReadErrorNotRegular = 0x10001; // a FIFO, a device, a socket
inline constexpr int ReadErrorTooLarge = 0x10002;   // more than the limit

// Reads a whole regular file of at most maxBytes. Nothing when it cannot be opened or read,
// or is refused; error then holds the errno value (EISDIR for a folder) or one of the
// refusals above. A FIFO or a device is never opened, so that reading cannot block or
// touch hardware.
std::optional<std::string> ReadFileBytes(const std::string &path, int *error = nullptr,
                                         std::uint64_t maxBytes = MaxFileBytes);

// What an error of ReadFileBytes means, in English for the command line (the system's
// text for an errno value).
std::string ReadErrorText(int error);
