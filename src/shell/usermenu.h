#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QMenu;
class QWidget;
class TCommandKeyMap;

// The pictures of the user tool and external help entries.
QIcon UserToolIcon();
QIcon UserHelpIcon();

// One entry of a user submenu.
struct TUserMenuEntry
{
    QString Caption;
    QString Tip; // the status bar's hint
};

// Fills menu afresh with one entry per item (icon, caption, hint), each with the shortcut
// stored in [HotKey] under caption + hotKeySuffix ("(ユーザーツール)"), unless a command,
// an entry before it or taken holds that key already (Qt would make it dead for both). The
// entries are also added to window, so that their shortcuts work while the menu bar is
// hidden. run gets the entry's index.
void FillUserMenu(QMenu *menu, QWidget *window, const std::vector<TUserMenuEntry> &entries, const QIcon &icon,
                  const QString &hotKeySuffix, const TCommandKeyMap &hotKeys, QList<QKeySequence> taken,
                  const std::function<void(size_t)> &run);
