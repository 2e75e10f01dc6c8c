/*
 * Converts between script paths, written Windows style with drive letters and backslashes, and
 * native paths under Wine. Drive Z: maps to the native root, and any other drive X maps to drive_x
 * under the Wine prefix; WineDriveOf reverses that mapping to tell which drive a native path lies
 * on. ScriptBaseFolder picks the folder that paths are made relative to. PathForScript gives a
 * path relative to that folder when both lie on one drive, and otherwise the path with
 * backslashes, prefixed with Z: when absolute.
 */
#include "scriptpath.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "paths.h"

namespace {

std::string WinePrefix()
{
    // A non-empty WINEPREFIX wins; otherwise the prefix is "$HOME/.wine", or "/.wine" when HOME is
    // unset or empty.
    if (const char *prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return prefix;
    const char *home = std::getenv("HOME");
    return std::string(home && *home ? home : "") + "/.wine";
}

bool IsDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}


bool IsAbsolute(std::string_view path)
{
    return !path.empty() && path.front() == '/';
}

} // namespace

std::string ScriptPathToNative(std::string_view scriptPath)
{
    std::string path(scriptPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    // A path not starting with a letter and a colon, such as "sub\file.txt", only has its
    // backslashes turned into slashes.
    if (path.size() < 2 || path[1] != ':' || !IsDriveLetter(path[0]))
        return path;
    // Setting bit 0x20 lowercases an ASCII letter, so "C:" and "c:" both give 'c'.
    const char drive = static_cast<char>(path[0] | 0x20);
    std::string rest = path.substr(2);
    // A drive-relative "C:file" is treated as rooted, giving "/file"; "C:" alone gives "/".
    if (rest.empty() || rest.front() != '/')
        rest.insert(0, "/");
    // Z: is the native root, so "Z:\tmp\a" becomes "/tmp/a".
    if (drive == 'z')
        return rest;
    std::string prefix = WinePrefix();
    // Trailing slashes of the prefix are trimmed but a lone "/" is kept; WINEPREFIX "/w/" with
    // "C:\x" gives "/w/drive_c/x".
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

char WineDriveOf(std::string_view nativePath)
{
    const std::string path = NormalizePath(nativePath);
    const std::string drives = NormalizePath(WinePrefix()) + "/drive_";
    // The path must continue the prefix and "/drive_" with one letter that either ends the path or
    // is followed by "/". So ".../drive_c/a" gives 'c', while ".../drive_cd" falls to 'z'.
    if (path.size() > drives.size() && path.compare(0, drives.size(), drives) == 0
        && IsDriveLetter(path[drives.size()])
        && (path.size() == drives.size() + 1 || path[drives.size() + 1] == '/'))
        return static_cast<char>(path[drives.size()] | 0x20);
    return 'z';
}

std::string ScriptBaseFolder(std::string_view sourceDir, std::string_view documentFile)
{
    // Only spaces and tabs are trimmed from either end of sourceDir.
    while (!sourceDir.empty() && (sourceDir.front() == ' ' || sourceDir.front() == '\t'))
        sourceDir.remove_prefix(1);
    while (!sourceDir.empty() && (sourceDir.back() == ' ' || sourceDir.back() == '\t'))
        sourceDir.remove_suffix(1);
    std::string base;
    if (!sourceDir.empty()) {
        base = ScriptPathToNative(sourceDir);
        // Scripts written on Windows may spell the folder in another letter case.
        if (IsAbsolute(base))
            base = LongPathName(base);
    } else {
        // Without a sourceDir the base is documentFile's folder; a document name without a slash
        // leaves the base empty.
        const size_t slash = documentFile.rfind('/');
        if (slash != std::string_view::npos)
            base = NormalizePath(documentFile.substr(0, slash + 1));
    }
    // An empty or relative base comes out empty, which makes PathForScriptFrom fall back to the
    // full path.
    return IsAbsolute(base) ? base : std::string();
}

std::string PathForScriptFrom(std::string_view nativePath, std::string_view baseFolder)
{
    const std::string full = IsAbsolute(nativePath) ? NormalizePath(nativePath) : std::string(nativePath);
    // A relative path, a missing base or different Wine drives give the full Windows-style path
    // instead of a relative one.
    if (!IsAbsolute(full) || !IsAbsolute(baseFolder) || WineDriveOf(full) != WineDriveOf(baseFolder))
        return NativeToWindowsPath(full);

    const auto fileParts = PathComponents(full);
    const auto baseParts = PathComponents(baseFolder);
    size_t common = 0;
    // Components compare byte for byte, so a folder spelled in another letter case counts as a
    // different folder.
    while (common < fileParts.size() && common < baseParts.size() && fileParts[common] == baseParts[common])
        ++common;
    std::string relative;
    // Each base component below the common part adds one "..\": base "/p/a/b" with file
    // "/p/c/f.txt" shares "p" and gives "..\..\c\f.txt".
    for (size_t i = common; i < baseParts.size(); ++i)
        relative += "..\\";
    for (size_t i = common; i < fileParts.size(); ++i) {
        relative += fileParts[i];
        if (i + 1 < fileParts.size())
            relative += '\\';
    }
    // When the file is an ancestor of the base, only ".." parts remain and their last backslash is
    // trimmed: "/p" from "/p/a/b" gives "..\..". The base folder itself gives ".".
    if (!relative.empty() && relative.back() == '\\')
        relative.pop_back();
    return relative.empty() ? std::string(".") : relative;
}

std::string PathForScript(std::string_view nativePath, std::string_view sourceDir, std::string_view documentFile)
{
    return PathForScriptFrom(nativePath, ScriptBaseFolder(sourceDir, documentFile));
}
