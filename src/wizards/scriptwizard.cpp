/*
 * Builds the script lines for the script wizard's six shortcut and run tasks, chosen by page
 * number. Page 1 writes one [Icons] line in a start menu place. Pages 2 to 5 go through
 * InsertShortcuts, which writes [Icons] lines and, when confirmation is asked for, the [Tasks]
 * entries the section lacks. Page 6 writes a [Run] line. ScriptWizLinks lists the targets offered
 * for the link.
 */
#include "scriptwizard.h"

#include <algorithm>

#include "codescan.h"
#include "itemparams.h"
#include "itemparser.h"
#include "linelist.h"
#include "scriptstrings.h"
#include "sectionrange.h"
#include "wizardframe.h"

namespace {

// Indexed by page minus 1, for pages 1 to ScriptWizTaskCount.
constexpr const char *kTitles[ScriptWizTaskCount] = {
    "スタートメニューにショートカットを作りたい",
    "クイックランチにショートカットを作りたい",
    "デスクトップにショートカットを作りたい",
    "デスクトップとクイックランチにショートカットを作りたい",
    "スタートアップにショートカットを作りたい",
    "インストール終了後にアプリケーションを実行できるようにしたい",
};

struct TPlace
{
    const char *Caption;
    const char *Folder;
};
// The last two go to the top level of the start menu, as their captions say.
constexpr TPlace kPlaces[ScriptWizPlaceCount] = {
    {"ユーザーが選択したプログラムグループに", "{group}"},
    {"常にAll Usersのプログラムフォルダ以下", "{commonprograms}"},
    {"常にユーザーのプログラムフォルダ以下に", "{userprograms}"},
    {"常にユーザーのスタートメニューの最上位部分に", "{userstartmenu}"},
    {"常にAll Usersのスタートメニューの最上位部分に", "{commonstartmenu}"},
};

// A shortcut task of pages 2, 3 and 5.
struct TShortcutTask
{
    const char *UserFolder;
    const char *CommonFolder;
    const char *Task;
    const char *Description;
};
// UserFolder is used unless AllUsers is set; Task is both the icon's Tasks parameter and the Name
// of its [Tasks] entry.
constexpr TShortcutTask kQuickLaunch{"{userappdata}\\Microsoft\\Internet Explorer\\Quick Launch",
                                     "{commonappdata}\\Microsoft\\Internet Explorer\\Quick Launch",
                                     "QuicklaunchShortcut", "クイックランチにショートカットを作る"};
constexpr TShortcutTask kDesktop{"{userdesktop}", "{commondesktop}", "DesktopShortcut",
                                 "デスクトップにショートカットを作る"};
constexpr TShortcutTask kStartUp{"{userstartup}", "{commonstartup}", "StartUpShortcut",
                                 "スタートアップにショートカットを作る"};

// A typed value inside double quotes: one line, its quotes doubled.
std::string Quoted(std::string_view text)
{
    return QuotedValue(OneLine(text));
}

std::string ComponentsPart(const TScriptWizInput &input)
{
    // Example: components "main" gives " Components: main;"; empty components give nothing.
    return input.LinkComponents.empty() ? std::string() : " Components: " + OneLine(input.LinkComponents) + ";";
}

// Example: with AllUsers off the desktop task uses {userdesktop}, with it on {commondesktop};
// Confirm adds " Tasks: DesktopShortcut;".
std::string IconLine(const TScriptWizInput &input, const TShortcutTask &task)
{
    std::string line = "Name: \"" + std::string(input.AllUsers ? task.CommonFolder : task.UserFolder) + "\\" +
                       Quoted(input.Name) + "\"; Filename: \"" + Quoted(input.Link) + "\";";
    if (input.Confirm)
        line += " Tasks: " + std::string(task.Task) + ";";
    return line;
}

std::string TaskLine(const TScriptWizInput &input, const TShortcutTask &task)
{
    return "Name: \"" + std::string(task.Task) + "\"; Description: \"" + task.Description +
           "\"; GroupDescription:\"ショートカット\"; Flags: unchecked;" + ComponentsPart(input);
}

// Whether [Tasks] already has an entry of that Name: a second one stops the compiler.
bool TaskExists(const TLineList &lines, std::string_view task)
{
    // A missing or empty [Tasks] has no entries to clash with.
    const TSectionRange range = FindSection(lines, "[Tasks]");
    if (!range.Exists() || range.endLine < range.startLine)
        return false;
    std::vector<std::string> section;
    for (int i = range.startLine; i <= range.endLine; ++i)
        section.push_back(lines.Get(i));
    const std::vector<std::string_view> views(section.begin(), section.end());
    TItemList items;
    // The section's lines are copied out and parsed as items, so Name is read as a parameter
    // wherever it sits on the line; the comparison uses SameName.
    ParseItemLines(views, 0, static_cast<int>(views.size()) - 1, range.startLine, items);
    return std::any_of(items.begin(), items.end(),
                       [&](const auto &item) { return SameName(GetParam("Name", *item), task); });
}

void InsertShortcuts(TLineList &lines, const TScriptWizInput &input, std::initializer_list<const TShortcutTask *> tasks,
                     bool newSecCode)
{
    std::vector<std::string> icons;
    for (const TShortcutTask *task : tasks)
        icons.push_back(IconLine(input, *task));
    InsertBelowHeader(lines, "[Icons]", icons, newSecCode);
    // [Tasks] is prepared even when no task is asked for, as the wizard always did.
    FindOrCreateSection(lines, "[Tasks]", newSecCode);
    if (!input.Confirm)
        return;
    std::vector<std::string> taskLines;
    // Each task is checked against the section as it stands before this call's insertion; the
    // tasks of one page all differ, so no two from the same call clash.
    for (const TShortcutTask *task : tasks)
        if (!TaskExists(lines, task->Task))
            taskLines.push_back(TaskLine(input, *task));
    InsertBelowHeader(lines, "[Tasks]", taskLines, newSecCode);
}

} // namespace

