#pragma once

#include <QDialog>

#include "linehighrules.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TColorBox;

// "行強調": one line-highlight rule, its pattern and its two colours. The caller fills it from
// a rule to edit it and reads the rule back after OK.
class TLinehighEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TLinehighEditForm(QWidget *parent = nullptr);

    void SetRule(const TLineHigiItem &rule);
    TLineHigiItem Rule() const;

private:
    void PatternChanged();

    QLineEdit *m_pattern = nullptr;
    QLabel *m_patternError = nullptr;
    TColorBox *m_fgColor = nullptr;
    TColorBox *m_bgColor = nullptr;
    QPushButton *m_ok = nullptr;
};
