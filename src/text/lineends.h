#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Line-end conventions of text files.
enum class TLineEnd { CrLf, Lf, Cr };

// How many line ends of each kind a text holds.
struct TLineEndCount
{
    size_t CrLf = 0;
    size_t Lf = 0; // LF not preceded by CR
    size_t Cr = 0; // CR not followed by LF

    // More than one kind present.
    bool Mixed() const;
};

TLineEndCount CountLineEnds(std::string_view text);

// The convention a file is kept in: CR when it has CR but no LF, LF when it has LF but no
// CR, otherwise CR LF (also for a file without any line end).
TLineEnd ChooseLineEnd(const TLineEndCount &count);

std::string_view LineEndText(TLineEnd lineEnd);
const char *LineEndName(TLineEnd lineEnd); // "CRLF", "LF", "CR"

// Splits at CR LF, CR and LF. A text that ends with a line end gets an empty last line,
// and an empty text is one empty line, so joining the lines with one line end gives the
// text back when it uses that line end throughout.
std::vector<std::string> SplitTextLines(std::string_view text);
std::string JoinTextLines(const std::vector<std::string> &lines, TLineEnd lineEnd);
