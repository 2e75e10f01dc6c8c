/*
 * A QScintilla text control for one pane of a document window, configured for UTF-8 text and Unix
 * line ends. Settings such as caret shapes, line-number sizing, page-move distance, undo grouping
 * and the scroll hint are stored in members by the setters and applied inside the event overrides.
 * keyPressEvent is the hub: it handles Page Up/Down itself, otherwise brackets the base handler in
 * an undo action when grouping is off. Afterwards it compares the overwrite mode with the mode
 * before the key, so the caret shape and OverwriteChanged follow a toggle.
 */
#include "editpane.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Margin 0 serves as the line-number margin; every margin call in this file uses this index.
constexpr int LineNumberMargin = 0;

} // namespace

TEditPane::TEditPane(QWidget *parent) : QsciScintilla(parent)
{
    setUtf8(true);
    setEolMode(EolUnix);
    // The text has no annotations; shown (the control's default) with wrapping on, the control
    // lays out every inserted line at once to size them, seconds for a large edit.
    SendScintilla(SCI_ANNOTATIONSETVISIBLE, static_cast<unsigned long>(ANNOTATION_HIDDEN));
    // Each change in line count re-measures the margin, but UpdateLineNumberWidth returns early
    // unless the digit count changed.
    connect(this, &QsciScintilla::linesChanged, this, &TEditPane::UpdateLineNumberWidth);
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, &TEditPane::ShowScrollHint);
    // Releasing the slider only hides the hint label; it is kept and reused on the next drag.
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        if (m_scrollHintLabel)
            m_scrollHintLabel->hide();
    });
    // Applies the starting caret: insert mode with the default vertical line gives the line style.
    ApplyCaretShape();
}

bool TEditPane::Overwrite() const
{
    return overwriteMode();
}

void TEditPane::SetOverwrite(bool overwrite)
{
    setOverwriteMode(overwrite);
    ApplyCaretShape();
}

void TEditPane::SetCaretShapes(int insertShape, int overwriteShape)
{
    // A value outside 0..3 is skipped per mode: SetCaretShapes(5, 2) keeps the insert shape and
    // sets the overwrite shape to HalfBlock.
    if (insertShape >= VerticalLine && insertShape <= Block)
        m_insertShape = insertShape;
    if (overwriteShape >= VerticalLine && overwriteShape <= Block)
        m_overwriteShape = overwriteShape;
    ApplyCaretShape();
}

void TEditPane::SetCaretHidden(bool hidden)
{
    m_caretHidden = hidden;
    ApplyCaretShape();
}

// The control has a line caret (drawn as a bar under the character in overwrite mode) and
// a block caret; the half block becomes the block, and a horizontal line in insert mode a
// vertical one.
void TEditPane::ApplyCaretShape()
{
    long style = CARETSTYLE_LINE;
    if (m_caretHidden) {
        style = CARETSTYLE_INVISIBLE;
    } else {
        // The shape depends on the current mode, so this must run again after every mode change,
        // which SetOverwrite and keyPressEvent do.
        const int shape = Overwrite() ? m_overwriteShape : m_insertShape;
        if (shape == HalfBlock || shape == Block)
            style = CARETSTYLE_BLOCK;
    }
    SendScintilla(SCI_SETCARETSTYLE, static_cast<unsigned long>(style));
}

void TEditPane::SetLineNumbers(bool shown, bool autoSize)
{
    m_lineNumbers = shown;
    m_lineNumbersAutoSize = autoSize;
    // Clearing the cached digit count stops UpdateLineNumberWidth from skipping the width when the
    // count matches the previous setting.
    m_lineNumberDigits = 0;
    setMarginType(LineNumberMargin, NumberMargin);
    setMarginLineNumbers(LineNumberMargin, shown);
    UpdateLineNumberWidth();
}

void TEditPane::UpdateLineNumberWidth()
{
    if (!m_lineNumbers) {
        setMarginWidth(LineNumberMargin, 0);
        return;
    }
    // Without auto-size the margin fits four digits; with it, the digits of the line count, at
    // least two. For 1234 lines that is 4 digits, so the width of "99999"; for 7 lines it is 2, so
    // "999". The extra digit gives padding.
    int digits = 4;
    if (m_lineNumbersAutoSize)
        digits = std::max(2, static_cast<int>(QString::number(lines()).size()));
    // Skipping an unchanged count keeps the margin from being reset on every added or removed
    // line.
    if (digits == m_lineNumberDigits)
        return;
    m_lineNumberDigits = digits;
    setMarginWidth(LineNumberMargin, QString(digits + 1, QLatin1Char('9')));
}

void TEditPane::SetPageMove(bool halfPage, bool lessOneLine)
{
    m_halfPage = halfPage;
    m_pageLessOneLine = lessOneLine;
}

void TEditPane::SetScrollHint(bool shown, bool followMouse, const QColor &background)
{
    m_scrollHint = shown;
    m_scrollHintFollowsMouse = followMouse;
    m_scrollHintBackground = background;
}

