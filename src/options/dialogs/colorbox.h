#pragma once

#include <QComboBox>

#include "inivalue.h"

// A colour as the settings files store it, chosen by name from the standard, extended and
// system colours, or a colour of the user's own from the colour dialog ("その他の色...").
// Whether "no colour" can be chosen, and how it reads, is the caller's. A value none of the
// entries names (a colour of the user's own read from a file) gets an entry of its own,
// written "$00BBGGRR", and is kept as it is; one such entry at a time.
class TColorBox : public QComboBox
{
    Q_OBJECT
public:
    enum class TNoColour {
        Refused,     // colours only
        Unspecified, // "<無指定>" first
        Named,       // no colour and the control's own colour by their names, clNone and clDefault
    };

    explicit TColorBox(TNoColour noColour, QWidget *parent = nullptr);

    // The colour chosen; while the entry that opens the colour dialog is shown, the one
    // before it.
    TColor Value() const;
    void SetValue(TColor value);

signals:
    // The user chose another colour, or SetValue changed it.
    void ValueChanged(TColor value);

private:
    int IndexOf(TColor value) const;
    int SetOwnEntry(TColor value);
    void Chosen(int index);

    int m_customIndex = -1; // the entry that opens the colour dialog
    int m_ownIndex = -1;    // the entry of a value no name stands for
    int m_last = 0;         // the entry shown before the dialog was opened
};
