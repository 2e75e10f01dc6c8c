/*
 * Expands the user-tool macros. A fixed table holds the nine macros in menu order.
 * ExpandToolMacros scans the text for "$" and tries each table entry without regard to case.
 * MacroValue turns the matching entry's index into its value from the context, converting paths to
 * the requested form.
 */
#include "toolmacros.h"

#include <filesystem>

#include "asciicase.h"
#include "scriptpath.h"

namespace {

// MacroValue selects by position in this table, so reordering these entries needs the same change
// to its switch cases.
const TToolMacro Macros[] = {
    {"$ActivePath$", "現在編集中のファイルパス"},
    {"$ActiveFol$", "ActivePathにExtractFilePathをかけたもの"},
    {"$FileName$", "ActivePathにExtractFileNameをかけたもの"},
    {"$ActiveSetup$", "ビルドしたインストーラーのフルパス"},
    {"$ActiveSetupFol$", "ActiveSetupにExtractFilePathをかけたもの"},
    {"$ActiveISCC$", "今アクティブなISCCのフルパス"},
    {"$ActiveCompile32$", "今アクティブなCompile32のパス"},
    {"$Col$", "カーソル桁"},
    {"$Row$", "カーソル行"},
};

std::string InForm(const std::string &path, TToolPathForm form)
{
    return form == TToolPathForm::Windows ? NativeToWindowsPath(path) : path;
}

// The folder of path with its final separator; empty for an empty path.
std::string FolderOf(const std::string &path, TToolPathForm form)
{
    if (path.empty())
        return {};
    // For "/a/b.iss" the parent is "/a", returned as "/a/", or in Windows form with a trailing
    // backslash. For "/b.iss" the parent is the root "/", which gets no second separator.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (form == TToolPathForm::Windows)
        return NativeToWindowsPath(folder) + (folder == "/" ? "" : "\\");
    return folder == "/" ? folder : folder + "/";
}

std::string FileNameOf(const std::string &path) { return std::filesystem::path(path).filename().string(); }

std::string MacroValue(size_t index, const TToolMacroContext &context, TToolPathForm form)
{
    const bool document = context.HasDocument;
    switch (index) {
    case 0: return document ? InForm(context.FileName, form) : std::string();
    case 1: return document ? FolderOf(context.FileName, form) : std::string();
    case 2: return document ? FileNameOf(context.FileName) : std::string();
    case 3: return document ? InForm(context.SetupExeName, form) : std::string();
    case 4: return document ? FolderOf(context.SetupExeName, form) : std::string();
    case 5: return context.Iscc;
    case 6: return context.Compile32;
    // Without a document, the caret macros give "-1" whatever Column and Row hold.
    case 7: return std::to_string(document ? context.Column : -1);
    case 8: return std::to_string(document ? context.Row : -1);
    }
    return {};
}

} // namespace

std::span<const TToolMacro> ToolMacros() { return Macros; }

std::string ExpandToolMacros(std::string_view text, const TToolMacroContext &context, TToolPathForm form)
{
    std::string result;
    result.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        bool replaced = false;
        if (text[at] == '$') {
            for (size_t index = 0; index < std::size(Macros); ++index) {
                const std::string_view macro = Macros[index].Macro;
                // substr clamps at the end of the text, so a short remainder such as "$Co"
                // compares unequal and is copied as it stands.
                if (SameIgnoringAsciiCase(text.substr(at, macro.size()), macro)) {
                    result += MacroValue(index, context, form);
                    at += macro.size();
                    replaced = true;
                    break;
                }
            }
        }
        // Scanning always moves forward in the original text, so an inserted value is never
        // scanned again. An unmatched "$" is copied like any other character.
        if (!replaced)
            result += text[at++];
    }
    return result;
}
