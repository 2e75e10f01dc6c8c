#include "textlines.h"

#include <algorithm>

std::vector<std::string_view> SplitLineViews(std::string_view text)
{
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    size_t start = 0;
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    for (auto view : SplitLineViews(text))
        lines.emplace_back(view);
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string_view> &lines, int first, int last)
{
    std::string text;
    if (first < 0)
        first = 0;
    if (last >= static_cast<int>(lines.size()))
        last = static_cast<int>(lines.size()) - 1;
    size_t size = 0;
    for (int i = first; i <= last; ++i)
        size += lines[i].size() + 2;
    text.reserve(size);
    for (int i = first; i <= last; ++i) {
        text += lines[i];
        text += "\r\n";
    }
    return text;
}
