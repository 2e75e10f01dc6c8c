#pragma once

#include <QStatusBar>

#include <optional>

#include "documentfile.h"

class QLabel;
class QMenu;
class QToolButton;

// The main window's status bar: the hint of the control under the mouse, the gesture in
// progress, the caret position and the insert mode, and the encoding and line end the
// active document is saved in (each with a menu that changes them for the next save; the
// encoding's menu also reads the file again in another encoding).
class TMainStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit TMainStatusBar(QWidget *parent = nullptr);

    void SetHint(const QString &text);
    void SetGesture(const QString &text);
    void SetCaret(const QString &text);
    void SetInsertMode(const QString &text);
    // Nothing: no document, the two buttons are hidden.
    void SetDocumentFormat(std::optional<TDocumentEncoding> encoding, TLineEnd lineEnd);
    // Whether the document has a file to read again.
    void SetReopenEnabled(bool enabled);

    QLabel *HintPanel() const { return m_hint; }
    QLabel *CaretPanel() const { return m_caret; }
    QLabel *ModePanel() const { return m_mode; }
    QToolButton *EncodingButton() const { return m_encoding; }
    QToolButton *LineEndButton() const { return m_lineEnd; }
    QMenu *ReopenMenu() const { return m_reopenMenu; }

    // The menu shown on a right click (the View menu).
    void SetContextMenu(QMenu *menu) { m_contextMenu = menu; }

signals:
    void EncodingChosen(TDocumentEncoding encoding);
    void ReopenEncodingChosen(TDocumentEncoding encoding);
    void LineEndChosen(TLineEnd lineEnd);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QLabel *m_hint = nullptr;
    QLabel *m_gesture = nullptr;
    QLabel *m_caret = nullptr;
    QLabel *m_mode = nullptr;
    QToolButton *m_encoding = nullptr;
    QToolButton *m_lineEnd = nullptr;
    QMenu *m_reopenMenu = nullptr;
    QMenu *m_contextMenu = nullptr;
};
