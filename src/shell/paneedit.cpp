/*
 * Thin helpers that send one or a few Scintilla messages to a pane and convert the results between
 * long positions and int lines. PaneBuffer is a view into the control's own storage, and
 * PaneSelectedText slices it. Edits made through ReplacePaneRange or ApplyLineStartEdits can
 * therefore leave an earlier view pointing at stale bytes.
 */
#include "paneedit.h"

#include "lineprefix.h"

#include <Qsci/qsciscintilla.h>

namespace {

// The defaults let messages without arguments be sent as Send(pane, message).
long Send(QsciScintilla &pane, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return pane.SendScintilla(message, wParam, lParam);
}

} // namespace

TPaneLineRange SelectedLineRange(QsciScintilla &pane)
{
    // The selection start is never after its end, so First is never greater than Last.
    const long start = Send(pane, QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = Send(pane, QsciScintillaBase::SCI_GETSELECTIONEND);
    return {static_cast<int>(Send(pane, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start))),
            static_cast<int>(Send(pane, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end)))};
}

long LineStartPosition(QsciScintilla &pane, int line)
{
    return Send(pane, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

long LineEndPosition(QsciScintilla &pane, int line)
{
    return Send(pane, QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
}

std::string_view PaneBuffer(QsciScintilla &pane)
{
    const long length = Send(pane, QsciScintillaBase::SCI_GETLENGTH);
    const auto *text = reinterpret_cast<const char *>(Send(pane, QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    // A null character pointer yields an empty view instead of a view over nothing.
    return text ? std::string_view(text, static_cast<size_t>(length)) : std::string_view();
}

std::string PaneSelectedText(QsciScintilla &pane)
{
    const long start = Send(pane, QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = Send(pane, QsciScintillaBase::SCI_GETSELECTIONEND);
    // The slice is end minus start bytes from start; for example, start 4 and end 9 copy 5 bytes.
    return std::string(PaneBuffer(pane).substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

void ReplacePaneRange(QsciScintilla &pane, long start, long end, std::string_view text)
{
    // The edit goes through the target range, not the selection, so the user's selection is not
    // what gets replaced.
    Send(pane, QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    Send(pane, QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(end));
    // The control wants a pointer even for no text.
    pane.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(text.size()),
                       text.empty() ? "" : text.data());
}

void ApplyLineStartEdits(QsciScintilla &pane, const std::vector<TLineStartEdit> &edits)
{
    // Only the starts of lines change, so every other line keeps its bytes and its marks.
    for (const TLineStartEdit &edit : edits) {
        // The position is looked up in the current buffer, so each edit lands correctly after the
        // earlier ones have shifted the text; a line past the end gives a negative position and is
        // skipped.
        const long start = LineStartPosition(pane, edit.Line);
        if (start < 0)
            continue;
        // For example, Remove 2 with Insert "//" swaps the first two bytes of the line for "//".
        ReplacePaneRange(pane, start, start + edit.Remove, edit.Insert);
    }
}

void SelectPaneRange(QsciScintilla &pane, long start, long end)
{
    // SETSEL puts the anchor at start and the caret at end; SCROLLCARET then brings the caret into
    // view.
    Send(pane, QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start), end);
    Send(pane, QsciScintillaBase::SCI_SCROLLCARET);
}
