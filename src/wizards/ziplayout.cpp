#include "ziplayout.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

#include "itemparams.h"
#include "paths.h"
#include "scriptpath.h"
#include "scriptstrings.h"
#include "windowsmask.h"

namespace {

constexpr std::string_view CopyFailedPrefix = "コピー失敗: ";
constexpr std::string_view AppConstant = "{app}";

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool HasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

// Splits a destination written after {app} into folder names, "." and ".." resolved. False
// when a ".." climbs above {app}.
bool AppendDestination(std::string_view written, std::vector<std::string> &components)
{
    size_t start = 0;
    while (start <= written.size()) {
        size_t end = written.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = written.size();
        const std::string_view part = written.substr(start, end - start);
        if (part == "..") {
            if (components.empty())
                return false;
            components.pop_back();
        } else if (!part.empty() && part != ".") {
            components.emplace_back(part);
        }
        start = end + 1;
    }
    return true;
}

// A readable regular file (followed through links): what a copy needs of its source.
bool ReadableFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return ok;
}

bool IsFolder(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class TLayoutBuilder
{
public:
    TLayoutBuilder(const std::string &scriptPath, TZipLayout &layout)
        : m_scriptPath(scriptPath), m_layout(layout)
    {
        m_top = ZipTopFolder(scriptPath);
        AddMember(m_top + "/", {});
    }

    void DirsEntry(const TInnoSetupItem &item)
    {
        const std::string name = ZipEntryValue(item, "Name");
        std::vector<std::string> folder;
        if (!BelowApp(name, name, folder))
            return;
        Folder(folder);
    }

    void FilesEntry(const TInnoSetupItem &item)
    {
        const std::string source =
            ZipEntryHas(item, "Name") ? ZipEntryValue(item, "Name") : ZipEntryValue(item, "Source");
        const std::string destDir = ZipEntryValue(item, "DestDir");
        const std::string destName = ZipEntryValue(item, "DestName");
        std::vector<std::string> target;
        if (!BelowApp(destDir, source, target))
            return;
        Folder(target);

        if (!HasWildcard(source)) {
            std::vector<std::string> name = target;
            const std::string written = destName.empty() ? WrittenFileName(source) : destName;
            if (!AppendDestination(written, name) || name.empty()) {
                Leaves(source);
                return;
            }
            CopyFile(Resolve(source), source, name);
            return;
        }
        // A wildcard source: the folder part (the script's folder when there is none) and the mask.
        const size_t slash = source.find_last_of("\\/");
        const std::string dir = slash == std::string::npos ? std::string() : source.substr(0, slash);
        const std::string mask = slash == std::string::npos ? source : source.substr(slash + 1);
        const std::string from = dir.empty() ? ScriptFolder() : Resolve(dir);
        if (HasWildcard(dir) || !IsFolder(from)) {
            Fail(source);
            return;
        }
        const bool recurse = HasFlag(item, "recursesubdirs");
        std::set<std::pair<dev_t, ino_t>> entered;
        CopyTree(from, target, mask, recurse, entered);
    }

private:
    // The destination as folder names below {app}. False when it does not lie below {app}: a
    // value without {app} (another constant) is left out silently; one that names {app} but
    // leaves it is logged.
    bool BelowApp(const std::string &dest, const std::string &source, std::vector<std::string> &components)
    {
        const std::string lower = LowerAscii(dest);
        if (lower.find(AppConstant) == std::string::npos)
            return false;
        if (lower.compare(0, AppConstant.size(), AppConstant) != 0 ||
            !AppendDestination(std::string_view(dest).substr(AppConstant.size()), components) ||
            (dest.size() > AppConstant.size() && dest[AppConstant.size()] != '\\' && dest[AppConstant.size()] != '/')) {
            Leaves(source.empty() ? dest : source);
            return false;
        }
        return true;
    }

    void Leaves(const std::string &what)
    {
        m_layout.Log.push_back("{app}の外を指すため出力しませんでした: " + what);
    }

    void Fail(const std::string &what) { m_layout.Log.push_back(std::string(CopyFailedPrefix) + what); }

    static bool HasFlag(const TInnoSetupItem &item, std::string_view flag)
    {
        std::vector<std::string> words;
        SplitWords(ZipEntryValue(item, "Flags"), words);
        return std::any_of(words.begin(), words.end(), [&](const std::string &w) { return SameName(w, flag); });
    }

    std::string ScriptFolder() const
    {
        const size_t slash = m_scriptPath.rfind('/');
        return slash == std::string::npos ? std::string("/") : m_scriptPath.substr(0, slash == 0 ? 1 : slash);
    }

    // A path from the script as a native absolute path, relative ones against the script's
    // folder, each component spelled as stored on disk.
    std::string Resolve(const std::string &written) const
    {
        return LongPathName(AbsolutePath(m_scriptPath, ScriptPathToNative(written)));
    }

    static std::string WrittenFileName(const std::string &source)
    {
        const size_t slash = source.find_last_of("\\/");
        return slash == std::string::npos ? source : source.substr(slash + 1);
    }

    // Creates each folder of the path (a name already made in another letter case is the same
    // folder, as on the installer's file system) and returns its archive name without "/".
    std::string Folder(const std::vector<std::string> &components)
    {
        std::string path = m_top;
        for (const std::string &component : components) {
            const std::string candidate = path + "/" + component;
            const auto found = m_index.find(LowerAscii(candidate));
            if (found != m_index.end()) {
                const std::string &name = m_layout.Members[found->second].Name;
                path = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
            } else {
                AddMember(candidate + "/", {});
                path = candidate;
            }
        }
        return path;
    }

    void AddMember(const std::string &name, const std::string &source)
    {
        const std::string key = LowerAscii(name.back() == '/' ? name.substr(0, name.size() - 1) : name);
        m_index.emplace(key, m_layout.Members.size());
        m_layout.Members.push_back({name, source});
    }

    // One file to the destination named by components; shown in a failure as failName.
    void CopyFile(const std::string &from, const std::string &failName, const std::vector<std::string> &components)
    {
        if (!ReadableFile(from)) {
            Fail(failName);
            return;
        }
        std::vector<std::string> folder(components.begin(), components.end() - 1);
        const std::string name = Folder(folder) + "/" + components.back();
        const auto found = m_index.find(LowerAscii(name));
        if (found == m_index.end()) {
            AddMember(name, from);
            return;
        }
        TZipMember &member = m_layout.Members[found->second];
        if (member.IsFolder()) {
            // A folder of that name stands where the file would go: the copy fails.
            Fail(failName);
            return;
        }
        member.Source = from; // the later copy replaces the earlier one
    }

    void CopyTree(const std::string &from, const std::vector<std::string> &target,
                  const std::string &mask, bool recurse, std::set<std::pair<dev_t, ino_t>> &entered)
    {
        struct stat self {};
        if (::stat(from.c_str(), &self) != 0 || !entered.insert({self.st_dev, self.st_ino}).second)
            return; // a link back to a folder being copied
        DIR *dir = ::opendir(from.c_str());
        if (!dir) {
            Fail(from);
            return;
        }
        std::vector<std::string> names;
        while (const dirent *entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                names.emplace_back(name);
        }
        ::closedir(dir);
        // The order the installer's file system lists names in: without regard to case.
        std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
            const std::string la = LowerAscii(a), lb = LowerAscii(b);
            return la != lb ? la < lb : a < b;
        });
        for (const std::string &name : names) {
            const std::string path = from + "/" + name;
            std::vector<std::string> inside = target;
            inside.push_back(name);
            if (IsFolder(path)) {
                if (recurse || MatchWindowsMask(mask, name)) {
                    Folder(inside);
                    CopyTree(path, inside, mask, recurse, entered);
                }
            } else if (MatchWindowsMask(mask, name)) {
                CopyFile(path, path, inside);
            }
        }
        entered.erase({self.st_dev, self.st_ino});
    }

    std::string m_scriptPath;
    TZipLayout &m_layout;
    std::string m_top;
    // Lower-case archive name (without the trailing "/") -> index into the members.
    std::unordered_map<std::string, size_t> m_index;
};

} // namespace

std::string ZipTopFolder(const std::string &scriptPath)
{
    const size_t slash = scriptPath.rfind('/');
    std::string name = slash == std::string::npos ? scriptPath : scriptPath.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

TZipLayout MakeZipLayout(const TZipEntries &entries, const std::string &scriptPath,
                         const std::function<void(size_t done)> &entryDone)
{
    TZipLayout layout;
    TLayoutBuilder builder(scriptPath, layout);
    for (size_t i = 0; i < entries.Items.size(); ++i) {
        if (entries.IsDirsEntry(i))
            builder.DirsEntry(*entries.Items[i]);
        else
            builder.FilesEntry(*entries.Items[i]);
        if (entryDone)
            entryDone(i + 1);
    }
    return layout;
}
