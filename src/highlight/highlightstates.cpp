#include "highlightstates.h"

#include <algorithm>
#include <cassert>

void THighlightStates::Reset(int lineCount)
{
    m_after.assign(static_cast<size_t>(std::max(lineCount, 0)), Unknown);
    m_dirtyBegin = 0;
    m_changedEnd = Count();
    m_dirty = true;
}

void THighlightStates::Replace(int first, int removed, int inserted)
{
    assert(first >= 0 && removed >= 0 && inserted >= 0 && first + removed <= Count());
    // The state the first line after the edit was scanned with: the last inserted line
    // inherits it, so that the rescan can stop right after the edit when nothing changed.
    const int basis = first + removed > 0 ? m_after[static_cast<size_t>(first + removed - 1)]
                                          : THighlightState{}.ToInt();
    m_after.erase(m_after.begin() + first, m_after.begin() + first + removed);
    m_after.insert(m_after.begin() + first, static_cast<size_t>(inserted), Unknown);
    if (inserted > 0)
        m_after[static_cast<size_t>(first + inserted - 1)] = basis;

    if (m_dirty) {
        // Move the end of the earlier edits along with the lines it points at.
        if (m_changedEnd >= first + removed)
            m_changedEnd += inserted - removed;
        else if (m_changedEnd > first)
            m_changedEnd = first + inserted;
        m_changedEnd = std::max(m_changedEnd, first + inserted);
        m_dirtyBegin = std::min(m_dirtyBegin, first);
    } else {
        m_dirtyBegin = first;
        m_changedEnd = first + inserted;
        m_dirty = true;
    }
    m_changedEnd = std::min(m_changedEnd, Count());
}

std::pair<int, int> THighlightStates::Update(const TLineText &text)
{
    if (!m_dirty)
        return {0, 0};
    m_dirty = false;
    const int begin = m_dirtyBegin;
    THighlightState state = Before(begin);
    int line = begin;
    while (line < Count()) {
        state = m_highlighter.NextState(text(line), state);
        const int old = m_after[static_cast<size_t>(line)];
        m_after[static_cast<size_t>(line)] = state.ToInt();
        ++line;
        if (line >= m_changedEnd && old == state.ToInt())
            break;
    }
    return {begin, line};
}
