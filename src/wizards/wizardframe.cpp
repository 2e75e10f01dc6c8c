/*
 * Helpers that wizard generators use to edit a document's line list: finding or creating a
 * section, inserting a block under its header, setting a directive, and turning native paths and
 * typed values into their form in a script line. The section helpers depend on FindSection giving
 * a negative start for a missing section, which CreateSection then replaces with the new section's
 * range.
 */
#include "wizardframe.h"

#include "directivevalue.h"
#include "directivewriter.h"
#include "linelist.h"
#include "scriptpath.h"
#include "sectionedit.h"
#include "sectionrange.h"

int FindOrCreateSection(TLineList &lines, std::string_view header, bool newSecCode)
{
    auto [start, end] = FindSection(lines, header);
    // CreateSection is given start and end so that the index returned below is the new section's
    // first line.
    if (start < 0)
        CreateSection(header, lines, start, end, newSecCode);
    return start;
}

void InsertBelowHeader(TLineList &lines, std::string_view header, const std::vector<std::string> &block,
                       bool newSecCode)
{
    const int at = FindOrCreateSection(lines, header, newSecCode);
    // An empty block still leaves a created section behind; only the insertion is skipped.
    if (block.empty())
        return;
    // Inserting each line at the same index gives the reversed block; one insertion of the
    // reversed block is the same text in one edit.
    lines.InsertLines(at, std::vector<std::string>(block.rbegin(), block.rend()));
}

void SetSectionDirectiveUnlessDefault(TLineList &lines, std::string_view header, std::string_view key,
                                      std::string_view value, std::string_view defaultValue, bool newSecCode)
{
    auto [start, end] = FindSection(lines, header);
    if (start < 0)
        CreateSection(header, lines, start, end, newSecCode);
    // A missing section has been created by now even when the value equals the default and nothing
    // ends up set.
    SetDirectiveUnlessDefault(key, value, defaultValue, lines, start, end);
}

std::string ScriptBaseFolderFor(const TLineList &lines, const TWizardTarget &target)
{
    return ScriptBaseFolder(SetupSourceDir(lines), target.DocumentFile);
}

std::string ScriptPathIn(std::string_view baseFolder, std::string_view nativePath)
{
    return PathForScriptFrom(nativePath, baseFolder);
}

std::string QuotedValue(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size());
    // No surrounding quotes are added: a "b" becomes a ""b"".
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted;
}
