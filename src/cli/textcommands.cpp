/*
 * Provides three text commands. "detect" prints the detected encoding name and path for each file,
 * "cat" prints the decoded text of one file, and "roundtrip" loads a document and writes it to
 * OUT. Before writing, roundtrip requires that the document would save back without loss.
 */
#include <cstring>
#include <ostream>

#include "clicommand.h"
#include "clifiles.h"
#include "charcode.h"
#include "documentfile.h"
#include "filebytes.h"
#include "textfiledetect.h"

namespace {

int Detect(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    if (args.empty()) {
        err << "usage: tessarin-cli detect FILE...\n";
        return cliUsageError;
    }
    // An unreadable file is reported and skipped while the remaining files are still printed, and
    // the exit code becomes cliFileError if any file failed.
    int exitCode = cliOk;
    for (const auto &path : args) {
        int code = 0;
        const auto bytes = ReadFileBytes(path, &code);
        if (!bytes) {
            err << "tessarin-cli: cannot read " << path << ": " << ReadErrorText(code) << '\n';
            exitCode = cliFileError;
            continue;
        }
        // As the detecting loader reads it: a code page shows as its name ("CP1251").
        out << DetectedEncodingName(DecodeTextDetect(*bytes)) << '\t' << path << '\n';
    }
    return exitCode;
}

int Cat(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    if (args.size() != 1) {
        err << "usage: tessarin-cli cat FILE\n";
        return cliUsageError;
    }
    int code = 0;
    const auto text = LoadTextFileDetect(args[0], &code);
    if (!text) {
        err << "tessarin-cli: cannot read " << args[0] << ": " << ReadErrorText(code) << '\n';
        return cliFileError;
    }
    // Text the loader marks as binary is not printed, and the command fails instead.
    if (text->IsBinary()) {
        err << "tessarin-cli: " << args[0] << " is binary or empty; nothing decoded\n";
        return cliFileError;
    }
    out << text->Text;
    return cliOk;
}

// Writes nothing to standard output; every report goes to err.
int RoundTrip(const std::vector<std::string> &args, std::ostream &, std::ostream &err)
{
    if (args.size() != 2) {
        err << "usage: tessarin-cli roundtrip FILE OUT\n";
        return cliUsageError;
    }
    TDocumentError failure;
    const auto document = LoadDocument(args[0], &failure);
    if (!document) {
        err << "tessarin-cli: " << DescribeDocumentError(failure, args[0], "read") << '\n';
        return cliFileError;
    }
    // Nothing is written when the document has issues; each issue is described on its own indented
    // line.
    if (!document->SurvivesRoundTrip()) {
        err << "tessarin-cli: " << args[0] << " (" << DocumentEncodingName(document->Encoding)
            << ") does not survive a round trip:";
        for (const auto &issue : document->Issues)
            err << "\n  " << DescribeRoundTripIssue(issue, *document);
        err << '\n';
        return cliFileError;
    }
    if (!SaveDocument(args[1], *document, &failure)) {
        err << "tessarin-cli: " << DescribeDocumentError(failure, args[1], "write") << '\n';
        return cliFileError;
    }
    return cliOk;
}

constexpr TCliCommand kCommands[] = {
    {"detect", "FILE...", Detect},
    {"cat", "FILE", Cat},
    {"roundtrip", "FILE OUT", RoundTrip},
};

} // namespace

std::span<const TCliCommand> TextCommands()
{
    return kCommands;
}
