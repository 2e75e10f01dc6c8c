#pragma once

#include <optional>
#include <string>
#include <string_view>

// Decoders of Unicode-encoded files into the program's internal UTF-8. They never fail on
// content: malformed sequences become U+FFFD.

// UTF-8 bytes as internal text; Utf8BomToAnsi drops the first three bytes (the mark) first.
std::string Utf8ToAnsi(std::string_view bytes);
std::string Utf8BomToAnsi(std::string_view bytes);

// UTF-16 bytes in the given order; a leading byte-order mark is dropped. Unpaired
// surrogates and an odd last byte become U+FFFD; U+0000 becomes a space, as in every text
// the detecting loader reads.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian);

// Reads a whole UTF-16 file and decodes it. Nothing when it cannot be read; error then
// holds the errno value.
std::optional<std::string> ReadUtf16File(const std::string &path, bool bigEndian, int *error = nullptr);
