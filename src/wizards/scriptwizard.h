#pragma once

#include <string>
#include <string_view>
#include <vector>

class TLineList;

// The script wizard's six tasks: shortcuts (start menu, quick launch, desktop, both, startup)
// and a program run offered at the end of setup.

inline constexpr int ScriptWizTaskCount = 6;
// The task list's entries, which are also the pages' titles; page 1..6.
const char *ScriptWizTaskTitle(int page);
// Page 1's radio group "作成方法", buttons 0..4.
inline constexpr int ScriptWizPlaceCount = 5;
const char *ScriptWizPlaceCaption(int place);

// One item of a page's link list: an install target of [Files] and the entry's Components.
struct TScriptWizLink
{
    std::string Path;
    std::string Components;
};
// The link list of a page, from the text's [Files] entries in order; page 1's ends with
// "{uninstallexe}" (and keeps no components).
std::vector<TScriptWizLink> ScriptWizLinks(std::string_view text, int page);

struct TScriptWizInput
{
    int Page = 1;      // 1..6
    std::string Link;  // the link combo's text
    std::string LinkComponents; // Components of the selected list item; empty for typed text
    std::string Name;  // the name field (page 6: the description RunName)
    int Place = 0;     // page 1: the radio button 0..4
    bool AllUsers = false;
    bool Confirm = true; // pages 2-5: ask whether to create the shortcut (a task)
};

void RunScriptWizard(TLineList &lines, const TScriptWizInput &input, bool newSecCode);
