/*
 * Gives TLineList default Text, InsertLines and SetText built only on Count, Get, Insert and
 * Delete, so every derived list has them. TStringLineList keeps the lines in a vector,
 * bounds-checks each index, and overrides Text and SetText to work on the vector directly.
 */
#include "linelist.h"

#include "textlines.h"

std::string TLineList::Text() const
{
    std::string text;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        text += Get(i);
        text += "\r\n";
    }
    return text;
}

void TLineList::InsertLines(int index, const std::vector<std::string> &lines)
{
    // An index outside 0..Count() inserts nothing.
    if (index < 0 || index > Count())
        return;
    // The index moves on after each insert, so the lines keep their given order.
    for (const std::string &line : lines)
        Insert(index++, line);
}

void TLineList::SetText(std::string_view text)
{
    // Deleting from the back keeps the indices still to be deleted valid.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
    int index = 0;
    for (auto line : SplitLineViews(text))
        Insert(index++, std::string(line));
}

TStringLineList::TStringLineList(std::string_view text) : m_lines(SplitLines(text)) {}

std::string TStringLineList::Get(int index) const
{
    // An out-of-range index reads as empty, and Put, Insert and Delete ignore one.
    if (index < 0 || index >= Count())
        return {};
    return m_lines[static_cast<size_t>(index)];
}

void TStringLineList::Put(int index, const std::string &line)
{
    if (index >= 0 && index < Count())
        m_lines[static_cast<size_t>(index)] = line;
}

void TStringLineList::Insert(int index, const std::string &line)
{
    if (index < 0 || index > Count())
        return;
    m_lines.insert(m_lines.begin() + index, line);
}

void TStringLineList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_lines.erase(m_lines.begin() + index);
}

std::string TStringLineList::Text() const
{
    // Each line plus 2 for CR LF is summed so the text is allocated once; the last line also gets
    // CR LF, and an empty list gives an empty string.
    size_t size = 0;
    for (const auto &line : m_lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto &line : m_lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TStringLineList::SetText(std::string_view text)
{
    m_lines = SplitLines(text);
}
