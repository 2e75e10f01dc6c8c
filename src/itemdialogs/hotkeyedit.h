#pragma once

#include <QKeySequenceEdit>

// A capture field for one hot key: a single chord that holds Ctrl or Alt. A key without a
// modifier, with Shift alone, or with the Super (Windows) key is refused and leaves the
// field as it was; Backspace or Delete alone empties it. Escape and Return alone reach the
// dialog, and Tab alone moves on.
class THotKeyEdit : public QKeySequenceEdit
{
    Q_OBJECT
public:
    explicit THotKeyEdit(QWidget *parent = nullptr);

    // Whether a chord may serve as a hot key.
    static bool Acceptable(QKeyCombination chord);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};
