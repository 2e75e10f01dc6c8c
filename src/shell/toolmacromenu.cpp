/*
 * Builds a popup with one action per tool macro; each action inserts that macro's text into a line
 * edit.
 */
#include "toolmacromenu.h"

#include <QLineEdit>
#include <QMenu>

#include "toolmacros.h"

QMenu *CreateToolMacroMenu(QLineEdit *field, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("MacroMenu"));
    for (const TToolMacro &macro : ToolMacros()) {
        const QString text = QString::fromUtf8(macro.Macro);
        QAction *action = menu->addAction(text + QStringLiteral(" - ") + QString::fromUtf8(macro.Description));
        // The line edit is the connection's context, so the slot goes away when the line edit is
        // destroyed.
        QObject::connect(action, &QAction::triggered, field, [field, text] {
            field->insert(text);
            field->setFocus();
        });
    }
    return menu;
}
