#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "runtimewizard.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

// The VB and VC runtime wizards' dialog: the folder of downloaded runtime files, the table's
// files marked found or missing, and "出力(&N)" enabled while the folder holds any of them.
class TRuntimeWizardForm : public QDialog
{
    Q_OBJECT

public:
    // baseFolder: where a relative folder field is taken from (the script's folder).
    TRuntimeWizardForm(TRuntimeKind kind, const QString &baseFolder, QWidget *parent = nullptr);

    TRuntimeKind Kind() const { return m_kind; }
    // The folder field as a native path.
    std::string Folder() const;
    // Looks at the folder again (done on every change of the field and while the dialog is idle).
    void Refresh();

    QLineEdit *DirLabel() const { return m_dir; }
    QListWidget *FileList() const { return m_files; }
    QPushButton *OutputButton() const { return m_output; }
    QLabel *MissingNote() const { return m_missing; }

private:
    void Browse();

    TRuntimeKind m_kind;
    QString m_baseFolder;
    QLineEdit *m_dir = nullptr;
    QListWidget *m_files = nullptr;
    QLabel *m_missing = nullptr;
    QPushButton *m_output = nullptr;
    QTimer *m_idle = nullptr;
    std::vector<TRuntimeFileFound> m_shown;
};

class TVBForm final : public TRuntimeWizardForm
{
    Q_OBJECT
public:
    explicit TVBForm(const QString &baseFolder, QWidget *parent = nullptr)
        : TRuntimeWizardForm(TRuntimeKind::VB, baseFolder, parent)
    {
    }
};

class TVCForm final : public TRuntimeWizardForm
{
    Q_OBJECT
public:
    explicit TVCForm(const QString &baseFolder, QWidget *parent = nullptr)
        : TRuntimeWizardForm(TRuntimeKind::VC, baseFolder, parent)
    {
    }
};
