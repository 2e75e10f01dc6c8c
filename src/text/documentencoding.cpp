/*
 * Maps each document encoding to its menu name, iconv charset and Windows code page through the
 * one table kRows, which every lookup scans in order. DocumentEncodings lists the table's order
 * rather than the enum's, and an encoding missing from the table reads as its first row.
 */
#include "documentencoding.h"

#include <array>
#include <iterator>

namespace {

struct TEncodingRow
{
    TDocumentEncoding Encoding;
    const char *Name;
    int CodePage;
};

// A CodePage of 0 marks the two UTF-8 forms.
constexpr TEncodingRow kRows[] = {
    {TDocumentEncoding::Utf8, "UTF-8", 0},      {TDocumentEncoding::Utf8Bom, "UTF-8 BOM", 0},
    {TDocumentEncoding::ShiftJis, "CP932", 932}, {TDocumentEncoding::Cp874, "CP874", 874},
    {TDocumentEncoding::Cp936, "CP936", 936},   {TDocumentEncoding::Cp949, "CP949", 949},
    {TDocumentEncoding::Cp950, "CP950", 950},   {TDocumentEncoding::Cp1250, "CP1250", 1250},
    {TDocumentEncoding::Cp1251, "CP1251", 1251}, {TDocumentEncoding::Cp1252, "CP1252", 1252},
    {TDocumentEncoding::Cp1253, "CP1253", 1253}, {TDocumentEncoding::Cp1254, "CP1254", 1254},
    {TDocumentEncoding::Cp1255, "CP1255", 1255}, {TDocumentEncoding::Cp1256, "CP1256", 1256},
    {TDocumentEncoding::Cp1257, "CP1257", 1257}, {TDocumentEncoding::Cp1258, "CP1258", 1258},
};

// Built at compile time, so the span DocumentEncodings returns points at static storage.
constexpr auto kEncodings = [] {
    std::array<TDocumentEncoding, std::size(kRows)> encodings{};
    for (size_t i = 0; i < std::size(kRows); ++i)
        encodings[i] = kRows[i].Encoding;
    return encodings;
}();

const TEncodingRow &RowOf(TDocumentEncoding encoding)
{
    for (const auto &row : kRows) {
        if (row.Encoding == encoding)
            return row;
    }
    // A value absent from the table falls back to UTF-8.
    return kRows[0];
}

} // namespace

std::span<const TDocumentEncoding> DocumentEncodings()
{
    return kEncodings;
}

const char *DocumentEncodingName(TDocumentEncoding encoding)
{
    return RowOf(encoding).Name;
}

const char *DocumentEncodingCharset(TDocumentEncoding encoding)
{
    const TEncodingRow &row = RowOf(encoding);
    // "UTF-8 BOM" is no iconv name, so both UTF-8 rows give "UTF-8".
    return row.CodePage == 0 ? "UTF-8" : row.Name;
}

int DocumentEncodingCodePage(TDocumentEncoding encoding)
{
    return RowOf(encoding).CodePage;
}

std::optional<TDocumentEncoding> DocumentEncodingOfCodePage(int codePage)
{
    if (codePage == 65001)
        return TDocumentEncoding::Utf8;
    // Caught before the scan, which would otherwise match the UTF-8 rows.
    if (codePage == 0)
        return std::nullopt;
    for (const auto &row : kRows) {
        if (row.CodePage == codePage)
            return row.Encoding;
    }
    return std::nullopt;
}

const char *CodePageCharset(int codePage)
{
    const auto encoding = DocumentEncodingOfCodePage(codePage);
    // For example, 1251 gives "CP1251", 65001 gives "UTF-8", and 437 gives "".
    return encoding ? DocumentEncodingCharset(*encoding) : "";
}
