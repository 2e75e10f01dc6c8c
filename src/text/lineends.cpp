/*
 * Counts, chooses and applies line-end conventions. CountLineEnds tallies the three kinds of
 * break. ChooseLineEnd turns a tally into one convention, and LineEndText and LineEndName give its
 * bytes and its label. SplitTextLines takes a text apart at any kind of break, and JoinTextLines
 * puts the lines back together with one chosen break.
 */
#include "lineends.h"

#include <cstring>

bool TLineEndCount::Mixed() const
{
    // Each comparison yields 0 or 1, so the sum is the number of kinds present; CrLf 3, Lf 0, Cr 1
    // gives 2, which is mixed.
    return (CrLf > 0) + (Lf > 0) + (Cr > 0) > 1;
}

TLineEndCount CountLineEnds(std::string_view text)
{
    // memchr runs over the long stretches between line ends.
    TLineEndCount count;
    const char *const begin = text.data();
    const char *const end = begin + text.size();
    size_t lf = 0, cr = 0;
    for (const char *p = begin; p < end; ++p) {
        p = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!p)
            break;
        ++lf;
        if (p > begin && p[-1] == '\r')
            ++count.CrLf;
    }
    for (const char *p = begin; p < end; ++p) {
        p = static_cast<const char *>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
        if (!p)
            break;
        ++cr;
    }
    // Each CR LF was counted once among the LFs and once among the CRs, so subtracting it leaves
    // the lone ones: "a\r\nb\rc\n" gives lf 2, cr 2, CrLf 1, hence Lf 1 and Cr 1.
    count.Lf = lf - count.CrLf;
    count.Cr = cr - count.CrLf;
    return count;
}

TLineEnd ChooseLineEnd(const TLineEndCount &count)
{
    const bool hasCr = count.CrLf > 0 || count.Cr > 0;
    const bool hasLf = count.CrLf > 0 || count.Lf > 0;
    if (hasCr && !hasLf)
        return TLineEnd::Cr;
    if (hasLf && !hasCr)
        return TLineEnd::Lf;
    // Both kinds present, or no line end at all, fall through to CR LF.
    return TLineEnd::CrLf;
}

std::string_view LineEndText(TLineEnd lineEnd)
{
    switch (lineEnd) {
    case TLineEnd::Lf: return "\n";
    case TLineEnd::Cr: return "\r";
    // CrLf breaks out of the switch so that every path returns, including a value outside the
    // enumerators, which also gets "\r\n".
    case TLineEnd::CrLf: break;
    }
    return "\r\n";
}

const char *LineEndName(TLineEnd lineEnd)
{
    switch (lineEnd) {
    case TLineEnd::Lf: return "LF";
    case TLineEnd::Cr: return "CR";
    case TLineEnd::CrLf: break;
    }
    return "CRLF";
}

std::vector<std::string> SplitTextLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // A CR directly followed by LF is one break; the LF is skipped so it does not end a
        // second, empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinTextLines(const std::vector<std::string> &lines, TLineEnd lineEnd)
{
    const std::string_view end = LineEndText(lineEnd);
    size_t size = 0;
    // The reserve counts a line end after every line, one more than is written, so the text never
    // grows past it.
    for (const auto &line : lines)
        size += line.size() + end.size();
    std::string text;
    text.reserve(size);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += end;
        text += lines[i];
    }
    return text;
}
