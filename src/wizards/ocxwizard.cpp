/*
 * Writes one [Files] line per chosen control, its path made relative to the script's base folder,
 * copied to {sys} and registered, in one insertion.
 */
#include "ocxwizard.h"

#include "linelist.h"

void RunOCXWizard(TLineList &lines, const std::vector<std::string> &files, const TWizardTarget &target)
{
    const std::string base = ScriptBaseFolderFor(lines, target);
    std::vector<std::string> block;
    for (const auto &file : files)
        block.push_back("Source: \"" + ScriptPathIn(base, file) +
                        "\"; DestDir: \"{sys}\"; Flags: restartreplace sharedfile regserver");
    InsertBelowHeader(lines, "[Files]", block, target.NewSecCode);
}
