/*
 * Reads "Name=Value" directive lines of a section into items, recording each one's line number. It
 * can then offset those numbers from section-relative to whole-text lines. Blank, comment and
 * header-like lines are skipped, as are lines from a conditional "if" line up to the next "endif"
 * line.
 */
#include "directiveparser.h"

#include "linelist.h"
#include "scriptstrings.h"
#include "sectionrange.h"
#include "textlines.h"

// There is no nesting count: the first endif after any number of if lines ends the skipping, and
// the endif line itself is passed on.
bool TConditionalSkipper::Skip(std::string_view line)
{
    if (IsIfLine(line))
        m_inside = true;
    if (IsEndifLine(line))
        m_inside = false;
    return m_inside;
}

namespace {

// Lines without "=" give no item. The name loses all its blanks, while the value keeps everything
// after the first "=" as written, so "AppName = My App" gives Name "AppName" and Value " My App".
std::unique_ptr<TInnoSetupItemSetup> MakeDirective(std::string_view line, int number)
{
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return nullptr;
    auto item = std::make_unique<TInnoSetupItemSetup>();
    item->Name = RemoveBlanks(line.substr(0, equals));
    item->Value = std::string(line.substr(equals + 1));
    item->Line = item->LastLine = number;
    item->LineCount = 1;
    return item;
}

} // namespace

void ParseDirectives(std::string_view sectionText, TDirectiveList &items)
{
    const auto lines = SplitLineViews(sectionText);
    TConditionalSkipper skipper;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto line = lines[i];
        if (line.empty() || IsHeaderLike(line) || IsCommentLine(line))
            continue;
        if (skipper.Skip(line))
            continue;
        // The number is 1-based within sectionText.
        if (auto item = MakeDirective(line, static_cast<int>(i) + 1))
            items.push_back(std::move(item));
    }
}

void ShiftItemLines(TDirectiveList &items, int startLine)
{
    for (auto &item : items) {
        // With startLine 5, a directive on the section's first line, numbered 1, gets 5.
        item->Line += startLine - 1;
        item->LastLine += startLine - 1;
    }
}

std::unique_ptr<TInnoSetupItemSetup> ParseDirectiveLine(std::string_view line)
{
    TDirectiveList items;
    ParseDirectives(line, items);
    if (items.empty())
        return nullptr;
    auto first = std::move(items.front());
    // A single line has no position in a larger text, so both numbers are reset to 0.
    first->Line = first->LastLine = 0;
    return first;
}

bool ParseSectionDirectives(const TLineList &lines, std::string_view header, TDirectiveList &items)
{
    const TSectionRange range = FindSection(lines, header);
    if (!range.Exists())
        return false;
    std::string sectionText;
    for (int i = range.startLine; i <= range.endLine; ++i) {
        sectionText += lines.Get(i);
        // Each line is ended with CRLF so that the joined text keeps one line per section line.
        sectionText += "\r\n";
    }
    ParseDirectives(sectionText, items);
    ShiftItemLines(items, range.startLine);
    return true;
}

bool ParseSectionDirectives(std::string_view text, std::string_view header, TDirectiveList &items)
{
    const auto lines = SplitLineViews(text);
    const TSectionRange range = FindSection(lines, header);
    if (!range.Exists())
        return false;
    // An empty section still counts as found and simply adds no items.
    if (range.endLine >= range.startLine) {
        ParseDirectives(JoinLinesCrLf(lines, range.startLine, range.endLine), items);
        ShiftItemLines(items, range.startLine);
    }
    return true;
}
