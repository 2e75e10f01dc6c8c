#pragma once

#include <string>
#include <string_view>
#include <vector>

class QsciScintilla;
struct TLineStartEdit;

// Byte-level work on a text pane for the editing commands: positions are offsets into the
// pane's UTF-8 buffer, lines are the pane's own (0-based).

// The lines of the selection: from the line of its start to the line of its end, also when
// it ends in the first column of that line; the caret line without a selection.
struct TPaneLineRange
{
    int First = 0;
    int Last = 0;
};
TPaneLineRange SelectedLineRange(QsciScintilla &pane);

long LineStartPosition(QsciScintilla &pane, int line);
long LineEndPosition(QsciScintilla &pane, int line); // before the line end
// The whole buffer; valid until the next edit.
std::string_view PaneBuffer(QsciScintilla &pane);
std::string PaneSelectedText(QsciScintilla &pane);

// Replaces start..end by text (one edit; the caller groups edits into one undo step).
void ReplacePaneRange(QsciScintilla &pane, long start, long end, std::string_view text);
// Applies the edits at their lines' starts.
void ApplyLineStartEdits(QsciScintilla &pane, const std::vector<TLineStartEdit> &edits);
// Selects start..end with the caret at end and scrolls it into view.
void SelectPaneRange(QsciScintilla &pane, long start, long end);
