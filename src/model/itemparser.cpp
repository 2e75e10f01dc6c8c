/*
 * Turns list-section text into entries with line ranges. The text is split into line views, and
 * each line that starts an entry is joined with its backslash continuation lines into one text.
 * ParseItem then scans that text for colons outside quotes. The name is taken from just before
 * each colon, and the value runs to the next semicolon or line break outside quotes. Entry line
 * numbers are offset so callers get either section-relative or document line numbers.
 */
#include "itemparser.h"

#include <cstring>

#include "scriptstrings.h"
#include "sectionrange.h"
#include "textlines.h"

namespace {

bool StartsEntry(std::string_view line)
{
    // A line needs a colon to start an entry; other lines in the section are passed over.
    return !line.empty() && !IsHeaderLike(line) && !IsCommentLine(line) && line.find(':') != std::string_view::npos;
}

bool IsNameSeparator(char c)
{
    // Scanning leftward stops at these, so in "Source: a; DestDir: b" the second name is
    // "DestDir".
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';';
}

bool IsValueTerminator(char c)
{
    return c == ';' || c == '\r' || c == '\n';
}

// The name ends at the colon; blanks directly before the colon are not part of it.
std::string_view NameBefore(std::string_view text, size_t colon)
{
    size_t end = colon;
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    size_t begin = end;
    bool inQuotes = false;
    while (begin > 0) {
        const char c = text[begin - 1];
        // Quote characters toggle a quoted run, so blanks or semicolons inside quotes stay part of
        // the name.
        if (c == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && IsNameSeparator(c))
            break;
        --begin;
    }
    return text.substr(begin, end - begin);
}

size_t CountChar(std::string_view text, char c)
{
    size_t count = 0;
    const char *p = text.data();
    const char *const end = p + text.size();
    // memchr jumps between occurrences instead of testing each character.
    while ((p = static_cast<const char *>(std::memchr(p, c, static_cast<size_t>(end - p))))) {
        ++count;
        ++p;
    }
    return count;
}

} // namespace

void ParseItem(std::string_view entryText, int lineCount, int firstLine, TItemList &items)
{
    auto item = std::make_unique<TInnoSetupItem>();
    item->Line = firstLine;
    // For example, firstLine 10 with lineCount 3 gives LastLine 12.
    item->LastLine = firstLine + lineCount - 1;
    item->LineCount = lineCount;
    // Most parameters end with a semicolon; reserving avoids regrowing the token list.
    item->Tokens.reserve(CountChar(entryText, ';') + 1);

    const size_t size = entryText.size();
    bool inQuotes = false;
    size_t pos = 0;
    while (pos < size) {
        const char c = entryText[pos];
        if (c == '"') {
            inQuotes = !inQuotes;
            ++pos;
            continue;
        }
        // A colon inside quotes, such as in a quoted path, does not start a parameter.
        if (c != ':' || inQuotes) {
            ++pos;
            continue;
        }
        const auto name = NameBefore(entryText, pos);
        // A quote left open runs the value to the end of the entry.
        size_t end = pos + 1;
        bool valueQuotes = false;
        while (end < size) {
            const char v = entryText[end];
            if (v == '"')
                valueQuotes = !valueQuotes;
            else if (!valueQuotes && IsValueTerminator(v))
                break;
            ++end;
        }
        item->Tokens.push_back({std::string(name), TrimBlanks(entryText.substr(pos + 1, end - pos - 1))});
        // Skipping end + 1 passes the terminator; inQuotes restarts because the value scan tracked
        // its own quotes.
        pos = end + 1;
        inQuotes = false;
    }
    items.push_back(std::move(item));
}

void ParseItemLines(const std::vector<std::string_view> &lines, int first, int last, int lineOffset,
                    TItemList &items)
{
    // One buffer serves every entry, so its storage is reused.
    std::string joined;
    int i = first;
    while (i <= last) {
        const auto line = lines[static_cast<size_t>(i)];
        if (!StartsEntry(line)) {
            ++i;
            continue;
        }
        const int entryStart = i;
        int lineCount = 1;
        std::string_view text = line;
        bool usesJoined = false;
        // A line ending in a backslash takes in the next line of the range whatever that line
        // holds; the backslash is replaced by CR LF.
        while (!text.empty() && text.back() == '\\' && i + 1 <= last) {
            const auto next = lines[static_cast<size_t>(i + 1)];
            if (IsCommentLine(next)) {
                // The backslash stays at the end of the text, and the loop's final increment also
                // skips the comment line.
                ++i; // the comment ends the entry and is passed over
                break;
            }
            if (!usesJoined) {
                // The copy is made only at the first continuation; single-line entries are parsed
                // straight from the view.
                joined.assign(text);
                usesJoined = true;
            }
            joined.pop_back();
            joined += "\r\n";
            joined += next;
            text = joined;
            ++lineCount;
            ++i;
        }
        // With first 5, lineOffset 5 and entryStart 7, firstLine is 7; with first and lineOffset
        // both 0, it is the index within the given lines.
        ParseItem(text, lineCount, entryStart - first + lineOffset, items);
        ++i;
    }
}

void ParseItemLines(std::string_view sectionText, TItemList &items)
{
    const auto lines = SplitLineViews(sectionText);
    // Empty lines make last -1, so nothing is parsed.
    ParseItemLines(lines, 0, static_cast<int>(lines.size()) - 1, 0, items);
}

void ParseSectionItems(std::string_view text, std::string_view header, TItemList &items)
{
    const auto lines = SplitLineViews(text);
    const auto range = FindSection(lines, header);
    if (!range.Exists())
        return;
    // Passing startLine as both first and lineOffset makes each entry's Line its document line.
    ParseItemLines(lines, range.startLine, range.endLine, range.startLine, items);
}

std::unique_ptr<TInnoSetupItem> ParseItemLine(std::string_view line)
{
    TItemList items;
    ParseItemLines(line, items);
    if (items.empty())
        return nullptr;
    // Only the first entry is kept, and its numbers are reset to 0 and 1.
    auto first = std::move(items.front());
    first->Line = first->LastLine = 0;
    first->LineCount = 1;
    return first;
}
