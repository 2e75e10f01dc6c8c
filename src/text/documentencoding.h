#pragma once

#include <optional>
#include <span>

// The encodings a script is kept in: UTF-8 with or without a byte-order mark, and the
// Windows code pages of the files that are not UTF-8. CP932 (Shift_JIS) stays the default
// for those; the others are the pages a language file can declare.
enum class TDocumentEncoding {
    Utf8Bom,
    Utf8,
    ShiftJis, // CP932
    Cp874,
    Cp936,
    Cp949,
    Cp950,
    Cp1250,
    Cp1251,
    Cp1252,
    Cp1253,
    Cp1254,
    Cp1255,
    Cp1256,
    Cp1257,
    Cp1258,
};

// Every encoding, in the order menus list them.
std::span<const TDocumentEncoding> DocumentEncodings();

// "UTF-8 BOM", "UTF-8", "CP932", "CP1251", ...
const char *DocumentEncodingName(TDocumentEncoding encoding);
// The name iconv knows it by: "UTF-8" for both UTF-8 forms, otherwise as above.
const char *DocumentEncodingCharset(TDocumentEncoding encoding);
// The Windows code page number; 0 for the UTF-8 forms.
int DocumentEncodingCodePage(TDocumentEncoding encoding);
// The encoding of a code page number (65001: UTF-8); nothing for a page the program does not
// keep files in.
std::optional<TDocumentEncoding> DocumentEncodingOfCodePage(int codePage);
// The name iconv and the user know a code page the program keeps files in by ("CP1251",
// "UTF-8" for 65001); "" for any other number.
const char *CodePageCharset(int codePage);
