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
