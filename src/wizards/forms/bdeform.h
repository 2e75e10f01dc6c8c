#pragma once

#include <QDialog>

#include <functional>

#include "bdewizard.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The BDE wizard's dialog. The three tool paths are written as they stand; one whose file
// cannot be found is marked beside its field, without blocking the output.
class TBDEForm : public QDialog
{
    Q_OBJECT

public:
    // pathForScript turns a chosen native file into the form the script writes; baseFolder is
    // where relative paths of the fields are looked up (the script's folder).
    TBDEForm(std::function<QString(const QString &)> pathForScript, const QString &baseFolder, QWidget *parent = nullptr);

    TBDEWizardInput Input() const;
    // Marks each tool field whose file is not found (done on every change of a field).
    void CheckPaths();

    QCheckBox *MiniRegCheck() const { return m_miniRegCheck; }
    QLineEdit *MiniRegPath() const { return m_miniReg; }
    QLineEdit *BDEInstPath() const { return m_bdeInst; }
    QLineEdit *AddAliasPath() const { return m_addAlias; }
    QLineEdit *AliasNamePath() const { return m_alias; }
    QLineEdit *PathToDir() const { return m_dataDir; }
    QLineEdit *BDEName() const { return m_driver; }
    // The "見つかりません" mark beside a tool field (0 MiniReg, 1 BDE library, 2 AddAlias).
    QLabel *MissingMark(int tool) const { return m_marks[tool]; }

private:
    void Browse(QLineEdit *field, const QString &filter);

    std::function<QString(const QString &)> m_pathForScript;
    QString m_baseFolder;
    QCheckBox *m_miniRegCheck = nullptr;
    QLineEdit *m_miniReg = nullptr;
    QLineEdit *m_bdeInst = nullptr;
    QLineEdit *m_addAlias = nullptr;
    QLineEdit *m_alias = nullptr;
    QLineEdit *m_dataDir = nullptr;
    QLineEdit *m_driver = nullptr;
    QLabel *m_marks[3] = {};
};
