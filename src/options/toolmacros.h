#pragma once

#include <span>
#include <string>
#include <string_view>

// What the macros of a user tool stand for at the moment it starts.
struct TToolMacroContext
{
    bool HasDocument = false;
    std::string FileName;     // the active document's file (native); empty while untitled
    std::string SetupExeName; // the setup program its last build produces (native); may be empty
    int Column = -1;          // the caret, 1-based, as the status bar shows it
    int Row = -1;
    std::string Iscc;      // [InnoSetup] ISCC as stored
    std::string Compile32; // [InnoSetup] Compile32 as stored
};

// The form of the paths a macro gives: native ("/a/b/", folders ending in "/"), or the
// Windows form a program started through Wine understands ("Z:\a\b\").
enum class TToolPathForm { Native, Windows };

// One macro with the description the tool dialog's macro menu shows.
struct TToolMacro
{
    const char *Macro;       // "$ActivePath$"
    const char *Description; // "現在編集中のファイルパス"
};

// The nine macros in the order of the macro menu.
std::span<const TToolMacro> ToolMacros();

// Replaces every macro in text, without regard to case, in one pass from left to right: a
// value put in is not looked at again (a file named "$ROW$.iss" stays itself). Without a
// document the path macros give nothing and the caret macros "-1"; the compiler macros are
// the stored settings either way.
std::string ExpandToolMacros(std::string_view text, const TToolMacroContext &context,
                             TToolPathForm form = TToolPathForm::Native);
