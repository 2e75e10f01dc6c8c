#include "codescheme.h"

#include "wordtable.h"

namespace {

size_t SkipTabsAndBlanks(std::string_view line)
{
    size_t pos = 0;
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    return pos;
}

} // namespace

size_t CodeStartMarker(std::string_view line)
{
    const size_t open = SkipTabsAndBlanks(line);
    constexpr std::string_view header = "[code]";
    if (line.size() - open < header.size())
        return 0;
    for (size_t i = 0; i < header.size(); ++i) {
        if (LowerAscii(static_cast<unsigned char>(line[open + i])) != header[i])
            return 0;
    }
    return open + header.size();
}

size_t CodeEndMarker(std::string_view line)
{
    const size_t open = SkipTabsAndBlanks(line);
    if (open >= line.size() || line[open] != '[')
        return 0;
    constexpr std::string_view code = "code";
    size_t pos = open + 1;
    size_t depth = 0; // letters of "code" matched so far
    while (depth < code.size() && pos < line.size()
           && LowerAscii(static_cast<unsigned char>(line[pos])) == code[depth]) {
        ++pos;
        ++depth;
    }
    if (pos >= line.size())
        return 0;
    if (depth < code.size() && line[pos] == ']')
        return pos + 1; // "[]", "[C]", "[Co]", "[Cod]"
    if (depth == code.size() && line[pos] == ']')
        return 0; // "[Code]" itself
    // One more character that breaks the match with "Code", then anything up to the last
    // "]" of the line.
    const size_t close = line.rfind(']');
    return close != std::string_view::npos && close > pos ? close + 1 : 0;
}
