#include "editpane.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

constexpr int LineNumberMargin = 0;

} // namespace

TEditPane::TEditPane(QWidget *parent) : QsciScintilla(parent)
{
    setUtf8(true);
    setEolMode(EolUnix);
    connect(this, &QsciScintilla::linesChanged, this, &TEditPane::UpdateLineNumberWidth);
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
    int digits = 4;
    if (m_lineNumbersAutoSize)
        digits = std::max(2, static_cast<int>(QString::number(lines()).size()));
    if (digits == m_lineNumberDigits)
        return;
    m_lineNumberDigits = digits;
    setMarginWidth(LineNumberMargin, QString(digits + 1, QLatin1Char('9')));
}

void TEditPane::keyPressEvent(QKeyEvent *event)
{
    const bool before = Overwrite();
    QsciScintilla::keyPressEvent(event);
    if (Overwrite() != before) {
        ApplyCaretShape();
        emit OverwriteChanged(Overwrite());
    }
}

void TEditPane::mousePressEvent(QMouseEvent *event)
{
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
    QsciScintilla::focusInEvent(event);
    emit FocusEntered();
}

void TEditPane::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_contextMenu) {
        QsciScintilla::contextMenuEvent(event);
        return;
    }
    m_contextMenu->exec(event->globalPos());
}
