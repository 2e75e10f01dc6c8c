/*
 * Converts between the document layer's loaded text and TCliScript, and words that layer's errors
 * for the command line. ReadCliScript keeps the encoding, line-end style and round-trip issues
 * beside the lines, dropping the empty last line a final line end leaves. WriteCliScript puts that
 * line back and refuses any script with issues, so a file is written only when rewriting cannot
 * alter bytes the command did not touch.
 */
#include "clifiles.h"

#include "filebytes.h"

namespace {

// Joins the descriptions of all issues with "; ".
std::string DescribeIssues(const std::vector<TRoundTripIssue> &issues, const TDocumentText &document)
{
    std::string text;
    for (const auto &issue : issues) {
        if (!text.empty())
            text += "; ";
        text += DescribeRoundTripIssue(issue, document);
    }
    return text;
}

} // namespace

std::string DescribeRoundTripIssue(const TRoundTripIssue &issue, const TDocumentText &document)
{
    const std::string at = " at byte " + std::to_string(issue.Offset);
    switch (issue.Loss) {
    case TRoundTripLoss::InvalidBytes:
        return std::string("bytes that are not valid ") + DocumentEncodingName(document.Encoding) + at;
    case TRoundTripLoss::TwoSpellings:
        return std::string("a ") + DocumentEncodingName(document.Encoding) + " code that encodes back to another code" + at;
    case TRoundTripLoss::MixedLineEnds: {
        const auto &count = document.LineEnds;
        return "mixed line ends (CRLF " + std::to_string(count.CrLf) + ", LF " + std::to_string(count.Lf)
            + ", CR " + std::to_string(count.Cr) + ", first odd one" + at + "); saving writes "
            + LineEndName(document.LineEnd) + " throughout";
    }
    }
    // Reached only for a Loss value outside the cases of the switch.
    return "unknown loss" + at;
}

std::string DescribeDocumentError(const TDocumentError &error, const std::string &path, const char *doing)
{
    switch (error.Kind) {
    case TDocumentError::Unencodable:
        // Line and Column are counted from zero in the error and shown counted from one.
        return "cannot " + std::string(doing) + " " + path + ": line " + std::to_string(error.Line + 1)
            + ", byte " + std::to_string(error.Column + 1)
            + ": a character that the file's encoding cannot hold";
    case TDocumentError::Read:
    case TDocumentError::Write:
        return "cannot " + std::string(doing) + " " + path + ": " + ReadErrorText(error.Errno);
    case TDocumentError::None:
        break;
    }
    // Kind None, or a value outside the switch, gives the message without a reason.
    return "cannot " + std::string(doing) + " " + path;
}

std::optional<TCliScript> ReadCliScript(const std::string &path, std::string &error)
{
    TDocumentError failure;
    auto document = LoadDocument(path, &failure);
    if (!document) {
        error = DescribeDocumentError(failure, path, "read");
        return std::nullopt;
    }
    TCliScript script;
    script.Encoding = document->Encoding;
    script.LineEnds = document->LineEnds;
    script.LineEnd = std::string(LineEndText(document->LineEnd));
    script.Issues = document->Issues;
    script.HoldsBytes = document->HoldsBytes;
    auto &lines = document->Lines;
    // The model counts no line after a final line end.
    script.FinalLineEnd = lines.size() > 1 && lines.back().empty();
    // A single empty line is an empty file: it becomes no lines with FinalLineEnd false, and
    // WriteCliScript adds the empty line back when the list is empty.
    if (script.FinalLineEnd || (lines.size() == 1 && lines[0].empty()))
        lines.pop_back();
    script.Lines = TStringLineList(std::move(lines));
    return script;
}

bool WriteCliScript(const std::string &path, const TCliScript &script, std::string &error)
{
    TDocumentText document;
    document.Encoding = script.Encoding;
    document.HoldsBytes = script.HoldsBytes;
    // Any LineEnd other than "\n" or "\r" is written as CRLF.
    document.LineEnd = script.LineEnd == "\n" ? TLineEnd::Lf
        : script.LineEnd == "\r"                ? TLineEnd::Cr
                                                 : TLineEnd::CrLf;
    if (!script.Issues.empty()) {
        // The line-end counts are copied only so that the issue text can cite them for mixed line
        // ends.
        document.LineEnds = script.LineEnds;
        error = "not writing " + path + ": it would change bytes the command did not touch: "
            + DescribeIssues(script.Issues, document);
        return false;
    }
    document.Lines = script.Lines.Lines();
    if (script.FinalLineEnd || document.Lines.empty())
        document.Lines.emplace_back();
    TDocumentError failure;
    if (!SaveDocument(path, document, &failure)) {
        error = DescribeDocumentError(failure, path, "write");
        return false;
    }
    return true;
}

std::string ScriptText(const TCliScript &script)
{
    return script.Lines.Text();
}
