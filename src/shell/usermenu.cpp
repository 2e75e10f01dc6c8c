/*
 * Supplies the icons of the user menus and refills such a menu from a list of entries. Each entry
 * gets its stored shortcut when no earlier holder has that key, and its trigger calls back with
 * the entry's index.
 */
#include "usermenu.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QStyle>

#include "commandicon.h"
#include "commandkeymap.h"

QIcon UserToolIcon() { return CommandIcon(QStringLiteral("system-run")); }

QIcon UserHelpIcon()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("help-contents"));
    // Falls back to the style's help button picture when the icon theme has no help-contents icon.
    return themed.isNull() ? QApplication::style()->standardIcon(QStyle::SP_DialogHelpButton) : themed;
}

void FillUserMenu(QMenu *menu, QWidget *window, const std::vector<TUserMenuEntry> &entries, const QIcon &icon,
                  const QString &hotKeySuffix, const TCommandKeyMap &hotKeys, QList<QKeySequence> taken,
                  const std::function<void(size_t)> &run)
{
    // The old entries are also on the window: clear() alone would keep them alive there.
    const QList<QAction *> old = menu->actions();
    menu->clear();
    qDeleteAll(old);
    for (size_t index = 0; index < entries.size(); ++index) {
        const TUserMenuEntry &entry = entries[index];
        // A name is shown as written, an "&" included.
        auto *action = new QAction(icon, QString(entry.Caption).replace(u'&', QStringLiteral("&&")), menu);
        action->setStatusTip(entry.Tip);
        // The lookup key is the unescaped caption plus the suffix. taken is a copy, so keys
        // claimed here do not reach the caller.
        if (const auto stored = hotKeys.Find((entry.Caption + hotKeySuffix).toStdString())) {
            const QKeySequence key = QKeySequence::fromString(QString::fromStdString(*stored), QKeySequence::PortableText);
            if (!key.isEmpty() && !taken.contains(key)) {
                action->setShortcut(key);
                taken.append(key);
            }
        }
        // index is captured by value, so each action runs its own entry after the loop has moved
        // on.
        QObject::connect(action, &QAction::triggered, menu, [run, index] { run(index); });
        menu->addAction(action);
        window->addAction(action);
    }
}
