#pragma once

#include <QDialog>

class QCheckBox;

// The choices of the sort commands: compare as text or as numbers, sort the selected lines
// or all lines. The two boxes of each group act as a pair (checking one unchecks the other).
class TSortForm : public QDialog
{
    Q_OBJECT
public:
    // Without a selection only "全部" can be chosen.
    explicit TSortForm(bool hasSelection, QWidget *parent = nullptr);

    bool Numeric() const;
    bool AllLines() const;

private:
    QCheckBox *m_strSort = nullptr;
    QCheckBox *m_numSort = nullptr;
    QCheckBox *m_selectSort = nullptr;
    QCheckBox *m_allSort = nullptr;
};