const char *ScriptWizTaskTitle(int page)
{
    // Out-of-range pages give an empty title rather than an index outside kTitles.
    return page >= 1 && page <= ScriptWizTaskCount ? kTitles[page - 1] : "";
}

const char *ScriptWizPlaceCaption(int place)
{
    return place >= 0 && place < ScriptWizPlaceCount ? kPlaces[place].Caption : "";
}

std::vector<TScriptWizLink> ScriptWizLinks(std::string_view text, int page)
{
    std::vector<TFilesTarget> targets;
    ListFilesTargets(text, targets);
    std::vector<TScriptWizLink> links;
    for (const auto &target : targets)
        links.push_back({target.Path, page == 1 ? std::string() : GetParam("Components", *target.Item)});
    if (page == 1)
        links.push_back({"{uninstallexe}", {}});
    return links;
}

void RunScriptWizard(TLineList &lines, const TScriptWizInput &input, bool newSecCode)
{
    switch (input.Page) {
    case 1: {
        // Example: Place -1 clamps to 0, {group}; any place past the table clamps to its last
        // entry.
        const int place = std::clamp(input.Place, 0, ScriptWizPlaceCount - 1);
        InsertBelowHeader(lines, "[Icons]",
                          {"Name: \"" + std::string(kPlaces[place].Folder) + "\\" + Quoted(input.Name) +
                           "\"; Filename: \"" + Quoted(input.Link) + "\";"},
                          newSecCode);
        break;
    }
    case 2:
        InsertShortcuts(lines, input, {&kQuickLaunch}, newSecCode);
        break;
    case 3:
        InsertShortcuts(lines, input, {&kDesktop}, newSecCode);
        break;
    case 4:
        InsertShortcuts(lines, input, {&kDesktop, &kQuickLaunch}, newSecCode);
        break;
    case 5:
        InsertShortcuts(lines, input, {&kStartUp}, newSecCode);
        break;
    case 6:
        // Confirm and AllUsers play no part here; Name becomes the run description, and the line
        // carries the components as task lines do.
        InsertBelowHeader(lines, "[Run]",
                          {"Filename: \"" + Quoted(input.Link) + "\"; Description: \"" + Quoted(input.Name) +
                           "\"; Flags: nowait postinstall skipifdoesntexist;" + ComponentsPart(input)},
                          newSecCode);
        break;
    default:
        break;
    }
}
