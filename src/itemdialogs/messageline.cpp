#include "messageline.h"

#include <algorithm>

#include "linelist.h"
#include "sectionedit.h"
#include "sectionrange.h"

namespace {

std::string WithoutBreaks(std::string_view text)
{
    std::string result(text);
    result.erase(std::remove_if(result.begin(), result.end(), [](char c) { return c == '\r' || c == '\n'; }),
                 result.end());
    return result;
}

} // namespace

std::string MessageLine(std::string_view identifier, std::string_view text)
{
    return WithoutBreaks(identifier) + "=" + WithoutBreaks(text);
}

int InsertMessageLine(TLineList &lines, std::string_view header, std::string_view identifier,
                      std::string_view text, bool newSecCode)
{
    const TSectionRange range = FindSection(lines, header);
    int start = range.startLine;
    int end = range.endLine;
    if (start < 0)
        CreateSection(header, lines, start, end, newSecCode);
    // A section just made at the end of the text has no line under its header yet.
    const int at = std::min(FindInsertLine(start, end, lines), lines.Count());
    lines.Insert(at, MessageLine(identifier, text));
    return at;
}
