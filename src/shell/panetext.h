#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "crlftext.h"
#include "findsearch.h"

class QsciScintilla;

// The text of a pane as the find and replace forms search it: its lines joined by CR LF,
// with the offsets of that text mapped to the pane's positions (UTF-8 bytes of its LF
// buffer) and back. Taken once per search; the pane must not change while it is used,
// except through ApplyText.
class TPaneText
{
public:
    explicit TPaneText(QsciScintilla &pane);

    const std::string &Text() const { return m_text.Text(); }
    // The pane's selection; a box selection with its rectangle in the pane's columns.
    TFindSelection Selection() const;

    long PanePosition(size_t offset) const;
    size_t Offset(long panePosition) const;
    // Selects start..end of the text (caret at the end) and scrolls it into view.
    void Select(size_t start, size_t end) const;
    // Replaces the selection of the pane with text (CR LF in it become the pane's line ends).
    void ReplaceSelection(std::string_view text) const;
    // Makes the pane hold newText (lines joined by CR LF) by one edit of the part that
    // differs, one step of the undo history; the caret goes to the end of that part.
    void ApplyText(std::string_view newText);

private:
    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    TTextPoint ColumnPoint(size_t offset) const;

    QsciScintilla &m_pane;
    TCrLfText m_text;
};

// CR LF pairs become LF (the panes' line end); everything else stays.
std::string ToPaneLineEnds(std::string_view text);
