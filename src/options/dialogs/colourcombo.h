#pragma once

#include <QComboBox>

#include "inivalue.h"

// A drop-down of the colours a settings file can hold: the basic, extra and system colours
// by name, none, default, and a custom colour picked in the colour dialog. A value that is
// not in the list (a custom colour read from a file) is shown as an entry of its own.
class TColourCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit TColourCombo(QWidget *parent = nullptr);

    void SetColour(TColor colour);
    TColor Colour() const;

private:
    void OnActivated(int index);
    int IndexOfColour(TColor colour) const;
    int AddCustomEntry(TColor colour);

    int m_customIndex = -1; // the entry "カスタム..." that opens the colour dialog
    int m_lastIndex = 0;    // the entry chosen before the custom entry was picked
};
