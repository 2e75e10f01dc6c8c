#pragma once

#include <optional>
#include <string>
#include <vector>

#include "documentfile.h"
#include "linelist.h"

// A script file as the command line edits it: its lines (UTF-8) and how to write them back
// (encoding and line ends as loaded).
struct TCliScript
{
    TStringLineList Lines;
    std::string LineEnd = "\r\n";
    bool FinalLineEnd = true;
    TDocumentEncoding Encoding = TDocumentEncoding::Utf8;
    TLineEndCount LineEnds; // as found in the file
    // Why writing the file back would change bytes the command did not touch; such a file
    // is read but not written.
    std::vector<TRoundTripIssue> Issues;
    bool HoldsBytes = true; // as TDocumentText's
};

// Reads a script; on failure returns nothing and sets error to a message for the user.
std::optional<TCliScript> ReadCliScript(const std::string &path, std::string &error);
// Writes it back in place, in its own encoding and line end, through a temporary file and
// a rename. Refuses a script with round-trip issues, and text the encoding cannot hold.
bool WriteCliScript(const std::string &path, const TCliScript &script, std::string &error);
// The whole text as the model's text operations take it.
std::string ScriptText(const TCliScript &script);

// Messages for the user of the command line.
std::string DescribeRoundTripIssue(const TRoundTripIssue &issue, const TDocumentText &document);
std::string DescribeDocumentError(const TDocumentError &error, const std::string &path, const char *doing);
