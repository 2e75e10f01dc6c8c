/*
 * Builds the button row that closes an item dialog and hands back the Help and OK buttons for the
 * caller to adjust.
 */
#include "dialogbuttons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

TDialogButtons AddDialogButtons(QDialog &dialog, QBoxLayout &layout,
                                const std::function<void(const QString &keyword)> &openHelp, const QString &keyword)
{
    TDialogButtons result;
    auto *buttons = new QHBoxLayout;
    result.Help = new QPushButton(QStringLiteral("ヘルプ(&H)"), &dialog);
    result.Help->setObjectName(QStringLiteral("HelpButton"));
    result.Help->setAutoDefault(false);
    // Without a help callback the button is disabled; the lambda's own check keeps a click from
    // calling an empty function.
    result.Help->setEnabled(static_cast<bool>(openHelp));
    QObject::connect(result.Help, &QPushButton::clicked, &dialog, [openHelp, keyword] {
        if (openHelp)
            openHelp(keyword);
    });
    result.Ok = new QPushButton(QStringLiteral("OK(&O)"), &dialog);
    result.Ok->setObjectName(QStringLiteral("OkButton"));
    // OK is the only default button, and Help and cancel have autoDefault off, so Return confirms
    // the dialog even while one of them has focus.
    result.Ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), &dialog);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    // accept() is virtual: the dialog's own OK handling runs.
    QObject::connect(result.Ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    buttons->addWidget(result.Help);
    buttons->addStretch(1);
    buttons->addWidget(result.Ok);
    buttons->addWidget(cancel);
    layout.addLayout(buttons);
    return result;
}
