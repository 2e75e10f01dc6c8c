#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "documentfile.h"

class TLineList;

// What a kind of the wizard verb works on: FILE's lines (read; written back by the verb only
// when the kind returns cliOk), FILE's native path, the encoding its new text must fit, and the
// user's [ScriptEdit] NewSecCode.
struct TWizardVerbInput
{
    TLineList &Lines;
    std::string ScriptPath;
    TDocumentEncoding Encoding = TDocumentEncoding::Utf8;
    bool NewSecCode = false;
};

// Why a value typed for the verb cannot go into a line of FILE (a line break, not UTF-8, a
// character FILE's encoding cannot hold), or nothing when it can.
std::optional<std::string> WizardValueProblem(const std::string &value, TDocumentEncoding encoding);

// The "issi" kind: args are those after KIND. Returns cliOk after editing input.Lines,
// cliUsageError after writing the usage problem to err, or cliFileError.
int RunIssiKind(const std::vector<std::string> &args, const TWizardVerbInput &input, std::ostream &err);
