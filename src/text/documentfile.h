#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documentencoding.h"
#include "lineends.h"

// Why a document saved unedited would not give back the bytes it was loaded from.
enum class TRoundTripLoss {
    // Bytes that do not decode in the document's encoding, now U+FFFD: only in a file that
    // really holds characters of the held-byte range (heldbytes.h); elsewhere such bytes
    // are held and written back unchanged.
    InvalidBytes,
    TwoSpellings, // codes whose character encodes back to another code (CP932's duplicates)
    MixedLineEnds // saving writes every line end in the one convention chosen
};

struct TRoundTripIssue
{
    TRoundTripLoss Loss;
    size_t Offset = 0; // of the first byte concerned in the file
};

// A script file as the editor holds it: UTF-8 lines and what it takes to write them back.
struct TDocumentText
{
    // A final line end gives an empty last line; an empty file is one empty line.
    std::vector<std::string> Lines{std::string()};
    TDocumentEncoding Encoding = TDocumentEncoding::Utf8;
    TLineEnd LineEnd = TLineEnd::CrLf;
    TLineEndCount LineEnds; // as found on loading
    std::vector<TRoundTripIssue> Issues;
    // The characters U+F780-U+F7FF stand for bytes (heldbytes.h); false for a file that
    // really holds such characters.
    bool HoldsBytes = true;

    bool SurvivesRoundTrip() const { return Issues.empty(); }
    bool HasIssue(TRoundTripLoss loss) const;
};

// Why loading or saving failed.
struct TDocumentError
{
    enum TKind { None, Read, Unencodable, Write } Kind = None;
    int Errno = 0;
    // Unencodable: where the first character without a form in the encoding stands
    // (0-based line, byte column in the UTF-8 line).
    size_t Line = 0;
    size_t Column = 0;
};

// Decodes a file's bytes: a UTF-8 byte-order mark says UTF-8, so does well-formed UTF-8;
// anything else is in the code page ChooseLegacyCodePage picks. With an encoding given
// (reopening in another encoding) the bytes are read in that one; either UTF-8 form then
// reads a byte-order mark if there is one.
TDocumentText DecodeDocument(std::string_view bytes, std::optional<TDocumentEncoding> as = std::nullopt);
// The same without splitting the text into lines, for a text buffer that takes it whole:
// the text comes in lfText with every line end made LF (the lines joined with LF), and
// the document's Lines stay one empty line.
TDocumentText DecodeDocument(std::string_view bytes, std::string &lfText,
                             std::optional<TDocumentEncoding> as = std::nullopt);
// The bytes of the document in its encoding and line end; nothing when a character has no
// form in the encoding (error tells where).
std::optional<std::string> EncodeDocument(const TDocumentText &document, TDocumentError *error = nullptr);
// True when the encoding has a form for every character of the UTF-8 text (held bytes
// included).
bool EncodingHolds(TDocumentEncoding encoding, std::string_view text);

std::optional<TDocumentText> LoadDocument(const std::string &path, TDocumentError *error = nullptr,
                                          std::optional<TDocumentEncoding> as = std::nullopt);
// Loads as DecodeDocument with lfText does; lfText is untouched on failure.
std::optional<TDocumentText> LoadDocument(const std::string &path, std::string &lfText, TDocumentError *error = nullptr,
                                          std::optional<TDocumentEncoding> as = std::nullopt);

// Writes the encoded document with WriteFileAtomically: the old file stays whole when
// anything fails, a symbolic link is followed and kept, the file's permissions, owner and
// group are kept where the system allows, and a file we may not write is not replaced.
bool SaveDocument(const std::string &path, const TDocumentText &document, TDocumentError *error = nullptr);
