/*
 * Wraps one THotKeyEdit in a small modal dialog with the shared picker buttons, and reports what
 * it captured as portable text.
 */
#include "hotkeyform.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "hotkeyedit.h"
#include "pickerbuttons.h"

THotKeyForm::THotKeyForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ホットキー入力"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("ホットキーの直接入力"));
    auto *groupLayout = new QVBoxLayout(group);
    m_edit = new THotKeyEdit;
    m_edit->setObjectName(QStringLiteral("HotKeyEdit"));
    groupLayout->addWidget(m_edit);
    layout->addWidget(group);
    AddPickerButtons(*this, *layout);
    setMinimumWidth(280);
    // Focus starts in the field, so the first key pressed is captured.
    m_edit->setFocus();
}

QString THotKeyForm::Result() const
{
    return m_edit->keySequence().toString(QKeySequence::PortableText);
}

std::optional<QString> THotKeyForm::Pick(QWidget *parent)
{
    THotKeyForm dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // An accepted dialog with an empty field yields an empty string, not nullopt.
    return dialog.Result();
}
