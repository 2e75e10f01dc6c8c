#pragma once

#include <QDialog>

class QLineEdit;
class QsciScintilla;

// The dialog "移動": a line and a column to move the caret to, both preset to "0".
class TJumpForm : public QDialog
{
    Q_OBJECT
public:
    explicit TJumpForm(QWidget *parent = nullptr);

    // The fields as integers; -1 when a field does not read as one.
    int Line() const;
    int Column() const;

    // Moves the caret of pane to line and column, counted from 1 as the status bar shows
    // them (the column in characters, a tab to its next stop); -1 keeps that coordinate.
    // Both are clamped to the text, so line 0 is the first line and column 0 the first
    // column.
    static void MoveCaret(QsciScintilla &pane, int line, int column);

private:
    QLineEdit *m_gyou = nullptr;
    QLineEdit *m_retu = nullptr;
};
