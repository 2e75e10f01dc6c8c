/*
 * A modal dialog with two fixed lists, a group and an access type. Pick runs it and returns
 * Result, which joins the two choices with '-'. Result reads the current entries, so it can also
 * be called on a dialog built directly.
 */
#include "aclform.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "pickerbuttons.h"

TACLForm::TACLForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ACLセレクタ"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("ACL項目エディタ"));
    auto *form = new QFormLayout(group);
    // Pick-only lists: each always holds one of its words.
    m_id = new QComboBox;
    m_id->setObjectName(QStringLiteral("IdList"));
    m_id->addItems({QStringLiteral("admins"), QStringLiteral("authusers"), QStringLiteral("everyone"),
                    QStringLiteral("powerusers"), QStringLiteral("system"), QStringLiteral("users")});
    m_access = new QComboBox;
    m_access->setObjectName(QStringLiteral("AccessList"));
    m_access->addItems({QStringLiteral("full"), QStringLiteral("modify"), QStringLiteral("readexec")});
    form->addRow(QStringLiteral("ID"), m_id);
    form->addRow(QStringLiteral("アクセスタイプ"), m_access);
    layout->addWidget(group);
    AddPickerButtons(*this, *layout);
    setMinimumWidth(280);
}

QString TACLForm::Result() const
{
    return m_id->currentText() + QLatin1Char('-') + m_access->currentText();
}

std::optional<QString> TACLForm::Pick(QWidget *parent)
{
    TACLForm dialog(parent);
    // Cancelling or closing the dialog gives no value rather than a text.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Result();
}
