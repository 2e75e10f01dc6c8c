#pragma once

#include <string>

#include "programcall.h"
#include "toolmacros.h"

class TInnoSetupInstallation;
struct TToolObject;

// How a user tool is to be started, worked out from its fields before anything runs.
struct TUserToolLaunch
{
    enum class TKind {
        Start, // Call as a process of its own
        Open   // Target with the desktop's handler (a shell start of a document, folder or URL)
    };
    TKind Kind = TKind::Start;
    TProgramCall Call;
    std::string Target;
    std::string Folder; // the working folder (native); empty: the program's own
};

// The tool's Path (macros expanded, one pair of surrounding quotes dropped) is one program,
// never split; a ".exe" goes through [InnoSetup] Wine. Its Parameters are split once as
// stored, by the Windows command-line rules they were written for, and then the macros are
// expanded inside each argument, so that a value with blanks, quotes or shell characters
// stays one argument (in the Windows form of its paths for a program run through Wine). A
// Shell tool whose Path is no program (a document, a folder, a URL) is opened instead.
TUserToolLaunch PlanUserTool(const TToolObject &tool, const TToolMacroContext &context,
                             const TInnoSetupInstallation &installation);
