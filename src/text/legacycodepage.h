#pragma once

#include <optional>
#include <string_view>

// Which Windows code page the bytes of a file that is not UTF-8 are in. One rule for the
// document loader and the detecting loader (grep, tessarin-cli cat and detect):
// 0. bytes that are UTF-8 but for a few stray ones (a third as many as the characters of
//    three or four bytes at most) are damaged UTF-8: Utf8CodePage;
// 1. a [LangOptions] section that declares LanguageCodePage=N, N one of the pages below or
//    932, decides;
// 2. bytes that read as plausible Shift_JIS stay CP932, the default of the systems the
//    program serves (bytes invalid in CP932 weigh heavily against it, as do half-width
//    katakana standing alone among ASCII, like the 0xA9 of "Copyright \xA9");
// 3. otherwise libuchardet's guess, taken only when it names one of the pages below (or a
//    standard charset whose letters those pages hold at the same bytes), and when the
//    bytes do not read as plausible EUC-JP instead (with kana, against a Chinese or
//    Korean guess); where the Japanese readings score neither for nor against, the guess
//    must read as words rather than symbols;
// 4. when it is unsure, CP932.
// The pages besides 932: 874, 936, 949, 950 and 1250-1258.
int ChooseLegacyCodePage(std::string_view bytes);

// What ChooseLegacyCodePage answers for damaged UTF-8 (Windows' number for UTF-8).
inline constexpr int Utf8CodePage = 65001;

// True for the pages besides 932 that rule 1 and 3 may choose.
bool IsLegacyCodePage(int codePage);

// The number a [LangOptions] section gives as LanguageCodePage (the first one, whatever its
// value), or nothing.
std::optional<int> DeclaredCodePage(std::string_view bytes);

// Rule 3 alone: the page libuchardet's guess stands for, or 0 when it is unsure or names
// something else (Japanese encodings included).
int GuessedCodePage(std::string_view bytes);
