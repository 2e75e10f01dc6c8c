#pragma once
#include <string>

class TLineList;

// Where a build of the script is expected to put its setup program: the [Setup] directives
// SourceDir, OutputDir and OutputBaseFilename of text (keys without regard to case, the last
// occurrence wins; values as the script writes them, through ScriptPathToNative).
//   source folder: SourceDir when it names an existing folder (a relative one against the
//                  folder of scriptPath), else the folder of scriptPath;
//   output folder: empty OutputDir gives <source>/Output, "." the source folder, else
//                  OutputDir (relative against the source folder) when that folder exists,
//                  else <source>/Output;
//   file name:     OutputBaseFilename + ".exe", "setup.exe" when empty.
// scriptPath is the native path of the compiled script; the result is a native path.
std::string ComputeSetupExeName(const TLineList &text, const std::string &scriptPath);
