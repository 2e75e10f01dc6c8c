#pragma once

#include <QComboBox>

#include "inivalue.h"

// A colour as the settings files store it, chosen from the named colours (system colours
// too), "<無指定>" where no colour is allowed, or a colour of the user's own from the colour
// dialog. A value that none of these names (set from a file) is listed as it is and kept.
class TColorBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TColorBox(bool allowNone, QWidget *parent = nullptr);

    TColor Value() const;
    void SetValue(TColor value);

signals:
    void ValueChanged(TColor value);

private:
    int IndexOf(TColor value) const;
    int AddEntry(const QString &text, TColor value, int at = -1);
    void Chosen(int index);

    int m_customIndex = -1; // the entry that opens the colour dialog
    int m_last = -1;        // the entry shown before the dialog was opened
};
