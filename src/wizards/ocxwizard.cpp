#include "ocxwizard.h"

#include "linelist.h"

void RunOCXWizard(TLineList &lines, const std::vector<std::string> &files, const TWizardTarget &target)
{
    std::vector<std::string> block;
    for (const auto &file : files)
        block.push_back("Source: \"" + ScriptPathFor(lines, target, file) +
                        "\"; DestDir: \"{sys}\"; Flags: restartreplace sharedfile regserver");
    InsertBelowHeader(lines, "[Files]", block, target.NewSecCode);
}
