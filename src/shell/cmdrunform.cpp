/*
 * Builds the dialog that asks for the command line a built setup program is run with. It has an
 * editable drop-down that offers the setup switches, plus OK and Cancel. Whatever text the box
 * holds when CommandLine is read is the answer, whether it was typed or picked.
 */
#include "cmdrunform.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These are the drop-down entries, in this order. After picking an entry that ends in = or in
// empty quotes, the user types the value into the edited text.
const char *const SetupSwitches[] = {
    "/SP-",     "/SILENT", "/VERYSILENT",    "/SUPPRESSMSGBOXES", "/LOG",     "/LOG=\"\"",
    "/NOCANCEL", "/NORESTART", "/RESTARTEXITCODE=", "/LOADINF=\"\"", "/SAVEINF=\"\"", "/LANG=",
    "/DIR=\"\"", "/GROUP=\"\"", "/NOICONS",       "/COMPONENTS=\"\"", "/PASSWORD=",
};

} // namespace

TCMDRunForm::TCMDRunForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CMDRunForm"));
    setWindowTitle(QStringLiteral("コマンドライン付き実行"));

    auto *label = new QLabel(QStringLiteral("コマンドライン"), this);
    m_commandLine = new QComboBox(this);
    m_commandLine->setObjectName(QStringLiteral("CommandLine"));
    m_commandLine->setEditable(true);
    // A switch picked from the list is the text; nothing is added to the list by typing.
    m_commandLine->setInsertPolicy(QComboBox::NoInsert);
    for (const char *item : SetupSwitches)
        m_commandLine->addItem(QString::fromLatin1(item));
    // No entry is current and the edit text is cleared, so the box opens blank instead of showing
    // /SP-. OK with nothing typed gives an empty command line.
    m_commandLine->setCurrentIndex(-1);
    m_commandLine->setEditText(QString());
    m_commandLine->setMinimumWidth(320);
    label->setBuddy(m_commandLine);

    auto *ok = new QPushButton(QStringLiteral("OK(&O)"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_commandLine);
    layout->addStretch();
    layout->addLayout(buttons);
}

// For an editable box, currentText is the edited text, so typed text that is not in the list
// counts too.
QString TCMDRunForm::CommandLine() const { return m_commandLine->currentText(); }
