#pragma once

#include <QAction>
#include <QPointer>

class QMenu;

// A toolbar entry made from the toolbar files: its own action, so that one command can sit on
// several bars or twice on one, following its source (caption, picture, hint, enabled, shown,
// checked) and running it when pressed. It keeps the name of the item it was copied from,
// which is what the files store. A copy of a submenu opens that menu from a drop-down button.
class TZQCustomTBXItem : public QAction
{
    Q_OBJECT
public:
    // A copy of a command.
    TZQCustomTBXItem(const QString &oldName, QAction *source, QObject *parent);
    // A copy of a submenu.
    TZQCustomTBXItem(const QString &oldName, QMenu *submenu, QObject *parent);
    // A separator.
    TZQCustomTBXItem(const QString &oldName, QObject *parent);

    // The stored name: the source item's, or "Separator" for a separator asked for by that word.
    const QString &OldName() const { return m_oldName; }
    QAction *Source() const { return m_source; }

private:
    void Follow();

    QString m_oldName;
    QPointer<QAction> m_source;
};
