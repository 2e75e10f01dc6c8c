/*
 * Builds a field's drop-down from the installed paths that ListFilesTargets finds in the script's
 * [Files] entries, narrowed by suffix for the icon and INI kinds and extended with the uninstaller
 * for one kind.
 */
#include "targetchoices.h"

#include <algorithm>
#include <initializer_list>

#include "codescan.h"
#include "scriptstrings.h"

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    // The size test keeps the subtraction from wrapping, which would make substr throw: "ex"
    // against ".exe" just gives false.
    return text.size() >= suffix.size() && SameName(text.substr(text.size() - suffix.size()), suffix);
}

bool EndsWithAny(std::string_view text, std::initializer_list<std::string_view> suffixes)
{
    return std::any_of(suffixes.begin(), suffixes.end(), [&](std::string_view s) { return EndsWithNoCase(text, s); });
}

} // namespace

bool IsTargetChoice(TFieldChoices kind)
{
    return kind == TFieldChoices::Targets || kind == TFieldChoices::TargetsAndUninstaller ||
           kind == TFieldChoices::IconTargets || kind == TFieldChoices::IniTargets;
}

std::vector<std::string> TargetChoices(TFieldChoices kind, std::string_view scriptText)
{
    // Any other kind returns empty before the script is scanned.
    if (!IsTargetChoice(kind))
        return {};
    std::vector<std::string> targets;
    ListFilesTargets(scriptText, targets);
    // For IconTargets "{app}\a.exe" stays and "{app}\readme.txt" goes; IniTargets keeps only paths
    // ending in .ini.
    if (kind == TFieldChoices::IconTargets)
        std::erase_if(targets, [](const std::string &t) { return !EndsWithAny(t, {".exe", ".ico", ".dll", ".ocx"}); });
    else if (kind == TFieldChoices::IniTargets)
        std::erase_if(targets, [](const std::string &t) { return !EndsWithNoCase(t, ".ini"); });
    else if (kind == TFieldChoices::TargetsAndUninstaller)
        targets.emplace_back("{uninstallexe}");
    return targets;
}
