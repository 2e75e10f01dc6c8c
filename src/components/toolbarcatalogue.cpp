/*
 * Builds the table of names a toolbar file may use and turns such a name into a new toolbar entry.
 * The constructor walks the menu bar first, through VisitMenuCommands, so a menu command or named
 * submenu claims its name before any built-in toolbar item can. It then adds each built-in item
 * whose name is still free: a "-" command becomes a separator, and any other command is added only
 * when the lookup finds its action. MakeCopy reads nothing but that table.
 */
#include "toolbarcatalogue.h"

#include "toolbarfiles.h"
#include "toolbaritemnames.h"
#include "zqcustomtbxitem.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// A command counts only when the lookup returns this very action for its object name. Separators,
// submenu entries and actions that merely share a registered name are left out.
bool IsCommand(QAction *action, const TCommandLookup &commands)
{
    return !action->isSeparator() && !action->menu() && !action->objectName().isEmpty()
           && commands(action->objectName()) == action;
}

} // namespace

void VisitMenuCommands(const QMenuBar &menuBar, const TCommandLookup &commands, const TMenuCommandVisit &visit)
{
    for (QAction *top : menuBar.actions()) {
        QMenu *menu = top->menu();
        if (!menu)
            continue;
        for (QAction *entry : menu->actions()) {
            if (QMenu *submenu = entry->menu()) {
                // An unnamed submenu is skipped together with all its entries, since there is no
                // name to file it under. Menus nested below a submenu are never entered, because
                // IsCommand rejects entries that have a menu.
                if (submenu->objectName().isEmpty())
                    continue;
                visit(submenu->objectName(), entry, submenu);
                for (QAction *inner : submenu->actions())
                    if (IsCommand(inner, commands))
                        visit(inner->objectName(), inner, nullptr);
            } else if (IsCommand(entry, commands)) {
                visit(entry->objectName(), entry, nullptr);
            }
        }
    }
}

TToolbarCatalogue::TToolbarCatalogue(const QMenuBar &menuBar, const TCommandLookup &commands)
{
    VisitMenuCommands(menuBar, commands, [this](const QString &name, QAction *action, QMenu *submenu) {
        if (!m_sources.contains(name)) // the first match wins
            m_sources.insert(name, {action, submenu});
    });
    for (const TBuiltInToolbarItem &item : BuiltInToolbarItems()) {
        const QString name = QString::fromLatin1(item.Item);
        if (m_sources.contains(name))
            continue;
        // Example: "TBXSeparatorItem39" with "-" gets a source with neither action nor menu, which
        // MakeCopy turns into a separator. A built-in item whose command the lookup does not know
        // is left out, so Contains is false for it.
        if (item.Command == std::string_view("-"))
            m_sources.insert(name, {});
        else if (QAction *action = commands(QString::fromLatin1(item.Command)))
            m_sources.insert(name, {action, nullptr});
    }
}

TZQCustomTBXItem *TToolbarCatalogue::MakeCopy(const QString &name, QObject *parent) const
{
    // "Separator" is answered before the table is read, so it always yields a separator, even if a
    // menu entry has that name.
    if (name == QLatin1String(SeparatorItemName))
        return new TZQCustomTBXItem(name, parent);
    const auto found = m_sources.constFind(name);
    if (found == m_sources.constEnd())
        return nullptr;
    // Menu is checked first because a submenu's source also holds its entry action; a source with
    // neither is a built-in separator.
    if (found->Menu)
        return new TZQCustomTBXItem(name, found->Menu, parent);
    if (found->Action)
        return new TZQCustomTBXItem(name, found->Action, parent);
    return new TZQCustomTBXItem(name, parent);
}
