/*
 * Splits text into lines, as views or as copies, and joins a range of lines back with CR LF;
 * SplitLines copies what SplitLineViews finds.
 */
#include "textlines.h"

#include <algorithm>
#include <cstring>

std::vector<std::string_view> SplitLineViews(std::string_view text)
{
    std::vector<std::string_view> lines;
    const char *const begin = text.data();
    const size_t size = text.size();
    if (size == 0)
        return lines;
    // memchr finds both break characters fast; each is searched again only once passed.
    auto find = [&](char c, size_t from) {
        const void *hit = std::memchr(begin + from, c, size - from);
        return hit ? static_cast<size_t>(static_cast<const char *>(hit) - begin) : size;
    };
    // The positions of the next LF and CR are cached and searched again only after start has
    // passed them. For a CR LF b LF, the CR at 1 ends a, start skips the LF to 3, the LF at 4 ends
    // b, and the loop stops at 5 with two lines.
    size_t nextLf = find('\n', 0);
    size_t nextCr = find('\r', 0);
    size_t start = 0;
    while (start < size) {
        if (nextLf < start)
            nextLf = find('\n', start);
        if (nextCr < start)
            nextCr = find('\r', start);
        const size_t lineEnd = std::min(nextLf, nextCr);
        if (lineEnd == size) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, lineEnd - start));
        start = lineEnd + 1;
        if (lineEnd == nextCr && start < size && begin[start] == '\n')
            ++start;
    }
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
    // first and last are clamped to the list; first above last gives an empty string, and the last
    // line also gets CR LF.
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
