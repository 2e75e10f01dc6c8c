#pragma once

#include <QDialog>

#include "usertools.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// One user tool: name and path (required), parameters and working folder, each path field
// with its picker and each field that takes macros with the macro menu, and the four
// options. OK only with a name and a path.
class TAddToolForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAddToolForm(QWidget *parent = nullptr);

    void SetTool(const TToolObject &tool);
    TToolObject Tool() const;

    QLineEdit *NameEdit() const { return m_name; }
    QLineEdit *PathEdit() const { return m_path; }
    QLineEdit *ParametersEdit() const { return m_parameters; }
    QLineEdit *FolderEdit() const { return m_folder; }
    QPushButton *OkButton() const { return m_ok; }

private:
    void UpdateOk();

    QLineEdit *m_name = nullptr;
    QLineEdit *m_path = nullptr;
    QLineEdit *m_parameters = nullptr;
    QLineEdit *m_folder = nullptr;
    QCheckBox *m_shell = nullptr;
    QCheckBox *m_redirect = nullptr;
    QCheckBox *m_hide = nullptr;
    QCheckBox *m_saveFirst = nullptr;
    QPushButton *m_ok = nullptr;
};
