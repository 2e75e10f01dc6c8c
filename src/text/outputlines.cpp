#include "outputlines.h"

#include "textdecode.h"

#include <algorithm>

namespace {

constexpr std::size_t LiveChars = 4096;

std::size_t CodePoints(std::string_view utf8Text)
{
    return static_cast<std::size_t>(std::count_if(utf8Text.begin(), utf8Text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

void TOutputLines::EndLine()
{
    std::string line = DecodeUtf8OrShiftJis(m_partial);
    m_lineChars.push_back(CodePoints(line) + 1);
    m_totalChars += m_lineChars.back();
    m_lines.push_back(std::move(line));
    m_partial.clear();
}

void TOutputLines::Append(std::string_view bytes)
{
    m_bytes += bytes.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        if (c == '\n' && i == start && m_pendingCr && m_partial.empty()) {
            // The LF of a CR LF whose CR ended the line already (perhaps in an earlier read).
            ++m_lineChars.back();
            ++m_totalChars;
            m_pendingCr = false;
            start = i + 1;
            continue;
        }
        m_partial.append(bytes.substr(start, i - start));
        EndLine();
        m_pendingCr = c == '\r';
        start = i + 1;
    }
    if (start < bytes.size()) {
        m_partial.append(bytes.substr(start));
        m_pendingCr = false;
    }
}

std::vector<std::string> TOutputLines::Lines() const
{
    std::vector<std::string> lines = m_lines;
    if (!m_partial.empty())
        lines.push_back(DecodeUtf8OrShiftJis(m_partial));
    return lines;
}

std::string TOutputLines::PendingLine() const
{
    return DecodeUtf8OrShiftJis(m_partial);
}

std::size_t TOutputLines::PendingChars() const
{
    // A line of this many bytes has at least LiveChars characters in either encoding (three
    // bytes at most per character of the lines we decode), so it is not decoded again.
    if (m_partial.size() >= 3 * LiveChars)
        return LiveChars;
    return CodePoints(DecodeUtf8OrShiftJis(m_partial));
}

std::vector<std::string> TOutputLines::LiveView() const
{
    // The line still being written (empty after a break) is never shown.
    const std::size_t pending = PendingChars();
    if (m_totalChars + pending <= LiveChars)
        return m_lines;
    if (pending >= LiveChars)
        return {};
    // The window of the last LiveChars characters starts inside (or at the start of) some
    // completed line; that first line is dropped as cut.
    std::size_t room = LiveChars - pending;
    std::size_t first = m_lines.size();
    while (first > 0 && m_lineChars[first - 1] < room) {
        room -= m_lineChars[first - 1];
        --first;
    }
    // Line first - 1 holds the window's start; it is the one dropped.
    return std::vector<std::string>(m_lines.begin() + static_cast<std::ptrdiff_t>(first), m_lines.end());
}

std::vector<std::string> TOutputLines::TakeCompletedLines()
{
    std::vector<std::string> lines(m_lines.begin() + static_cast<std::ptrdiff_t>(m_taken), m_lines.end());
    m_taken = m_lines.size();
    return lines;
}

void TOutputLines::Clear()
{
    *this = TOutputLines();
}
