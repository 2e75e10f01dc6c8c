/*
 * Reads and writes the tab-separated list files. ReadListFileLines decodes a file and splits it
 * into non-empty lines, and SplitTabFields and JoinTabFields convert between one line and its
 * fields. ParseListBool and ListBoolText store the flags, and WriteListFileLines hands the ended
 * lines to WriteFileAtomically.
 */
#include "tabfieldlist.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "asciicase.h"
#include "textdecode.h"

std::vector<std::string> SplitTabFields(std::string_view line)
{
    std::vector<std::string> fields;
    // The loop stops on an empty rest, so "a\tb\t" gives {"a", "b"} and an empty line gives no
    // fields at all.
    while (!line.empty()) {
        const size_t tab = line.find('\t');
        fields.emplace_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            break;
        line.remove_prefix(tab + 1);
    }
    return fields;
}

std::string JoinTabFields(const std::vector<std::string> &fields)
{
    std::string line;
    for (const std::string &field : fields) {
        for (char c : field)
            line += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
        line += '\t';
    }
    return line;
}

bool ParseListBool(std::string_view text)
{
    if (SameIgnoringAsciiCase(text, "True"))
        return true;
    long long value = 0;
    // from_chars must consume the whole text: "-1" and "5" are true, "1x" stops at "x" and is
    // false, and "+1" is false because from_chars takes no plus sign.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value != 0;
}

const char *ListBoolText(bool value) { return value ? "-1" : "0"; }

std::vector<std::string> ReadListFileLines(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string text = DecodeUtf8OrShiftJis(bytes);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        // A CR directly followed by LF is stepped over as one line end, and any other CR or LF as
        // one. In "a\n\nb" the empty piece between the two LFs is dropped by the length check
        // above.
        start = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

TAtomicWriteResult WriteListFileLines(const std::string &path, const std::vector<std::string> &lines)
{
    std::string bytes;
    for (const std::string &line : lines) {
        bytes += line;
        bytes += '\n';
    }
    return WriteFileAtomically(path, bytes);
}
