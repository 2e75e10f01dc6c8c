#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversions between UTF-8 and the code pages iconv knows ("CP932", "EUC-JP",
// "ISO-2022-JP", "UTF-16LE", ...).

// Decodes bytes of the given charset into UTF-8. Bytes that do not decode become U+FFFD
// (one per byte skipped); firstInvalid, when given, receives the offset of the first such
// byte, or npos when every byte decoded. Never throws; an unknown charset yields the bytes
// with every non-ASCII byte replaced.
std::string DecodeCodePage(std::string_view bytes, const char *charset,
                           size_t *firstInvalid = nullptr);

// Encodes UTF-8 text into the charset; nothing when a character has no form there or the
// text is not UTF-8.
std::optional<std::string> EncodeCodePage(std::string_view text, const char *charset);

// Decodes like DecodeCodePage, but each byte that does not decode is held as the character
// that stands for it (heldbytes.h), so that EncodeCodePageReleasing gives the bytes back.
// Single-byte code pages are read byte by byte, each byte one character, so that a byte
// never merges with its neighbour (CP1258 and CP1255 would otherwise compose a letter and a
// following accent into one character, which encodes back to another byte). firstHeld, when
// given, receives the offset of the first held byte, or npos; heldCount how many were held.
std::string DecodeCodePageHolding(std::string_view bytes, const char *charset, size_t *firstHeld = nullptr,
                                  size_t *heldCount = nullptr);

// Encodes UTF-8 text into the charset, each held-byte character as the byte it stands for.
// Nothing when a character has no form there or the text is not UTF-8; failedAt, when
// given, then receives the offset of that character in the text.
std::optional<std::string> EncodeCodePageReleasing(std::string_view text, const char *charset,
                                                   size_t *failedAt = nullptr);
