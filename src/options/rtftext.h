#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Character formatting of a stretch of rich text, as the header and footer blocks of the
// print settings keep it.
struct TRtfFormat
{
    std::string FontName;          // UTF-8; empty: the reader's default
    int Charset = 128;             // the font's character-set byte (128: Shift_JIS)
    int HalfPoints = 24;           // size in half points (\fs)
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::optional<std::uint32_t> Colour; // 0xRRGGBB; nothing: the automatic colour

    bool operator==(const TRtfFormat &) const = default;
};

// A stretch of text in one format (UTF-8; a tab stays a tab).
struct TRtfRun
{
    std::string Text;
    TRtfFormat Format;

    bool operator==(const TRtfRun &) const = default;
};

// One line of rich text. It always holds at least one run, so that an empty line still has
// the format of its paragraph; neighbouring runs differ in format.
struct TRtfLine
{
    std::vector<TRtfRun> Runs;

    std::string PlainText() const;
    // The format of the line's first character (of its paragraph mark when it is empty).
    const TRtfFormat &Format() const;

    bool operator==(const TRtfLine &) const = default;
};

// Reads RTF into lines: font and colour tables, \f \fs \cf \b \i \ul \ulnone \strike
// \plain, \par and \line (a new line), \tab, \'hh in the font's character set (or the
// document's \ansicpg), \uN with \ucN. Unknown control words and {\*...} groups are
// skipped. A trailing paragraph mark ends the last line rather than starting an empty one.
// Text that does not start with "{\rtf" is taken as plain lines. Malformed input (unbalanced
// groups, huge numbers, deep nesting, truncated escapes) yields what could be read; the
// reader never fails.
std::vector<TRtfLine> ReadRtf(std::string_view rtf);

// Writes lines as 7-bit RTF that Windows rich-text controls read: non-ASCII characters as
// \uN escapes (with "?" as the fallback), each line ended by \par.
std::string WriteRtf(const std::vector<TRtfLine> &lines);
