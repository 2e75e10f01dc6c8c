#pragma once

#include <string>
#include <string_view>
#include <vector>

// One snippet of the panel's list: its ".sni" file and its description.
struct TSnipettItem
{
    std::string Path;        // full path of the ".sni" file
    std::string Description; // [Description] Description

    // The file name without its extension.
    std::string Name() const;
};

// What a snippet file holds: the description and the text, one entry per line.
struct TSnippet
{
    std::string Description;
    std::vector<std::string> Lines;
};

// settingFolder + "/Snippet": one folder per category.
std::string SnippetFolder(const std::string &settingFolder);

// The category folders of snippetFolder, by name; none when it does not exist.
std::vector<std::string> LoadSnippetCategories(const std::string &snippetFolder);

// The snippets of one category (".sni" without regard to case, regular files only), by
// name; an empty category name lists nothing.
std::vector<TSnipettItem> LoadSnippetList(const std::string &snippetFolder, const std::string &category);

// Reads the bytes of a snippet file: UTF-8 or Shift_JIS (a mark skipped), any line end; the
// description by INI rules, the text every line after the first "[Value]" line (without
// regard to case). A final line break ends the last line and starts none.
TSnippet ParseSnippet(std::string_view bytes);
// Reads a snippet file; false (with errno in error) when it cannot be read.
bool ReadSnippet(const std::string &path, TSnippet &snippet, int *error = nullptr);

// The file's bytes: the description section and the value section, UTF-8, CR LF after
// every line. Line breaks inside the description become spaces.
std::string SnippetFileBytes(const TSnippet &snippet);
// Writes the file through a temporary file and a rename; 0, or the errno value.
int WriteSnippet(const std::string &path, const TSnippet &snippet);

// Splits text typed into the snippet dialog into lines (CR LF, LF or CR); an empty text has
// no lines.
std::vector<std::string> SnippetLinesOf(std::string_view text);

// What inserting the snippet puts into the editor: every line followed by lineEnd, every
// "|" replaced by selection in one pass, then one final lineEnd removed.
std::string ExpandSnippet(const std::vector<std::string> &lines, std::string_view selection,
                          std::string_view lineEnd);

// A typed category or snippet name as one folder or file name: "\" and "/" removed. Empty
// when nothing usable is left ("", "." or "..").
std::string SnippetEntryName(std::string_view typed);

// Renames a snippet file within its folder without replacing another file: 0, or the errno
// value (EEXIST when the name is taken). The same path is no rename and succeeds.
int RenameSnippetFile(const std::string &from, const std::string &to);

// Deletes a category folder with everything in it, links removed without being followed;
// 0, or the errno value.
int RemoveSnippetCategory(const std::string &folder);
