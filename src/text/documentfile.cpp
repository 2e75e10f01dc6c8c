#include "documentfile.h"

#include <algorithm>
#include <cstring>

#include "atomicwrite.h"
#include "codepage.h"
#include "filebytes.h"
#include "heldbytes.h"
#include "legacycodepage.h"
#include "utf8.h"

bool TDocumentText::HasIssue(TRoundTripLoss loss) const
{
    return std::any_of(Issues.begin(), Issues.end(),
                       [&](const TRoundTripIssue &issue) { return issue.Loss == loss; });
}

namespace {

size_t FirstDifference(std::string_view a, std::string_view b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<size_t>(ia - a.begin());
}

// Offset in the file of the byte that became the character at a line end position;
// only used to place the mixed-line-end issue, so the first LF or CR that breaks the
// chosen convention.
size_t FirstOddLineEnd(std::string_view bytes, TLineEnd chosen)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        const bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (crlf) {
            if (chosen != TLineEnd::CrLf)
                return i;
            ++i;
        } else if (bytes[i] == '\r' && chosen != TLineEnd::Cr) {
            return i;
        } else if (bytes[i] == '\n' && chosen != TLineEnd::Lf) {
            return i;
        }
    }
    return 0;
}

bool Fail(TDocumentError *error, TDocumentError::TKind kind, int code)
{
    if (error) {
        *error = {};
        error->Kind = kind;
        error->Errno = code;
    }
    return false;
}

bool IsUtf8(TDocumentEncoding encoding)
{
    return encoding == TDocumentEncoding::Utf8 || encoding == TDocumentEncoding::Utf8Bom;
}

TDocumentEncoding ChooseEncoding(std::string_view bytes, std::optional<TDocumentEncoding> as)
{
    if (as && !IsUtf8(*as))
        return *as;
    // A mark says UTF-8 even when the rest is damaged.
    if (utf8::HasBom(bytes))
        return TDocumentEncoding::Utf8Bom;
    // So does UTF-8 that lost the end of its last character.
    if (as || utf8::IsValid(bytes) || utf8::TruncatedTail(bytes) > 0)
        return TDocumentEncoding::Utf8;
    return DocumentEncodingOfCodePage(ChooseLegacyCodePage(bytes)).value_or(TDocumentEncoding::ShiftJis);
}

// The bytes decoded with U+FFFD for what does not decode, for a file that really holds
// characters of the held-byte range. invalid receives the offset of the first such byte.
std::string DecodeReplacing(std::string_view bytes, TDocumentEncoding encoding, size_t &invalid)
{
    if (IsUtf8(encoding)) {
        invalid = utf8::FirstInvalid(bytes);
        return invalid == std::string_view::npos ? std::string(bytes) : utf8::Sanitize(bytes);
    }
    return DecodeCodePage(bytes, DocumentEncodingCharset(encoding), &invalid);
}

// Everything of the document but its lines; returns the text with its line ends as found.
std::string DecodeText(std::string_view bytes, TDocumentText &document, std::optional<TDocumentEncoding> as)
{
    document.Encoding = ChooseEncoding(bytes, as);
    size_t skipped = 0;
    if (document.Encoding == TDocumentEncoding::Utf8Bom)
        skipped = utf8::Bom.size();
    const std::string_view body = bytes.substr(skipped);
    const char *charset = DocumentEncodingCharset(document.Encoding);

    size_t held = std::string_view::npos;
    size_t heldCount = 0;
    std::string text = DecodeCodePageHolding(body, charset, &held, &heldCount);
    if (CountHeldBytes(text) > heldCount) {
        // Real characters of the range: then none of it stands for bytes.
        document.HoldsBytes = false;
        if (held != std::string_view::npos) {
            size_t invalid = std::string_view::npos;
            text = DecodeReplacing(body, document.Encoding, invalid);
            document.Issues.push_back({TRoundTripLoss::InvalidBytes, invalid + skipped});
        }
    }
    if (!IsUtf8(document.Encoding) && document.Issues.empty()) {
        const auto back = document.HoldsBytes ? EncodeCodePageReleasing(text, charset) : EncodeCodePage(text, charset);
        if (!back || *back != body)
            document.Issues.push_back({TRoundTripLoss::TwoSpellings, back ? FirstDifference(body, *back) + skipped : 0});
    }
    document.LineEnds = CountLineEnds(text);
    document.LineEnd = ChooseLineEnd(document.LineEnds);
    if (document.LineEnds.Mixed())
        document.Issues.push_back({TRoundTripLoss::MixedLineEnds, FirstOddLineEnd(bytes, document.LineEnd)});
    return text;
}

