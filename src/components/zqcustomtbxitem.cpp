/*
 * Implements the toolbar copies. A command or submenu copy mirrors its source through Follow,
 * which runs at construction and again on the source's changed signal. Command copies also follow
 * the toggled signal. The separator form has no source, so Follow returns at once for it.
 */
#include "zqcustomtbxitem.h"

#include <QMenu>

TZQCustomTBXItem::TZQCustomTBXItem(const QString &oldName, QAction *source, QObject *parent)
    : QAction(parent), m_oldName(oldName), m_source(source)
{
    Follow();
    connect(source, &QAction::changed, this, &TZQCustomTBXItem::Follow);
    connect(source, &QAction::toggled, this, &TZQCustomTBXItem::Follow);
    // The source runs the command (with everything connected to it); a checkable copy then
    // shows the source's state, also when the command refused to change it.
    connect(this, &QAction::triggered, this, [this] {
        // m_source is a QPointer, so once the source is deleted it reads as null; pressing the
        // copy then runs nothing, and Follow leaves the copy as it was.
        if (m_source)
            m_source->trigger();
        Follow();
    });
}

TZQCustomTBXItem::TZQCustomTBXItem(const QString &oldName, QMenu *submenu, QObject *parent)
    : QAction(parent), m_oldName(oldName), m_source(submenu->menuAction())
{
    setMenu(submenu);
    Follow();
    connect(m_source, &QAction::changed, this, &TZQCustomTBXItem::Follow);
}

TZQCustomTBXItem::TZQCustomTBXItem(const QString &oldName, QObject *parent) : QAction(parent), m_oldName(oldName)
{
    setSeparator(true);
}

void TZQCustomTBXItem::Follow()
{
    if (!m_source)
        return;
    setText(m_source->text());
    setIcon(m_source->icon());
    setIconText(m_source->iconText());
    setStatusTip(m_source->statusTip());
    setEnabled(m_source->isEnabled());
    setVisible(m_source->isVisible());
    // A submenu copy keeps its drop-down; it is never made checkable from the menu's entry action.
    if (!menu()) {
        setCheckable(m_source->isCheckable());
        setChecked(m_source->isChecked());
    }
}
