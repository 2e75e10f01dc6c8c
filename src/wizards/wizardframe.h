#pragma once

#include <string>
#include <string_view>
#include <vector>

class TLineList;

// What every generator needs of the document besides its lines.
struct TWizardTarget
{
    bool NewSecCode = false;  // [ScriptEdit] NewSecCode: new sections go to the end, not before [Code]
    std::string DocumentFile; // native path of the script; empty for an untitled document
};

// The index of the first line below the section's header; a missing section is created first
// (in front of [Code], or at the end with newSecCode).
int FindOrCreateSection(TLineList &lines, std::string_view header, bool newSecCode);

// Inserts the lines one after the other, each directly below the section's header (created when
// missing): in the finished text the block stands below the header in reverse order, ahead of
// the section's earlier lines. One edit of the list.
void InsertBelowHeader(TLineList &lines, std::string_view header, const std::vector<std::string> &block,
                       bool newSecCode);

// Sets key=value in the section (created when missing), or removes the key when value is the
// default.
void SetSectionDirectiveUnlessDefault(TLineList &lines, std::string_view header, std::string_view key,
                                      std::string_view value, std::string_view defaultValue, bool newSecCode);

// The folder the paths of the document's lines are relative to: its [Setup] SourceDir, else the
// document's folder (see PathForScript); empty when there is none.
std::string ScriptBaseFolderFor(const TLineList &lines, const TWizardTarget &target);
// A path as it goes into a line of the document, given that folder.
std::string ScriptPathIn(std::string_view baseFolder, std::string_view nativePath);

// A value typed into a quoted parameter: each double quote doubled, the script's escape.
std::string QuotedValue(std::string_view text);
