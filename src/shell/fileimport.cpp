#include "fileimport.h"

#include "linelist.h"
#include "scriptpath.h"
#include "sectionedit.h"
#include "utf8.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

// A script value in double quotes; a quote inside is doubled.
std::string Quoted(std::string_view value)
{
    std::string out = "\"";
    for (char c : value) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
    return out;
}

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Windows lists a folder by names folded to upper case ("A_B" after "AB", as '_' follows the
// capitals); names equal but for case keep a fixed order.
bool ListedBefore(const std::string &a, const std::string &b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(UpperAscii(a[i]));
        const auto cb = static_cast<unsigned char>(UpperAscii(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

// A script line can name the path: UTF-8 without a line break.
bool Nameable(std::string_view path)
{
    return utf8::IsValid(path) && path.find_first_of("\r\n") == std::string_view::npos;
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Inserts the lines in order where FindInsertLine puts each for the growing section: each
// goes right after the one before, as the section's last empty line moves down with every
// insertion. So the place is found once and the lines go in as one block (an edit per line
// makes a folder of thousands of files take minutes in the text control).
void InsertLines(TLineList &lines, const std::vector<std::string> &newLines, int start, int &end)
{
    if (newLines.empty())
        return;
    lines.InsertLines(FindInsertLine(start, end, lines), newLines);
    end += static_cast<int>(newLines.size());
}

void Walk(const std::string &base, const std::string &folder, const std::string &destDir,
          std::vector<std::string> &out)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return; // unreadable: skipped
    std::vector<std::string> names;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && Nameable(name))
            names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), ListedBefore);

    const std::string prefix = folder == "/" ? folder : folder + "/";
    for (const std::string &name : names) {
        const std::string path = prefix + name;
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0)
            continue;
        if (S_ISDIR(link.st_mode)) {
            Walk(base, path, destDir + "\\" + name, out);
            continue;
        }
        // A link counts as what it points to, but a linked folder is not entered (it may
        // lead back up the tree); only regular files go into a setup.
        struct stat target {};
        if (::stat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode))
            continue;
        out.push_back(FileImportLine(PathForScriptFrom(path, base), destDir));
    }
}

} // namespace

std::string FileImportLine(std::string_view scriptPath, std::string_view destDir)
{
    return "Source: " + Quoted(scriptPath) + "; DestDir: " + Quoted(destDir) + ";";
}

bool ImportFile(TLineList &lines, const TImportBase &base, const std::string &path, int start, int &end)
{
    if (!Nameable(path))
        return false;
    InsertLines(lines, {FileImportLine(PathForScript(path, base.SourceDir, base.DocumentFile), "{app}")}, start, end);
    return true;
}

int ImportFilesOf(TLineList &lines, const TImportBase &base, const std::string &folder, int start, int &end)
{
    const std::string root = WithoutTrailingSlashes(folder);
    if (!Nameable(root))
        return 0;
    const size_t slash = root.rfind('/');
    const std::string name = slash == std::string::npos ? root : root.substr(slash + 1);
    std::vector<std::string> newLines;
    Walk(ScriptBaseFolder(base.SourceDir, base.DocumentFile), root, name.empty() ? std::string("{app}") : "{app}\\" + name, newLines);
    InsertLines(lines, newLines, start, end);
    return static_cast<int>(newLines.size());
}

std::vector<std::string> FolderImportLines(const std::string &baseFolder, const std::string &folder,
                                           const std::string &destDir)
{
    const std::string root = WithoutTrailingSlashes(folder);
    std::vector<std::string> lines;
    if (Nameable(root))
        Walk(baseFolder, root, destDir, lines);
    return lines;
}
