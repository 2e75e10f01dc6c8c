#pragma once

#include <QPlainTextEdit>

// A memo that holds one line, wrapped to its width: Enter goes to the dialog (its default
// button) instead of breaking the line, and line breaks in pasted or dropped text are
// removed.
class TOneLineMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TOneLineMemo(QWidget *parent = nullptr);

    // The text without line breaks.
    QString Text() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
};
