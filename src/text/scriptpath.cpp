#include "scriptpath.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::string WinePrefix()
{
    if (const char *prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return prefix;
    const char *home = std::getenv("HOME");
    return std::string(home && *home ? home : "") + "/.wine";
}

bool IsDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::string ScriptPathToNative(std::string_view scriptPath)
{
    std::string path(scriptPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.size() < 2 || path[1] != ':' || !IsDriveLetter(path[0]))
        return path;
    const char drive = static_cast<char>(path[0] | 0x20);
    std::string rest = path.substr(2);
    if (rest.empty() || rest.front() != '/')
        rest.insert(0, "/");
    if (drive == 'z')
        return rest;
    std::string prefix = WinePrefix();
    while (prefix.size() > 1 && prefix.back() == '/')
        prefix.pop_back();
    return prefix + "/drive_" + drive + rest;
}

std::string NativeToWindowsPath(std::string_view nativePath)
{
    std::string path(nativePath);
    std::replace(path.begin(), path.end(), '/', '\\');
    if (!nativePath.empty() && nativePath.front() == '/')
        path.insert(0, "Z:");
    return path;
}
