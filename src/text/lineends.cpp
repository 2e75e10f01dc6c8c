#include "lineends.h"

bool TLineEndCount::Mixed() const
{
    return (CrLf > 0) + (Lf > 0) + (Cr > 0) > 1;
}

TLineEndCount CountLineEnds(std::string_view text)
{
    TLineEndCount count;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++count.CrLf;
                ++i;
            } else {
                ++count.Cr;
            }
        } else if (text[i] == '\n') {
            ++count.Lf;
        }
    }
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
    return TLineEnd::CrLf;
}

std::string_view LineEndText(TLineEnd lineEnd)
{
    switch (lineEnd) {
    case TLineEnd::Lf: return "\n";
    case TLineEnd::Cr: return "\r";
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
