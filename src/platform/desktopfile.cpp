/*
 * Parses a key file into one record per line, each keeping its raw text, the group it falls under
 * and, for entries, the trimmed key and value. Text() joins the raw texts back, so untouched lines
 * return unchanged apart from a dropped CR and a newline always added after the last line.
 * SetValue and RemoveKey edit only the records they match, and the two list helpers split and join
 * the semicolon lists these files hold.
 */
#include "desktopfile.h"

#include <algorithm>

namespace {

// Spaces and tabs go from the front, and a CR also goes from the back, so a line ending in CRLF
// trims like one ending in LF.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string EntryLine(std::string_view key, std::string_view value)
{
    std::string line(key);
    line += '=';
    line += value;
    return line;
}

} // namespace

TDesktopFile::TDesktopFile(std::string_view text)
{
    SetText(text);
}

void TDesktopFile::SetText(std::string_view text)
{
    m_lines.clear();
    std::string group;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // On a last line without a newline, npos empties the text and ends the loop; a text ending
        // in "\n" adds no empty final line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);

        TLine line{std::string(raw), {}, {}, {}};
        const std::string_view trimmed = Trim(raw);
        // A header belongs to its own group, because group is set before line.Group is assigned
        // below, so HasGroup finds a group that has only its header.
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            group = std::string(trimmed.substr(1, trimmed.size() - 2));
        } else if (!trimmed.empty() && trimmed.front() != '#') {
            // A line without "=" keeps an empty key, so FindEntry and RemoveKey never match it.
            if (const size_t equals = trimmed.find('='); equals != std::string_view::npos) {
                line.Key = std::string(Trim(trimmed.substr(0, equals)));
                line.Value = std::string(Trim(trimmed.substr(equals + 1)));
            }
        }
        line.Group = group;
        m_lines.push_back(std::move(line));
    }
}

std::string TDesktopFile::Text() const
{
    std::string text;
    for (const TLine &line : m_lines) {
        text += line.Text;
        text += '\n';
    }
    return text;
}

bool TDesktopFile::HasGroup(std::string_view group) const
{
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const TLine &line) { return line.Group == group; });
}

size_t TDesktopFile::FindEntry(std::string_view group, std::string_view key) const
{
    const auto found = std::find_if(m_lines.begin(), m_lines.end(), [&](const TLine &line) {
        // Lines without a key are skipped even when an empty key is asked for, so only real
        // entries match.
        return !line.Key.empty() && line.Group == group && line.Key == key;
    });
    return static_cast<size_t>(found - m_lines.begin());
}

std::optional<std::string> TDesktopFile::Value(std::string_view group, std::string_view key) const
{
    const size_t found = FindEntry(group, key);
    if (found == m_lines.size())
        return std::nullopt;
    return m_lines[found].Value;
}

void TDesktopFile::SetValue(std::string_view group, std::string_view key, std::string_view value)
{
    // The replaced line is rewritten as "key=value" with no spaces, so spacing around "=" changes
    // only on that line.
    if (const size_t found = FindEntry(group, key); found != m_lines.size()) {
        m_lines[found].Text = EntryLine(key, value);
        m_lines[found].Value = std::string(value);
        return;
    }
    TLine entry{EntryLine(key, value), std::string(group), std::string(key), std::string(value)};
    // After the group's last entry, so that blank lines and comments leading into the next
    // group stay where they are.
    auto last = m_lines.end();
    bool headerSeen = false;
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
        if (it->Group != group)
            continue;
        // The header is the group's first line, so last starts there, and after it only entries
        // move it. For "[A]", "x=1", "", "#c", "[B]", the new entry goes after "x=1", leaving the
        // blank line and comment before "[B]". A group with only a header gets the entry right
        // after it.
        if (!headerSeen || !it->Key.empty())
            last = it;
        headerSeen = true;
    }
    if (last != m_lines.end()) {
        m_lines.insert(last + 1, std::move(entry));
        return;
    }
    // A missing group goes at the end after a blank line unless the file already ends in one; that
    // blank line takes the previous line's group, so it is not part of the new group.
    if (!m_lines.empty() && !Trim(m_lines.back().Text).empty())
        m_lines.push_back({{}, m_lines.back().Group, {}, {}});
    m_lines.push_back({"[" + std::string(group) + "]", std::string(group), {}, {}});
    m_lines.push_back(std::move(entry));
}

void TDesktopFile::RemoveKey(std::string_view group, std::string_view key)
{
    // Every entry of key in the group goes, not only the first one that Value reads.
    std::erase_if(m_lines, [&](const TLine &line) {
        return !line.Key.empty() && line.Group == group && line.Key == key;
    });
}

std::vector<std::string> SplitDesktopList(std::string_view value)
{
    std::vector<std::string> entries;
    while (!value.empty()) {
        const size_t end = value.find(';');
        // Each piece is trimmed and empty ones dropped: "a; ;b" gives "a" and "b".
        const std::string_view entry = Trim(value.substr(0, end));
        if (!entry.empty())
            entries.emplace_back(entry);
        value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
    }
    return entries;
}

std::string JoinDesktopList(const std::vector<std::string> &entries)
{
    std::string value;
    for (const std::string &entry : entries) {
        value += entry;
        value += ';';
    }
    return value;
}
