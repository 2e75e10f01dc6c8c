#pragma once

#include <QDialog>

#include "customhelps.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// One external help: its name, its file (with a picker) and how it was meant to be
// called, three check boxes acting as one choice. OK only with a name and an existing file.
class TAddHelpForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAddHelpForm(QWidget *parent = nullptr);

    void SetHelp(const TCustomHelp &help);
    TCustomHelp Help() const;

    QLineEdit *NameEdit() const { return m_name; }
    QLineEdit *PathEdit() const { return m_path; }
    QCheckBox *KindBox(int kind) const { return m_kinds[kind]; }
    QPushButton *OkButton() const { return m_ok; }

private:
    void UpdateOk();

    QLineEdit *m_name = nullptr;
    QLineEdit *m_path = nullptr;
    QCheckBox *m_kinds[3] = {};
    QPushButton *m_ok = nullptr;
};
