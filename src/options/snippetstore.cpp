/*
 * Keeps code snippets as *.sni files in category subfolders of a Snippet folder. Each file is
 * INI-like: a [Description] section, then a [Value] line followed by the snippet's raw lines.
 * Listing scans the folders and reads each description. Parsing and serialising convert between
 * file bytes and TSnippet. ExpandSnippet inserts the editor's selection at each '|'. Renaming and
 * removal report errno-style codes, where 0 means success.
 */
#include "snippetstore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "atomicwrite.h"
#include "filebytes.h"
#include "inifile.h"
#include "textdecode.h"

namespace fs = std::filesystem;

namespace {

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool HasSniExtension(std::string_view name)
{
    // The name must be longer than four characters, so a file called just ".sni" is not a snippet.
    // The extension matches in any ASCII case.
    return name.size() > 4 && EqualNoCase(name.substr(name.size() - 4), ".sni");
}

} // namespace

std::string TSnipettItem::Name() const
{
    std::string name = fs::path(Path).filename().string();
    if (HasSniExtension(name))
        name.resize(name.size() - 4);
    return name;
}

std::string SnippetFolder(const std::string &settingFolder)
{
    return settingFolder + "/Snippet";
}

std::vector<std::string> LoadSnippetCategories(const std::string &snippetFolder)
{
    std::vector<std::string> names;
    std::error_code error;
    // Iteration stops at the first error and returns the names gathered so far, sorted bytewise. A
    // missing folder gives an empty list.
    for (fs::directory_iterator it(snippetFolder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<TSnipettItem> LoadSnippetList(const std::string &snippetFolder, const std::string &category)
{
    std::vector<TSnipettItem> items;
    if (category.empty())
        return items;
    const std::string folder = snippetFolder + "/" + category;
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (HasSniExtension(name) && it->is_regular_file(typeError))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    items.reserve(names.size());
    for (const std::string &name : names) {
        TSnipettItem item;
        item.Path = folder + "/" + name;
        // A file that cannot be read is still listed, with an empty description.
        if (auto bytes = ReadFileBytes(item.Path))
            item.Description = TIniFile(DecodeUtf8OrShiftJis(*bytes)).ReadString("Description", "Description", "");
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<std::string> SnippetLinesOf(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // CR LF, a lone LF and a lone CR each end one line. For example, "a\r\n\rb\n" gives "a",
        // "" and "b". A final line end adds no empty line.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

TSnippet ParseSnippet(std::string_view bytes)
{
    TSnippet snippet;
    const std::string text = DecodeUtf8OrShiftJis(bytes);
    snippet.Description = TIniFile(text).ReadString("Description", "Description", "");
    std::vector<std::string> lines = SnippetLinesOf(text);
    // Only a line that is exactly "[Value]" in any case starts the body, with no surrounding
    // spaces allowed. Without one the snippet has no lines.
    auto value = std::find_if(lines.begin(), lines.end(), [](const std::string &line) { return EqualNoCase(line, "[Value]"); });
    if (value != lines.end())
        snippet.Lines.assign(std::make_move_iterator(value + 1), std::make_move_iterator(lines.end()));
    return snippet;
}

bool ReadSnippet(const std::string &path, TSnippet &snippet, int *error)
{
    auto bytes = ReadFileBytes(path, error);
    if (!bytes)
        return false;
    snippet = ParseSnippet(*bytes);
    return true;
}

std::string SnippetFileBytes(const TSnippet &snippet)
{
    std::string description = snippet.Description;
    // Line breaks in the description become spaces, so it stays a single INI value.
    std::replace(description.begin(), description.end(), '\r', ' ');
    std::replace(description.begin(), description.end(), '\n', ' ');
    std::string bytes = "[Description]\r\nDescription=" + description + "\r\n[Value]\r\n";
    for (const std::string &line : snippet.Lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

int WriteSnippet(const std::string &path, const TSnippet &snippet)
{
    const TAtomicWriteResult result = WriteFileAtomically(path, SnippetFileBytes(snippet));
    if (result)
        return 0;
    // This falls back to EIO so that a failure is never reported as 0.
    return result.Errno ? result.Errno : EIO;
}

std::string ExpandSnippet(const std::vector<std::string> &lines, std::string_view selection,
                          std::string_view lineEnd)
{
    std::string result;
    for (const std::string &line : lines) {
        for (char c : line) {
            if (c == '|')
                result += selection;
            else
                result += c;
        }
        result += lineEnd;
    }
    // Only the last line end is dropped. For example, lines "begin |" and "end" with selection "x"
    // and "\n" give "begin x\nend".
    if (!lineEnd.empty() && result.size() >= lineEnd.size()
        && std::string_view(result).substr(result.size() - lineEnd.size()) == lineEnd)
        result.resize(result.size() - lineEnd.size());
    return result;
}

std::string SnippetEntryName(std::string_view typed)
{
    std::string name;
    for (char c : typed)
        if (c != '\\' && c != '/')
            name += c;
    // After slashes are removed, "." and ".." would still name the folder or its parent, so they
    // give an empty name.
    if (name == "." || name == "..")
        name.clear();
    return name;
}

int RenameSnippetFile(const std::string &from, const std::string &to)
{
    if (from == to)
        return 0;
    // rename() would silently replace another snippet of that name.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only EINVAL and ENOSYS, which mean the flag is unsupported, lead to the link fallback. Any
    // other error, such as EEXIST, is returned.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without the flag: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}

int RemoveSnippetCategory(const std::string &folder)
{
    std::error_code error;
    fs::remove_all(folder, error);
    // The value is 0 on success. A missing folder is not an error for std::filesystem::remove_all.
    return error.value();
}
