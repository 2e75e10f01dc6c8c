/*
 * Computes edits at the start of lines (characters to remove, text to insert) for indenting,
 * unindenting, commenting and uncommenting the lines first..last, without changing the list. Only
 * lines whose edit changes something are returned. The comment mark is "//" in [Code] and ";"
 * elsewhere. It starts from the nearest header above the range and is updated as the walk crosses
 * headers.
 */
#include "lineprefix.h"

#include "linelist.h"
#include "scriptstrings.h"

namespace {

int LeadingSpaces(std::string_view line, int most)
{
    int count = 0;
    // At most `most` spaces are counted: with most 4, "  x" gives 2 and "      x" gives 4.
    while (count < most && count < static_cast<int>(line.size()) && line[static_cast<size_t>(count)] == ' ')
        ++count;
    return count;
}

bool IsCodeHeader(std::string_view line)
{
    return StartsWithNoCase(line, "[code]");
}

// Whether line lies in the [Code] section: the nearest header above it names [Code].
bool InCodeSection(const TLineList &lines, int line)
{
    // The search starts above line, so the range's own first line is judged by the walk, not here.
    for (int i = line - 1; i >= 0; --i) {
        const std::string text = lines.Get(i);
        if (IsHeaderLike(text))
            return IsCodeHeader(text);
    }
    // With no header above, the line counts as outside [Code] and ";" is used.
    return false;
}

std::string_view CommentMark(bool inCode)
{
    return inCode ? "//" : ";";
}

template <typename EditOf>
std::vector<TLineStartEdit> EditsOver(const TLineList &lines, int first, int last, EditOf &&editOf)
{
    std::vector<TLineStartEdit> edits;
    for (int i = first; i <= last; ++i) {
        TLineStartEdit edit = editOf(lines.Get(i));
        // Line is set after the callback, whose edits leave it 0.
        edit.Line = i;
        if (edit.Remove > 0 || !edit.Insert.empty())
            edits.push_back(std::move(edit));
    }
    return edits;
}

// Walks the range as the script reads after each change: a header line (as it reads after
// the command) switches the comment mark for the lines below it.
template <typename Change>
std::vector<TLineStartEdit> CommentWalk(const TLineList &lines, int first, int last, Change &&change)
{
    std::vector<TLineStartEdit> edits;
    bool inCode = InCodeSection(lines, first);
    for (int i = first; i <= last; ++i) {
        const std::string line = lines.Get(i);
        TLineStartEdit edit = change(line, CommentMark(inCode));
        edit.Line = i;
        // The header test uses the line as it will read after the edit, so uncommenting a line
        // that then reads "[Code]" switches the lines below it to "//".
        const std::string after = edit.Insert + line.substr(static_cast<size_t>(edit.Remove));
        if (IsHeaderLike(after))
            inCode = IsCodeHeader(after);
        if (edit.Remove > 0 || !edit.Insert.empty())
            edits.push_back(std::move(edit));
    }
    return edits;
}

} // namespace

std::vector<TLineStartEdit> IndentEdits(const TLineList &lines, int first, int last, std::string_view prefix)
{
    // The prefix is inserted on every line, empty ones included.
    return EditsOver(lines, first, last, [&](const std::string &) { return TLineStartEdit{0, 0, std::string(prefix)}; });
}

std::vector<TLineStartEdit> SpaceUnindentEdits(const TLineList &lines, int first, int last, int width)
{
    // Lines with fewer leading spaces lose only those they have.
    return EditsOver(lines, first, last,
                     [&](const std::string &line) { return TLineStartEdit{0, LeadingSpaces(line, width), {}}; });
}

std::vector<TLineStartEdit> TabUnindentEdits(const TLineList &lines, int first, int last, int tabWidth)
{
    return EditsOver(lines, first, last, [&](const std::string &line) {
        // A leading tab is removed alone: "\t\tx" loses one tab; otherwise up to tabWidth spaces
        // go.
        if (!line.empty() && line.front() == '\t')
            return TLineStartEdit{0, 1, {}};
        return TLineStartEdit{0, LeadingSpaces(line, tabWidth), {}};
    });
}

std::vector<TLineStartEdit> CommentEdits(const TLineList &lines, int first, int last)
{
    return CommentWalk(lines, first, last, [](const std::string &line, std::string_view mark) {
        // Empty lines and lines already starting with the mark get no edit, so commenting twice
        // adds no second mark.
        if (line.empty() || line.starts_with(mark))
            return TLineStartEdit{};
        return TLineStartEdit{0, 0, std::string(mark)};
    });
}

std::vector<TLineStartEdit> UncommentEdits(const TLineList &lines, int first, int last)
{
    return CommentWalk(lines, first, last, [](const std::string &line, std::string_view mark) {
        if (!line.starts_with(mark))
            return TLineStartEdit{};
        // Only a mark in the first column is removed; an indented comment such as "  ; x" gets no
        // edit.
        return TLineStartEdit{0, static_cast<int>(mark.size()), {}};
    });
}
