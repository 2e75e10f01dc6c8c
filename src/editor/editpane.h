#pragma once

#include <Qsci/qsciscintilla.h>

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

signals:
    void OverwriteChanged(bool overwrite);
    void FocusEntered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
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
};
