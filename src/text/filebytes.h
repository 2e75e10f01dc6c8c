#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The largest file the program reads. Real scripts stay under a few hundred kilobytes; the
// limit keeps the program alive when it is handed something else (a disk image, a log of
// gigabytes). The text control counts the characters from the start of the text up to
// every edit and caret move, so typing slows with the distance from the start: at this
// size a key typed at the very end still shows within about a tenth of a second on a slow
// machine, a page scrolls in a few hundredths, and opening takes a fraction of a second
// (bench/openbench.cpp; at twice the size typing lags visibly).
inline constexpr std::uint64_t MaxFileBytes = 8ull * 1024 * 1024;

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
