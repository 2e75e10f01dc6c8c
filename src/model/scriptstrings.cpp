/*
 * Byte-level string helpers for script lines. A blank is only a space or a tab, and case folding
 * goes through SameIgnoringAsciiCase. The line classifiers skip leading blanks before they test
 * the first characters of the line.
 */
#include "scriptstrings.h"

#include "asciicase.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view SkipLeadingBlanks(std::string_view line)
{
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    return line.substr(i);
}

} // namespace

bool SameName(std::string_view a, std::string_view b)
{
    return SameIgnoringAsciiCase(a, b);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

std::string OneLine(std::string_view value)
{
    std::string line(value);
    // Fast path: a value without line breaks comes back unchanged.
    if (line.find_first_of("\r\n") == std::string::npos)
        return line;
    // Compacts in place: out never passes in, so writing line[out] never overwrites unread bytes.
    // "a\r\nb" gives "a b", because the CR is skipped and the LF becomes the blank.
    size_t out = 0;
    for (size_t in = 0; in < line.size(); ++in) {
        if (line[in] == '\r' && in + 1 < line.size() && line[in + 1] == '\n')
            ++in;
        line[out++] = line[in] == '\r' || line[in] == '\n' ? ' ' : line[in];
    }
    line.resize(out);
    return line;
}

std::string Unquote(std::string_view value)
{
    // The two quotes are removed independently: "\"abc" gives "abc", and a lone "\"" gives an
    // empty string.
    if (!value.empty() && value.front() == '"')
        value.remove_prefix(1);
    if (!value.empty() && value.back() == '"')
        value.remove_suffix(1);
    return std::string(value);
}

std::string_view TrimBlanksView(std::string_view value)
{
    size_t first = 0;
    size_t last = value.size();
    // An all-blank value gives an empty view; the result points into the caller's text, so it must
    // not outlive it.
    while (first < last && IsBlank(value[first]))
        ++first;
    while (last > first && IsBlank(value[last - 1]))
        --last;
    return value.substr(first, last - first);
}

std::string TrimBlanks(std::string_view value)
{
    return std::string(TrimBlanksView(value));
}

std::string RemoveBlanks(std::string_view value)
{
    std::string result;
    result.reserve(value.size());
    for (char c : value) {
        if (!IsBlank(c))
            result += c;
    }
    return result;
}

bool IsCommentLine(std::string_view line)
{
    const auto rest = SkipLeadingBlanks(line);
    return !rest.empty() && rest.front() == ';';
}

bool IsIfLine(std::string_view line)
{
    const auto rest = SkipLeadingBlanks(line);
    // A prefix match that is case-sensitive, unlike name comparison; "#ifdefX" also counts as an
    // opener.
    for (std::string_view opener : {"#ifdef", "#ifndef", "#ifexist", "#ifnexist"}) {
        if (rest.starts_with(opener))
            return true;
    }
    return false;
}

bool IsEndifLine(std::string_view line)
{
    return SkipLeadingBlanks(line).starts_with("#endif");
}