void TEditPane::ShowScrollHint()
{
    if (!m_scrollHint)
        return;
    // The label is created once, on the first drag with hints on; the ToolTip flag makes it a
    // floating window, and the pane owns it as its parent.
    if (!m_scrollHintLabel) {
        m_scrollHintLabel = new QLabel(this, Qt::ToolTip);
        m_scrollHintLabel->setObjectName(QStringLiteral("ScrollHint"));
        m_scrollHintLabel->setMargin(3);
        m_scrollHintLabel->setAutoFillBackground(true);
    }
    // The palette is set on every move so that a changed background takes effect; an invalid
    // colour leaves the label's window colour as it is.
    QPalette palette = m_scrollHintLabel->palette();
    if (m_scrollHintBackground.isValid())
        palette.setColor(QPalette::Window, m_scrollHintBackground);
    palette.setColor(QPalette::WindowText, QPalette().color(QPalette::ToolTipText));
    m_scrollHintLabel->setPalette(palette);
    // The slider position counts display lines, which can differ from document lines, so it is
    // converted before adding one for a 1-based number.
    const long topLine = SendScintilla(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(verticalScrollBar()->sliderPosition()));
    m_scrollHintLabel->setText(QStringLiteral("%1 行").arg(topLine + 1));
    m_scrollHintLabel->adjustSize();
    const QPoint mouse = QCursor::pos();
    QPoint at;
    if (m_scrollHintFollowsMouse) {
        // Following the mouse puts the hint 12 pixels right of and below the pointer.
        at = mouse + QPoint(12, 12);
    } else {
        const QPoint barLeft = verticalScrollBar()->mapToGlobal(QPoint(0, 0));
        // Otherwise the hint's right edge sits 4 pixels left of the scroll bar, centred vertically
        // on the pointer.
        at = QPoint(barLeft.x() - m_scrollHintLabel->width() - 4, mouse.y() - m_scrollHintLabel->height() / 2);
    }
    m_scrollHintLabel->move(at);
    m_scrollHintLabel->show();
}

// The control moves a page less one line; the options ask for half a page or a whole one.
bool TEditPane::MovePage(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad flag is removed so the number-pad Page keys count too; Ctrl or Alt combinations
    // fall through to the control.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((key != Qt::Key_PageDown && key != Qt::Key_PageUp) ||
        (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier))
        return false;
    const int onScreen = std::max(1, static_cast<int>(SendScintilla(SCI_LINESONSCREEN)));
    // Half a page wins over less-one-line. With 30 lines on screen: half gives 15, less one gives
    // 29, whole gives 30; the max keeps at least one line.
    const int lines = m_halfPage ? std::max(1, onScreen / 2) : m_pageLessOneLine ? std::max(1, onScreen - 1) : onScreen;
    const bool down = key == Qt::Key_PageDown;
    const bool extend = modifiers == Qt::ShiftModifier;
    // The caret moves line by line (keeping its column) and the view by as many lines, so
    // that the caret keeps its place on the screen.
    const long top = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const unsigned int step = down ? (extend ? SCI_LINEDOWNEXTEND : SCI_LINEDOWN) : (extend ? SCI_LINEUPEXTEND : SCI_LINEUP);
    for (int i = 0; i < lines; ++i)
        SendScintilla(step);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(0L, top + (down ? lines : -lines))));
    return true;
}

void TEditPane::keyPressEvent(QKeyEvent *event)
{
    // A handled page move returns here, so it bypasses both undo bracketing and the overwrite
    // check.
    if (MovePage(event)) {
        event->accept();
        return;
    }
    // The mode before the key lets a toggle (such as the Insert key) be noticed after the base
    // handler.
    const bool before = Overwrite();
    // Bracketing each press in its own undo action keeps the control from merging consecutive
    // keystrokes into one step.
    if (!m_groupUndo)
        beginUndoAction();
    QsciScintilla::keyPressEvent(event);
    if (!m_groupUndo)
        endUndoAction();
    // Only a real change emits; SetOverwrite changes the mode without emitting.
    if (Overwrite() != before) {
        ApplyCaretShape();
        emit OverwriteChanged(Overwrite());
    }
}

void TEditPane::inputMethodEvent(QInputMethodEvent *event)
{
    // Committed input-method text follows the same undo rule as key presses.
    if (!m_groupUndo)
        beginUndoAction();
    QsciScintilla::inputMethodEvent(event);
    if (!m_groupUndo)
        endUndoAction();
}

void TEditPane::mousePressEvent(QMouseEvent *event)
{
    // The caret moves before the base handler runs, so a context menu opened by this click acts at
    // the clicked position.
    if (event->button() == Qt::RightButton && m_rightClickMovesCaret) {
        const QPoint point = event->position().toPoint();
        const long position = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(point.x()),
                                            static_cast<long>(point.y()));
        const long selectionStart = SendScintilla(SCI_GETSELECTIONSTART);
        const long selectionEnd = SendScintilla(SCI_GETSELECTIONEND);
        // A click into the selection keeps it, so that the menu can act on it.
        if (position < selectionStart || position > selectionEnd || selectionStart == selectionEnd)
            SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(position));
    }
    QsciScintilla::mousePressEvent(event);
}

void TEditPane::focusInEvent(QFocusEvent *event)
{
    // The base handler runs first, so the pane already has focus when FocusEntered listeners run.
    QsciScintilla::focusInEvent(event);
    emit FocusEntered();
}

void TEditPane::contextMenuEvent(QContextMenuEvent *event)
{
    // Without a menu of its own, the pane shows QScintilla's menu. The given menu is not owned
    // here, and exec blocks until the menu closes.
    if (!m_contextMenu) {
        QsciScintilla::contextMenuEvent(event);
        return;
    }
    m_contextMenu->exec(event->globalPos());
}
