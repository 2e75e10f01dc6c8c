#pragma once

#include <string>
#include <string_view>

// Paths as scripts write them (Windows form) and as this system needs them.

// A path read from a script as a native path: backslashes become "/"; a drive path
// "Z:\x" maps to "/x" (the usual mapping of that drive under Wine); other drive letters
// map into $WINEPREFIX/drive_<letter> (default prefix ~/.wine). Relative paths keep
// being relative.
std::string ScriptPathToNative(std::string_view scriptPath);

// A native path in the Windows form that programs run through Wine understand: an
// absolute path becomes "Z:" + the path with backslashes; a relative path only gets
// backslashes.
std::string NativeToWindowsPath(std::string_view nativePath);

// The form in which a file path is written into a script line. The base folder is
// sourceDir (a [Setup] SourceDir value as the script writes it) when it is not empty, else
// the folder of documentFile (a native path; empty for an untitled document). The result is
// relative to the base, with ".." steps and backslashes; it is the full Windows form when
// there is no base, the base is relative, or path and base lie on different drives (a
// folder under $WINEPREFIX/drive_<x> is drive x:, everything else Z:).
std::string PathForScript(std::string_view nativePath, std::string_view sourceDir, std::string_view documentFile);
// The same in two steps, for many paths against one base: the base folder (native; empty
// when there is none with a drive), then a path made relative to it.
std::string ScriptBaseFolder(std::string_view sourceDir, std::string_view documentFile);
std::string PathForScriptFrom(std::string_view nativePath, std::string_view baseFolder);

// The drive letter (lower case) a native absolute path lies on, as seen from Wine.
char WineDriveOf(std::string_view nativePath);
