/*
 * Builds the BDE wizard's dialog: a MiniReg check box, three tool fields each with a browse button
 * and a red mark, and three plain text fields. CheckPaths runs on every change of a tool field or
 * of the check box and shows the mark beside each tool whose file is not found. Input copies the
 * fields' current text into a TBDEWizardInput. Browse passes chosen files through pathForScript,
 * so the fields keep the form the script writes.
 */
#include "bdeform.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "browsedialogs.h"
#include "scriptpath.h"
#include "wizardlink.h"

TBDEForm::TBDEForm(std::function<QString(const QString &)> pathForScript, const QString &baseFolder, QWidget *parent)
    : QDialog(parent), m_pathForScript(std::move(pathForScript)), m_baseFolder(baseFolder)
{
    setWindowTitle(QStringLiteral("BDEウィザード"));
    auto *layout = new QVBoxLayout(this);
    auto *about = new QLabel(QStringLiteral("BDEのエリアスを作成し、BDEを登録するための行をスクリプトに書き込みます。"), this);
    about->setWordWrap(true);
    layout->addWidget(about);
    auto *tools = new QLabel(QStringLiteral("MiniReg、BdeInst.dll、AddAlias.exe は、あらかじめ Inno Setup の"
                                            "ナレッジベースから入手しておいてください。"),
                             this);
    tools->setWordWrap(true);
    layout->addWidget(tools);

    auto *group = new QGroupBox(QStringLiteral("設定項目"), this);
    auto *grid = new QGridLayout(group);
    m_miniRegCheck = new QCheckBox(QStringLiteral("REGSVR32ではなくMiniRegを用いる"), group);
    m_miniRegCheck->setObjectName(QStringLiteral("MiniRegCheck"));
    m_miniRegCheck->setChecked(true);
    grid->addWidget(m_miniRegCheck, 0, 0, 1, 4);

    // Row 0 holds the check box, so the fields start at row 1.
    int row = 1;
    // Only fields given a filter get a browse button and a mark; tool is the mark's index in
    // m_marks, 0 to 2, and the plain fields pass -1 with an empty filter, so that index is never
    // used.
    auto addField = [&](const QString &caption, const char *name, const QString &text, const QString &filter,
                        int tool) {
        auto *label = new QLabel(caption, group);
        auto *field = new QLineEdit(text, group);
        field->setObjectName(QString::fromLatin1(name));
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (!filter.isEmpty()) {
            auto *browse = new QPushButton(QStringLiteral("参照..."), group);
            browse->setObjectName(QString::fromLatin1(name) + QStringLiteral("Browse"));
            // Each button's lambda holds its own field and filter, so it browses for that field
            // only.
            connect(browse, &QPushButton::clicked, this, [this, field, filter] { Browse(field, filter); });
            grid->addWidget(browse, row, 2);
            auto *mark = new QLabel(group);
            mark->setStyleSheet(QStringLiteral("color: red;"));
            // The mark's width is kept, so that the fields do not move as it comes and goes.
            mark->setMinimumWidth(mark->fontMetrics().horizontalAdvance(QStringLiteral("見つかりません")));
            grid->addWidget(mark, row, 3);
            m_marks[tool] = mark;
            // Connected after the field was made with its first text, so no check runs while later
            // fields do not exist yet.
            connect(field, &QLineEdit::textChanged, this, &TBDEForm::CheckPaths);
        }
        ++row;
        return field;
    };
    const QString exe = QStringLiteral("実行ファイル(*.exe)");
    m_miniReg = addField(QStringLiteral("MiniRegのパス："), "MiniRegPath", QStringLiteral("MiniReg.exe"), exe, 0);
    m_bdeInst = addField(QStringLiteral("BDEINST.DLLのパス："), "BDEInstPath", QStringLiteral("BdeInst.dll"),
                         QStringLiteral("DLL(*.dll)"), 1);
    m_addAlias = addField(QStringLiteral("AddAlias.exeのパス："), "AddAliasPath", QStringLiteral("AddAlias.exe"), exe, 2);
    m_alias = addField(QStringLiteral("作成するエリアス名："), "AliasNamePath", {}, {}, -1);
    m_dataDir = addField(QStringLiteral("path to data directory："), "PathToDir", {}, {}, -1);
    m_driver = addField(QStringLiteral("BDE driver name："), "BDEName", {}, {}, -1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(group);
    // Unchecking disables the MiniReg field, and the second connection updates its mark, since
    // MiniReg is looked for only while it is used.
    connect(m_miniRegCheck, &QCheckBox::toggled, m_miniReg, &QWidget::setEnabled);
    connect(m_miniRegCheck, &QCheckBox::toggled, this, &TBDEForm::CheckPaths);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *output = new QPushButton(QStringLiteral("出力(&N)"), this);
    output->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    buttons->addWidget(output);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(output, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(560, sizeHint().height());
    // Sets the first marks; it must come after all three tool fields and marks exist, because
    // CheckPaths reads every one of them.
    CheckPaths();
}

// Texts go over as typed and untrimmed; only CheckPaths trims them to look up files.
TBDEWizardInput TBDEForm::Input() const
{
    TBDEWizardInput input;
    input.MiniReg = m_miniRegCheck->isChecked();
    input.MiniRegPath = m_miniReg->text().toStdString();
    input.BDEInstPath = m_bdeInst->text().toStdString();
    input.AddAliasPath = m_addAlias->text().toStdString();
    input.AliasName = m_alias->text().toStdString();
    input.DataDir = m_dataDir->text().toStdString();
    input.DriverName = m_driver->text().toStdString();
    return input;
}

// Each text is trimmed and turned into a native path; a relative one is joined to the script's
// folder when that folder is known, so BdeInst.dll is looked for there rather than in the working
// folder.
void TBDEForm::CheckPaths()
{
    const QLineEdit *fields[] = {m_miniReg, m_bdeInst, m_addAlias};
    for (int tool = 0; tool < 3; ++tool) {
        const QString text = fields[tool]->text().trimmed();
        QString native = QString::fromStdString(ScriptPathToNative(text.toStdString()));
        if (!native.isEmpty() && !QDir::isAbsolutePath(native) && !m_baseFolder.isEmpty())
            native = QDir(m_baseFolder).filePath(native);
        // The MiniReg field counts only while the check box is set; a tool that is unused or found
        // gets an empty mark.
        const bool used = tool != 0 || m_miniRegCheck->isChecked();
        const bool found = !native.isEmpty() && QFileInfo(native).isFile();
        m_marks[tool]->setText(used && !found ? QStringLiteral("見つかりません") : QString());
    }
}

void TBDEForm::Browse(QLineEdit *field, const QString &filter)
{
    // A cancelled dialog gives an empty string and leaves the field as it was.
    const QString chosen = BrowseForOpenFile(this, filter, BrowseStart(field->text(), m_baseFolder));
    if (!chosen.isEmpty())
        field->setText(m_pathForScript ? m_pathForScript(chosen) : chosen);
}
