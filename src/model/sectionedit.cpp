/*
 * Edits the sections of a TLineList: where a new section or a new entry goes, and the removal of a
 * header left without content. InsertEntryLine chains FindSection, CreateSection and
 * FindInsertLine. The startLine and endLine that CreateSection writes use the same content-range
 * form that FindSection returns, so FindInsertLine treats both alike.
 */
#include "sectionedit.h"

#include <algorithm>

#include "linelist.h"
#include "scriptstrings.h"
#include "sectionrange.h"

void DeleteEmptySection(std::string_view header, TLineList &lines)
{
    const int count = lines.Count();
    int headerLine = -1;
    // The search runs from the bottom, so only the last line that equals the header (whole line,
    // any case) is considered.
    for (int i = count - 1; i >= 0; --i) {
        if (SameName(lines.Get(i), header)) {
            headerLine = i;
            break;
        }
    }
    if (headerLine < 0)
        return;

    int next = headerLine + 1;
    // Blank lines under the header are skipped; a following header line or the end of the text
    // means the section has no content.
    while (next < count && lines.Get(next).empty())
        ++next;
    if (next < count && !IsHeaderLike(lines.Get(next)))
        return; // the section has content
    // Deleting from the bottom keeps the lower indices valid; the header and the blank lines after
    // it go.
    for (int i = next - 1; i >= headerLine; --i)
        lines.Delete(i);
}

void CreateSection(std::string_view header, TLineList &lines, int &startLine, int &endLine, bool newSecCode)
{
    const std::string headerLine(header);
    if (!newSecCode) {
        // Walks up from the end, so the section is put in front of the last [Code] header found.
        for (int c = lines.Count() - 1; c >= 0; --c) {
            if (!SameName(lines.Get(c), "[code]"))
                continue;
            // A blank separator goes above the new header when the line before [Code] has text; c
            // is moved so it still points at [Code].
            if (c > 0 && !lines.Get(c - 1).empty()) {
                lines.Insert(c, "");
                ++c;
            }
            lines.Insert(c, headerLine);
            // Result: header, one blank line, then [Code]; that blank line is the whole content
            // range of the new section.
            lines.Insert(c + 1, "");
            startLine = endLine = c + 1;
            return;
        }
    }

    // Trailing blank lines are skipped so the new section follows the last line with text, with
    // one blank line between.
    int last = lines.Count() - 1;
    while (last >= 0 && lines.Get(last).empty())
        --last;
    if (lines.Count() == 0) {
        lines.Insert(0, headerLine);
        lines.Insert(1, "");
        startLine = endLine = 1;
    } else if (last < 0) {
        lines.Insert(0, headerLine);
        startLine = endLine = 1;
    } else {
        lines.Insert(last + 1, "");
        lines.Insert(last + 2, headerLine);
        startLine = endLine = last + 3;
    }
}

int FindInsertLine(int startLine, int endLine, const TLineList &lines)
{
    // Picks the lowest empty line between endLine and the line above startLine. The entry goes in
    // at that line, so the blank line moves under the entry and stays a separator.
    for (int i = endLine; i >= startLine - 1 && i >= 0; --i) {
        if (i < lines.Count() && lines.Get(i).empty())
            return i;
    }
    // A section just created at the end of a text that ends in a non-empty line has no
    // line under its header yet: its entries are appended.
    return std::min(endLine + 1, lines.Count());
}

int InsertEntryLine(TLineList &lines, std::string_view header, const std::string &line, bool newSecCode)
{
    const TSectionRange range = FindSection(lines, header);
    int start = range.startLine;
    int end = range.endLine;
    if (start < 0)
        CreateSection(header, lines, start, end, newSecCode);
    const int at = FindInsertLine(start, end, lines);
    lines.Insert(at, line);
    return at;
}
