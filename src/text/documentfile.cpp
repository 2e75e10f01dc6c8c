#include "documentfile.h"

#include <algorithm>
#include <cstring>

#include "atomicwrite.h"
#include "codepage.h"
#include "filebytes.h"
#include "utf8.h"

const char *DocumentEncodingName(TDocumentEncoding encoding)
{
    switch (encoding) {
    case TDocumentEncoding::Utf8Bom: return "UTF-8 BOM";
    case TDocumentEncoding::Utf8: return "UTF-8";
    case TDocumentEncoding::ShiftJis: break;
    }
    return "CP932";
}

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

// Everything of the document but its lines; returns the text with its line ends as found.
std::string DecodeText(std::string_view bytes, TDocumentText &document)
{
    std::string text;
    if (utf8::HasBom(bytes)) {
        // A mark says UTF-8 even when the rest is damaged.
        document.Encoding = TDocumentEncoding::Utf8Bom;
        const std::string_view rest = bytes.substr(utf8::Bom.size());
        const size_t invalid = utf8::FirstInvalid(rest);
        if (invalid == std::string_view::npos) {
            text.assign(rest);
        } else {
            text = utf8::Sanitize(rest);
            document.Issues.push_back({TRoundTripLoss::InvalidBytes, invalid + utf8::Bom.size()});
        }
    } else if (utf8::IsValid(bytes)) {
        document.Encoding = TDocumentEncoding::Utf8;
        text.assign(bytes);
    } else if (const size_t cut = utf8::TruncatedTail(bytes)) {
        // UTF-8 that lost the end of its last character, not Shift_JIS.
        document.Encoding = TDocumentEncoding::Utf8;
        text = utf8::Sanitize(bytes);
        document.Issues.push_back({TRoundTripLoss::InvalidBytes, bytes.size() - cut});
    } else {
        document.Encoding = TDocumentEncoding::ShiftJis;
        size_t invalid = 0;
        text = DecodeCodePage(bytes, "CP932", &invalid);
        if (invalid != std::string_view::npos) {
            document.Issues.push_back({TRoundTripLoss::InvalidBytes, invalid});
        } else {
            const auto back = EncodeCodePage(text, "CP932");
            if (!back || *back != bytes)
                document.Issues.push_back(
                    {TRoundTripLoss::TwoSpellings, back ? FirstDifference(bytes, *back) : 0});
        }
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

TDocumentText DecodeDocument(std::string_view bytes)
{
    TDocumentText document;
    document.Lines = SplitTextLines(DecodeText(bytes, document));
    return document;
}

TDocumentText DecodeDocument(std::string_view bytes, std::string &lfText)
{
    TDocumentText document;
    lfText = DecodeText(bytes, document);
    if (document.LineEnds.CrLf > 0 || document.LineEnds.Cr > 0)
        MakeLineEndsLf(lfText);
    return document;
}

std::optional<std::string> EncodeDocument(const TDocumentText &document, TDocumentError *error)
{
    std::string text = JoinTextLines(document.Lines, document.LineEnd);
    auto unencodable = [&](size_t line, size_t column) -> std::optional<std::string> {
        if (error) {
            *error = {};
            error->Kind = TDocumentError::Unencodable;
            error->Line = line;
            error->Column = column;
        }
        return std::nullopt;
    };
    if (document.Encoding != TDocumentEncoding::ShiftJis) {
        // Internal text is UTF-8; should a line hold stray bytes, they are not written.
        for (size_t i = 0; i < document.Lines.size(); ++i) {
            const size_t bad = utf8::FirstInvalid(document.Lines[i]);
            if (bad != std::string_view::npos)
                return unencodable(i, bad);
        }
        if (document.Encoding == TDocumentEncoding::Utf8Bom)
            text.insert(0, utf8::Bom);
        return text;
    }
    if (auto bytes = EncodeCodePage(text, "CP932"))
        return bytes;
    // Find the character that has no Shift_JIS form, to say where it is.
    for (size_t i = 0; i < document.Lines.size(); ++i) {
        const std::string &line = document.Lines[i];
        if (EncodeCodePage(line, "CP932"))
            continue;
        size_t pos = 0;
        while (pos < line.size()) {
            const size_t len = std::max<size_t>(1, utf8::SequenceLength(line, pos));
            if (!EncodeCodePage(std::string_view(line).substr(pos, len), "CP932"))
                return unencodable(i, pos);
            pos += len;
        }
        return unencodable(i, 0);
    }
    return unencodable(0, 0);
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

std::optional<TDocumentText> LoadDocument(const std::string &path, TDocumentError *error)
{
    const auto bytes = ReadDocumentBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return DecodeDocument(*bytes);
}

std::optional<TDocumentText> LoadDocument(const std::string &path, std::string &lfText, TDocumentError *error)
{
    const auto bytes = ReadDocumentBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return DecodeDocument(*bytes, lfText);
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
