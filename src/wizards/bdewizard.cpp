#include "bdewizard.h"

#include <vector>

#include "linelist.h"
#include "scriptstrings.h"
#include "wizardframe.h"

namespace {

// A field's text as a quoted value: one line, its quotes doubled.
std::string Field(const std::string &text)
{
    return QuotedValue(OneLine(text));
}

} // namespace

std::string ScriptFileNamePart(const std::string &path)
{
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void RunBDEWizard(TLineList &lines, const TBDEWizardInput &input, bool newSecCode)
{
    std::vector<std::string> files;
    if (input.MiniReg)
        files.push_back("Source: \"" + Field(input.MiniRegPath) + "\"; DestDir: \"{tmp}\";");
    files.push_back("Source: \"" + Field(input.BDEInstPath) + "\"; DestDir: \"{tmp}\";");
    files.push_back("Source: \"" + Field(input.AddAliasPath) + "\"; DestDir: \"{tmp}\";");
    InsertBelowHeader(lines, "[Files]", files, newSecCode);

    // Entries of [Run] run top to bottom and the alias tool needs the registered engine: the
    // alias line goes in first, so that the registration line ends up above it.
    const std::string bdeInst = Field(ScriptFileNamePart(input.BDEInstPath));
    const std::string registration =
        input.MiniReg ? "Filename: \"{tmp}\\" + Field(ScriptFileNamePart(input.MiniRegPath)) + "\"; Parameters: \"\"\"{tmp}\\" +
                            bdeInst + "\"\"\";"
                      : "Filename: \"{sys}\\regsvr32.exe\"; Parameters: \"\"\"{tmp}\\" + bdeInst + "\"\"\";";
    const std::string alias = "Filename: \"{tmp}\\" + Field(ScriptFileNamePart(input.AddAliasPath)) +
                              "\"; Parameters: \"\"\"" + Field(input.AliasName) + "\"\" \"\"" +
                              Field(input.DataDir) + "\"\" \"\"" + Field(input.DriverName) + "\"\"\";";
    InsertBelowHeader(lines, "[Run]", {alias, registration}, newSecCode);
}
