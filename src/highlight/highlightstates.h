#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "scripthighlighter.h"

// The end state of every line of a document, kept up to date while it is edited. After an
// edit only the changed lines are rescanned, and the lines after them only until a line
// ends in the same state as before: from there on nothing changed.
class THighlightStates
{
public:
    // Line text by index; the view must stay valid until the next call.
    using TLineText = std::function<std::string_view(int)>;

    // Forgets every state: the next Update scans all lineCount lines.
    void Reset(int lineCount);
    // Lines first .. first+removed-1 were replaced by inserted new lines.
    void Replace(int first, int removed, int inserted);
    // Rescans what the edits since the last Update require and returns the lines rescanned
    // as [begin, end): those whose tokens may have changed.
    std::pair<int, int> Update(const TLineText &text);

    int Count() const { return static_cast<int>(m_after.size()); }
    // State after line (valid once Update has run since the last edit).
    THighlightState After(int line) const { return THighlightState::FromInt(m_after[static_cast<size_t>(line)]); }
    // State before line: after the previous line, the initial state for line 0.
    THighlightState Before(int line) const { return line <= 0 ? THighlightState{} : After(line - 1); }

    TScriptHighlighter &Highlighter() { return m_highlighter; }

private:
    static constexpr int Unknown = -1;

    std::vector<int> m_after;
    int m_dirtyBegin = 0;   // first line to rescan
    int m_changedEnd = 0;   // rescanning goes at least up to this line (exclusive)
    bool m_dirty = false;
    TScriptHighlighter m_highlighter;
};
