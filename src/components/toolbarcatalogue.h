#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class TZQCustomTBXItem;

// Finds a command's action by its name ("aaSave"); none for a name never registered.
using TCommandLookup = std::function<QAction *(const QString &name)>;

// Calls visit for each command of the menus in menu order: the entries of each menu of the
// menu bar and, for a submenu, the submenu itself (named by its menu's object name) followed
// by its own commands. Only registered commands count, so entries a submenu fills at run time
// (recent files, user tools) and plain texts are left out.
using TMenuCommandVisit = std::function<void(const QString &name, QAction *action, QMenu *submenu)>;
void VisitMenuCommands(const QMenuBar &menuBar, const TCommandLookup &commands, const TMenuCommandVisit &visit);

// The items a toolbar file may name: the commands and submenus of the menus, and the built-in
// toolbars' items under their own names. The first of two alike names wins.
class TToolbarCatalogue
{
public:
    TToolbarCatalogue(const QMenuBar &menuBar, const TCommandLookup &commands);

    bool Contains(const QString &name) const { return m_sources.contains(name); }
    // A new toolbar entry for name ("Separator" or a name of the catalogue), or none.
    TZQCustomTBXItem *MakeCopy(const QString &name, QObject *parent) const;

private:
    struct TSource
    {
        QAction *Action = nullptr; // none: a separator
        QMenu *Menu = nullptr;     // a submenu
    };
    QHash<QString, TSource> m_sources;
};
