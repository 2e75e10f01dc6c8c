/*
 * Finds a section's content lines by header and extracts the section's text. Every overload comes
 * down to FindSectionIn, which takes a line accessor, so the same scan serves vectors of string
 * views, TLineList and raw text split into views.
 */
#include "sectionrange.h"

#include "linelist.h"
#include "scriptstrings.h"
#include "textlines.h"

namespace {

// The header must stand at column 0; anything may follow it on its line.
template <typename GetLine>
TSectionRange FindSectionIn(int count, GetLine &&line, std::string_view header)
{
    TSectionRange range;
    for (int i = 0; i < count; ++i) {
        // A case-insensitive prefix match, so "[setup] ; note" matches "[Setup]".
        if (!StartsWithNoCase(line(i), header))
            continue;
        range.startLine = i + 1;
        // Without a later header, the section runs to the last line.
        range.endLine = count - 1;
        for (int j = i + 1; j < count; ++j) {
            // Any line starting with '[' ends the section, whatever follows on it.
            if (IsHeaderLike(line(j))) {
                range.endLine = j - 1;
                break;
            }
        }
        // Only the first matching header counts; a later section with the same header is never
        // found.
        break;
    }
    return range;
}

} // namespace

std::string SectionHeader(std::string_view nameOrHeader)
{
    // E.g. "  Setup " becomes "[Setup]", and " [Files] " becomes "[Files]" without the blanks.
    const std::string_view name = TrimBlanksView(nameOrHeader);
    if (!name.empty() && name.front() == '[')
        return std::string(name);
    return "[" + std::string(name) + "]";
}

TSectionRange FindSection(const std::vector<std::string_view> &lines, std::string_view header)
{
    return FindSectionIn(static_cast<int>(lines.size()), [&](int i) { return lines[static_cast<size_t>(i)]; },
                         header);
}

TSectionRange FindSection(const TLineList &lines, std::string_view header)
{
    return FindSectionIn(lines.Count(), [&](int i) { return lines.Get(i); }, header);
}

TSectionRange FindSection(std::string_view text, std::string_view header)
{
    return FindSection(SplitLineViews(text), header);
}

void FindSection(std::string_view text, std::string_view header, int &startLine, int &endLine)
{
    const auto range = FindSection(text, header);
    startLine = range.startLine;
    endLine = range.endLine;
}

bool GetSectionText(std::string_view text, std::string_view header, std::string &result)
{
    const auto lines = SplitLineViews(text);
    const auto range = FindSection(lines, header);
    // An empty section still exists and yields an empty result with true.
    if (!range.Exists())
        return false;
    result = JoinLinesCrLf(lines, range.startLine, range.endLine);
    return true;
}
