#pragma once
#include <string>
#include <vector>

class TLineList;

// One step the script's private section asks for after a successful build.
struct TPostBuildStep
{
    enum class TKind { Deploy, Zip };
    TKind Kind = TKind::Deploy;
    // Native folder: the Deploy folder, or the RovIdurEdeDeploy output target.
    std::string Target;
};

// The steps of the [Tessarin] section of text in order: each Deploy with a non-empty value;
// when RovIdurEde is true ("yes", "true" or "1" after removing blanks and tabs, any case),
// one Zip step per non-empty RovIdurEdeDeploy. Relative paths resolve against the folder of
// scriptPath (native). No section, no steps.
std::vector<TPostBuildStep> PostBuildSteps(const TLineList &text, const std::string &scriptPath);

struct TDeployResult
{
    bool Ok = false;
    // Japanese, one line for the log or standard error: what was copied where, or why not.
    std::string Message;
};

// Copies setupExe into targetFolder under its own file name: written to a temporary file in
// that folder first and renamed over the old one, so a failure leaves an earlier copy intact.
TDeployResult DeployFile(const std::string &setupExe, const std::string &targetFolder);
