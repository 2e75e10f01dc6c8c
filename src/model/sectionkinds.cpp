/*
 * Maps each page kind to its tab caption, button label, section header, stack page and page
 * heading, through one fixed table indexed by kind.
 */
#include "sectionkinds.h"

#include <array>
#include <cassert>

namespace {

// The order follows the kind numbers: index 0 is ScriptKind and index 6 is FilesKind. Each Page
// value is one of the page indices 0..6; several kinds share the table page 2 or the tree page 3.
constexpr std::array<TSectionKindInfo, SectionKindCount> Kinds{{
    {"Script", "Script(&S)", "", 0, "Script"},
    {"Setup", "Setup(&X)", "[Setup]", 1, "Setupセクション"},
    {"Types", "Types(&T)", "[Types]", 2, "Typesセクション"},
    {"Components", "Components(&C)", "[Components]", 3, "Componentsセクション"},
    {"Tasks", "Tasks(&A)", "[Tasks]", 3, "Tasksセクション"},
    {"Dirs", "Dirs(&D)", "[Dirs]", 2, "Dirsセクション"},
    {"Files", "Files(&F)", "[Files]", 2, "Filesセクション"},
    {"Icons", "Icons(&I)", "[Icons]", 2, "Iconsセクション"},
    {"INI", "INI(&N)", "[Ini]", 2, "Iniセクション"},
    {"InstallDelete", "InstallDelete(&L)", "[InstallDelete]", 2, "InstallDeleteセクション"},
    {"UninstallDelete", "UninstallDelete(&U)", "[UnInstallDelete]", 2, "UnInstallDeleteセクション"},
    {"Languages", "Languages(&L)", "[Languages]", 2, "Languagesセクション"},
    {"Messages", "Messages(&M)", "[Messages]", 5, "Messagesセクション"},
    {"CustomMessages", "CustomMessages(&O)", "[CustomMessages]", 5, "CustomMessagesセクション"},
    {"LangOptions", "LangOptions(&P)", "[LangOptions]", 4, "LangOptionsセクション"},
    {"Registry", "Registry(&R)", "[Registry]", 2, "Registryセクション"},
    {"Run", "Run(&N)", "[Run]", 2, "Runセクション"},
    {"UninstallRun", "UninstallRun(&Z)", "[UninstallRun]", 2, "UninstallRunセクション"},
    {"Tessarin", "Tessarin(&B)", "[Tessarin]", 6, "Tessarinセクション"},
}};

} // namespace

const TSectionKindInfo &SectionKindInfo(int kind)
{
    // Only asserted, so the range check is made in debug builds alone.
    assert(kind >= 0 && kind < SectionKindCount);
    return Kinds[static_cast<size_t>(kind)];
}
