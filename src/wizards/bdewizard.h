#pragma once

#include <string>

class TLineList;

// The BDE wizard: copies the BDE tools to {tmp}, registers the engine and creates an alias.
struct TBDEWizardInput
{
    bool MiniReg = true; // register through MiniReg rather than regsvr32
    std::string MiniRegPath = "MiniReg.exe";
    std::string BDEInstPath = "BdeInst.dll";
    std::string AddAliasPath = "AddAlias.exe";
    std::string AliasName;
    std::string DataDir;
    std::string DriverName;
};

// The file-name part of a path as the script writes it (after the last backslash or slash).
std::string ScriptFileNamePart(const std::string &path);

void RunBDEWizard(TLineList &lines, const TBDEWizardInput &input, bool newSecCode);
