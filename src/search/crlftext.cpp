/*
 * Builds the CR LF joined text, from LF text or from a list of lines, and records where each line
 * starts. Offset and Point convert between byte offsets and (line, column) with those starts. A
 * line ends two bytes before the next line's start.
 */
#include "crlftext.h"

#include <algorithm>

TCrLfText::TCrLfText(std::string_view lfText)
{
    Joined.reserve(lfText.size() + lfText.size() / 32);
    size_t pos = 0;
    for (;;) {
        LineStarts.push_back(Joined.size());
        size_t end = lfText.find('\n', pos);
        std::string_view line = lfText.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // A CR counts as part of the line end only before an LF; a CR at the very end, with no LF
        // after it, stays in the text.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        Joined.append(line);
        if (end == std::string_view::npos)
            break;
        Joined += "\r\n";
        pos = end + 1;
    }
}

TCrLfText::TCrLfText(const std::vector<std::string> &lines)
{
    size_t total = 0;
    for (const std::string &line : lines)
        total += line.size() + 2;
    Joined.reserve(total);
    for (size_t k = 0; k < lines.size(); ++k) {
        if (k)
            Joined += "\r\n";
        LineStarts.push_back(Joined.size());
        Joined += lines[k];
    }
    // An empty list still gives one empty line, so LineCount is at least 1 and the clamp in Offset
    // has a valid range.
    if (LineStarts.empty())
        LineStarts.push_back(0);
}

size_t TCrLfText::Offset(TTextPoint point) const
{
    const size_t line = static_cast<size_t>(std::clamp(point.Line, 0, LineCount() - 1));
    const size_t start = LineStarts[line];
    const size_t end = line + 1 < LineStarts.size() ? LineStarts[line + 1] - 2 : Joined.size();
    return start + std::min(static_cast<size_t>(std::max(point.Column, 0)), end - start);
}

TTextPoint TCrLfText::Point(size_t offset) const
{
    offset = std::min(offset, Joined.size());
    const auto it = std::upper_bound(LineStarts.begin(), LineStarts.end(), offset);
    const size_t line = static_cast<size_t>(it - LineStarts.begin()) - 1;
    const size_t start = LineStarts[line];
    const size_t end = line + 1 < LineStarts.size() ? LineStarts[line + 1] - 2 : Joined.size();
    return {static_cast<int>(line), static_cast<int>(std::min(offset, end) - start)};
}