// CR LF and CR become LF, in place; the text between CRs moves as a block.
void MakeLineEndsLf(std::string &text)
{
    size_t in = text.find('\r');
    if (in == std::string::npos)
        return;
    size_t out = in;
    while (in < text.size()) {
        // text[in] is a CR.
        text[out++] = '\n';
        in += in + 1 < text.size() && text[in + 1] == '\n' ? 2 : 1;
        const size_t next = std::min(text.find('\r', in), text.size());
        if (out != in)
            std::memmove(text.data() + out, text.data() + in, next - in);
        out += next - in;
        in = next;
    }
    text.resize(out);
}

} // namespace

TDocumentText DecodeDocument(std::string_view bytes, std::optional<TDocumentEncoding> as)
{
    TDocumentText document;
    document.Lines = SplitTextLines(DecodeText(bytes, document, as));
    return document;
}

TDocumentText DecodeDocument(std::string_view bytes, std::string &lfText, std::optional<TDocumentEncoding> as)
{
    TDocumentText document;
    lfText = DecodeText(bytes, document, as);
    if (document.LineEnds.CrLf > 0 || document.LineEnds.Cr > 0)
        MakeLineEndsLf(lfText);
    return document;
}

namespace {

std::optional<std::string> Encode(std::string_view text, TDocumentEncoding encoding, bool holdsBytes, size_t *failedAt)
{
    const char *charset = DocumentEncodingCharset(encoding);
    if (holdsBytes)
        return EncodeCodePageReleasing(text, charset, failedAt);
    if (IsUtf8(encoding)) {
        // Internal text is UTF-8; should it hold stray bytes, they are not written.
        const size_t bad = utf8::FirstInvalid(text);
        if (bad == std::string_view::npos)
            return std::string(text);
        *failedAt = bad;
        return std::nullopt;
    }
    if (auto bytes = EncodeCodePage(text, charset))
        return bytes;
    // Find the character that has no form in the encoding, to say where it is.
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t length = std::max<size_t>(1, utf8::SequenceLength(text, pos));
        if (!EncodeCodePage(text.substr(pos, length), charset))
            break;
        pos += length;
    }
    *failedAt = std::min(pos, text.size());
    return std::nullopt;
}

} // namespace

std::optional<std::string> EncodeDocument(const TDocumentText &document, TDocumentError *error)
{
    const std::string text = JoinTextLines(document.Lines, document.LineEnd);
    size_t failedAt = 0;
    auto bytes = Encode(text, document.Encoding, document.HoldsBytes, &failedAt);
    if (!bytes) {
        if (error) {
            // The line and the byte column of the offset.
            const size_t lineEnd = LineEndText(document.LineEnd).size();
            size_t line = 0, start = 0;
            while (line + 1 < document.Lines.size() && start + document.Lines[line].size() + lineEnd <= failedAt)
                start += document.Lines[line++].size() + lineEnd;
            *error = {};
            error->Kind = TDocumentError::Unencodable;
            error->Line = line;
            error->Column = std::min(failedAt - start, document.Lines.empty() ? 0 : document.Lines[line].size());
        }
        return std::nullopt;
    }
    if (document.Encoding == TDocumentEncoding::Utf8Bom)
        bytes->insert(0, utf8::Bom);
    return bytes;
}

bool EncodingHolds(TDocumentEncoding encoding, std::string_view text)
{
    return EncodeCodePageReleasing(text, DocumentEncodingCharset(encoding)).has_value();
}

namespace {

std::optional<std::string> ReadDocumentBytes(const std::string &path, TDocumentError *error)
{
    int code = 0;
    auto bytes = ReadFileBytes(path, &code);
    if (!bytes)
        Fail(error, TDocumentError::Read, code);
    else if (error)
        *error = {};
    return bytes;
}

} // namespace

std::optional<TDocumentText> LoadDocument(const std::string &path, TDocumentError *error,
                                          std::optional<TDocumentEncoding> as)
{
    const auto bytes = ReadDocumentBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return DecodeDocument(*bytes, as);
}

std::optional<TDocumentText> LoadDocument(const std::string &path, std::string &lfText, TDocumentError *error,
                                          std::optional<TDocumentEncoding> as)
{
    const auto bytes = ReadDocumentBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return DecodeDocument(*bytes, lfText, as);
}

bool SaveDocument(const std::string &path, const TDocumentText &document, TDocumentError *error)
{
    const auto bytes = EncodeDocument(document, error);
    if (!bytes)
        return false;

    const TAtomicWriteResult written = WriteFileAtomically(path, *bytes);
    if (!written)
        return Fail(error, TDocumentError::Write, written.Errno);
    if (error)
        *error = {};
    return true;
}
