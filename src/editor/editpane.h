#pragma once

#include <Qsci/qsciscintilla.h>

class QLabel;
class QMenu;

// One text pane of a document window: the text control with what the document window
// needs beyond QScintilla's own: notice of insert/overwrite changes, caret shapes per
// mode, an optional caret move on right click, and a context menu from outside.
class TEditPane : public QsciScintilla
{
    Q_OBJECT

public:
    // Caret shapes as the settings code them: 0 vertical line, 1 horizontal line, 2 half
    // block, 3 block.
    enum TCaretShape { VerticalLine, HorizontalLine, HalfBlock, Block };

    explicit TEditPane(QWidget *parent = nullptr);

    bool Overwrite() const;
    // Sets the mode without announcing it.
    void SetOverwrite(bool overwrite);
    // Values outside 0..3 leave that mode's shape as it was.
    void SetCaretShapes(int insertShape, int overwriteShape);
    void SetCaretHidden(bool hidden);
    void SetRightClickMovesCaret(bool moves) { m_rightClickMovesCaret = moves; }
    // nullptr: QScintilla's own menu.
    void SetContextMenu(QMenu *menu) { m_contextMenu = menu; }

    // Line-number margin: shown or not, and sized to the line count or to four digits.
    void SetLineNumbers(bool shown, bool autoSize);

    // Off: every key press is an undo step of its own (the control joins runs of typing).
    void SetGroupUndo(bool group) { m_groupUndo = group; }
    // How far Page Up/Down move: half a page, a page less one line, or a whole page.
    void SetPageMove(bool halfPage, bool lessOneLine);
    // While the scroll bar is dragged, a hint shows the first line in view, beside the bar
    // or beside the mouse.
    void SetScrollHint(bool shown, bool followMouse, const QColor &background);

signals:
    void OverwriteChanged(bool overwrite);
    void FocusEntered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    bool MovePage(QKeyEvent *event);
    void ShowScrollHint();
    void ApplyCaretShape();
    void UpdateLineNumberWidth();

    int m_insertShape = VerticalLine;
    int m_overwriteShape = Block;
    bool m_caretHidden = false;
    bool m_rightClickMovesCaret = false;
    bool m_lineNumbers = true;
    bool m_lineNumbersAutoSize = false;
    int m_lineNumberDigits = 0;
    QMenu *m_contextMenu = nullptr;
    bool m_groupUndo = true;
    bool m_halfPage = false;
    bool m_pageLessOneLine = false;
    bool m_scrollHint = false;
    bool m_scrollHintFollowsMouse = false;
    QColor m_scrollHintBackground;
    QLabel *m_scrollHintLabel = nullptr;
};
