/*
 * Writes changed entries back into a line list. Each changed entry, taken last to first, becomes a
 * replacement of its old lines with newly formatted ones. A plain vector whose replacements do not
 * overlap is rebuilt in one pass. Any other list gets per-line Put, Delete and Insert calls, last
 * entry first, so the line numbers of earlier entries still point at their text.
 */
#include "itemwriter.h"

#include <algorithm>

#include "linelist.h"
#include "scriptstrings.h"

namespace {

std::string Piece(const TInnoSetupItemToken &token)
{
    std::string piece;
    // The extra 3 covers ": " and ";".
    piece.reserve(token.Name.size() + token.Value.size() + 3);
    piece += OneLine(token.Name);
    piece += ": ";
    piece += OneLine(token.Value);
    piece += ';';
    return piece;
}

struct TReplacement
{
    int line;
    int oldCount;
    std::vector<std::string> lines;
};

// Rebuilds a plain vector in one pass, so that rewriting many entries stays linear.
void ApplyToVector(std::vector<std::string> &lines, std::vector<TReplacement> &replacements)
{
    std::vector<std::string> result;
    result.reserve(lines.size());
    size_t next = 0;
    // replacements are ordered last to first
    for (auto it = replacements.rbegin(); it != replacements.rend(); ++it) {
        const auto start = static_cast<size_t>(it->line);
        // A replacement starting inside the previous one's old lines, or past the end, is skipped;
        // start == size appends.
        if (start < next || start > lines.size())
            continue;
        for (; next < start; ++next)
            result.push_back(std::move(lines[next]));
        for (auto &line : it->lines)
            result.push_back(std::move(line));
        // Clamped so an old range running past the end stops at the last line.
        next = std::min(lines.size(), start + static_cast<size_t>(it->oldCount));
    }
    for (; next < lines.size(); ++next)
        result.push_back(std::move(lines[next]));
    lines = std::move(result);
}

void ApplyToLineList(TLineList &lines, const TReplacement &replacement)
{
    // Example: oldCount 3 with 2 new lines does two Puts and one Delete; oldCount 1 with 3 new
    // lines does one Put and two Inserts.
    const int common = std::min(replacement.oldCount, static_cast<int>(replacement.lines.size()));
    for (int k = 0; k < common; ++k)
        lines.Put(replacement.line + k, replacement.lines[static_cast<size_t>(k)]);
    // Each delete shifts the following lines up, so the same index is deleted each time.
    for (int k = common; k < replacement.oldCount; ++k)
        lines.Delete(replacement.line + common);
    for (int k = common; k < static_cast<int>(replacement.lines.size()); ++k)
        lines.Insert(replacement.line + k, replacement.lines[static_cast<size_t>(k)]);
}

} // namespace

std::string ItemToText(const TInnoSetupItem &item)
{
    std::string text;
    for (const auto &token : item.Tokens) {
        if (!text.empty())
            text += ' ';
        text += Piece(token);
    }
    return text;
}

std::string DirectiveToText(const TInnoSetupItemSetup &item)
{
    return OneLine(item.Name) + "=" + OneLine(item.Value);
}

std::vector<std::string> FormatItemLines(const TInnoSetupItem &item, int oldLineCount, bool returnNew)
{
    if (oldLineCount <= 1 || returnNew)
        return {ItemToText(item)};

    std::vector<std::string> lines;
    const size_t count = item.Tokens.size();
    // Two tokens go on each line, every line but the last ends in " \\", and lines after the first
    // start with a blank. Five tokens give "A; B; \\", " C; D; \\" and " E;". No tokens give no
    // lines, so the old lines are deleted.
    for (size_t i = 0; i < count; i += 2) {
        std::string line;
        if (i > 0)
            line += ' ';
        line += Piece(item.Tokens[i]);
        if (i + 1 < count) {
            line += ' ';
            line += Piece(item.Tokens[i + 1]);
        }
        if (i + 2 < count)
            line += " \\";
        lines.push_back(std::move(line));
    }
    return lines;
}

void WriteChangedItems(const TItemList &items, TLineList &lines, bool returnNew)
{
    std::vector<TReplacement> replacements;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const auto &item = **it;
        if (!item.Changed)
            continue;
        replacements.push_back({item.Line, item.LineCount, FormatItemLines(item, item.LineCount, returnNew)});
    }
    if (replacements.empty())
        return;

    bool ordered = true;
    for (size_t i = 1; i < replacements.size(); ++i) {
        const auto &later = replacements[i - 1];
        const auto &earlier = replacements[i];
        if (earlier.line + earlier.oldCount > later.line)
            ordered = false;
    }
    // The one-pass rebuild applies only to a TStringLineList; any other list takes the per-line
    // path.
    if (auto *plain = dynamic_cast<TStringLineList *>(&lines); plain && ordered) {
        ApplyToVector(plain->Lines(), replacements);
        return;
    }
    for (const auto &replacement : replacements)
        ApplyToLineList(lines, replacement);
}
