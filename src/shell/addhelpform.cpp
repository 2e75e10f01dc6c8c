/*
 * Builds a dialog that edits one external help entry: a name, a file path with a picker, and one
 * of three call kinds. SetHelp fills the widgets from a TCustomHelp, and Help reads them back into
 * one. UpdateOk runs after every name or path edit, so OK stays enabled only while the name is
 * non-empty and the path names an existing regular file.
 */
#include "addhelpform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "filedialogs.h"

TAddHelpForm::TAddHelpForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ヘルプの追加"));

    auto *required = new QGroupBox(QStringLiteral("必須項目"), this);
    m_name = new QLineEdit(required);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    m_path = new QLineEdit(required);
    m_path->setObjectName(QStringLiteral("PathEdit"));
    auto *pick = new QToolButton(required);
    pick->setObjectName(QStringLiteral("PathPickButton"));
    pick->setText(QStringLiteral("..."));
    auto *requiredLayout = new QGridLayout(required);
    requiredLayout->addWidget(new QLabel(QStringLiteral("ヘルプの名前"), required), 0, 0);
    requiredLayout->addWidget(m_name, 0, 1, 1, 2);
    requiredLayout->addWidget(new QLabel(QStringLiteral("ヘルプのパス"), required), 1, 0);
    requiredLayout->addWidget(m_path, 1, 1);
    requiredLayout->addWidget(pick, 1, 2);

    auto *call = new QGroupBox(QStringLiteral("呼び出し方法"), this);
    auto *callLayout = new QVBoxLayout(call);
    // Check boxes that act as one choice: the group keeps exactly one checked.
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    const char *captions[] = {"WinHelpAPI(キーワード検索可能)", "HTMLHelpAPI(キーワード検索可能)", "ShellExecute(呼び出すだけ)"};
    for (int kind = 0; kind < 3; ++kind) {
        m_kinds[kind] = new QCheckBox(QString::fromUtf8(captions[kind]), call);
        // The button id is the index into m_kinds, and that index is the Kind value Help returns.
        group->addButton(m_kinds[kind], kind);
        callLayout->addWidget(m_kinds[kind]);
    }
    // Kind 0 is checked from the start, so a new dialog already holds the one choice the group
    // requires.
    m_kinds[0]->setChecked(true);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK(&O)"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(required);
    layout->addWidget(call);
    layout->addWidget(buttons);
    resize(460, sizeHint().height());

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_name, &QLineEdit::textChanged, this, &TAddHelpForm::UpdateOk);
    connect(m_path, &QLineEdit::textChanged, this, &TAddHelpForm::UpdateOk);
    connect(pick, &QToolButton::clicked, this, [this] {
        const QString path = AskOpenFileName(
            this, {QStringLiteral("対応ヘルプ(*.hlp;*.chm) (*.hlp *.chm)"), QStringLiteral("すべてのファイル(*.*) (*)")},
            m_path->text());
        // A cancelled picker returns an empty string, and the path already in the field is kept.
        if (!path.isEmpty())
            m_path->setText(path);
    });
    // Called once here, so OK starts disabled while both fields are empty.
    UpdateOk();
}

// QFileInfo::isFile is false for a folder or a missing path, so either one keeps OK disabled.
void TAddHelpForm::UpdateOk() { m_ok->setEnabled(!m_name->text().isEmpty() && QFileInfo(m_path->text()).isFile()); }

void TAddHelpForm::SetHelp(const TCustomHelp &help)
{
    m_name->setText(QString::fromStdString(help.Name));
    m_path->setText(QString::fromStdString(help.Path));
    // An out-of-range kind, such as -1 or 3, checks box 0 instead of indexing past the three
    // boxes.
    m_kinds[help.Kind >= 0 && help.Kind < 3 ? help.Kind : 0]->setChecked(true);
}

TCustomHelp TAddHelpForm::Help() const
{
    int kind = 0;
    // The last checked box wins. The exclusive group leaves one checked, and kind stays 0 if none
    // is.
    for (int k = 0; k < 3; ++k)
        if (m_kinds[k]->isChecked())
            kind = k;
    return {m_name->text().toStdString(), m_path->text().toStdString(), kind};
}
