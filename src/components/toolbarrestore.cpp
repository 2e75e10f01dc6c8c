#include "toolbarrestore.h"

#include "toolbarfiles.h"
#include "zqcustomtbxitem.h"

#include <QAccessibleWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Bars made from the files carry this property; the built-in ones do not.
constexpr const char *MadeBarProperty = "TZQCustomTBXMade";

void Log(const TToolbarSetup &setup, const QString &line)
{
    if (setup.Log)
        setup.Log(line);
}

// Takes the built-in items off a bar (their actions stay with the menus) and frees the
// entries of an earlier run, so that only what the files list is shown.
void ClearBar(QToolBar &bar, bool builtInItemsToo)
{
    for (QAction *action : bar.actions()) {
        if (qobject_cast<TZQCustomTBXItem *>(action))
            delete action;
        else if (builtInItemsToo && action->isSeparator() && action->parent() == &bar)
            delete action;
        else if (builtInItemsToo)
            bar.removeAction(action);
    }
}

// Qt gives a toolbar's separator no role of its own; assistive technology would meet an
// unnamed blank between the buttons.
QAccessibleInterface *SeparatorAccessibility(const QString &className, QObject *object)
{
    if (className == QLatin1String("QToolBarSeparator") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Separator);
    return nullptr;
}

QToolBar *MakeBar(const TToolbarSetup &setup, const QString &caption, const QString &name)
{
    auto *bar = new QToolBar(caption, setup.Window);
    bar->setObjectName(name);
    bar->setProperty(MadeBarProperty, true);
    if (QMenu *menu = setup.ContextMenu) {
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(bar, &QWidget::customContextMenuRequested, menu,
                         [menu, bar](const QPoint &position) { menu->exec(bar->mapToGlobal(position)); });
    }
    // A row of its own: Qt floats a bar only when the user drags it off, and the saved layout
    // then keeps where the user put it.
    setup.Window->addToolBarBreak(Qt::TopToolBarArea);
    setup.Window->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

} // namespace

QList<QToolBar *> ToolbarsTakingPart(const TToolbarSetup &setup)
{
    QList<QToolBar *> bars;
    for (QToolBar *bar : setup.Window->findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
        if (!setup.Excluded.contains(bar))
            bars.append(bar);
    return bars;
}

bool IsDefaultToolbar(const QToolBar &bar) { return !bar.property(MadeBarProperty).toBool(); }

void RestoreToolbars(const std::string &settingFolder, const TToolbarSetup &setup)
{
    static const bool accessible = [] {
        QAccessible::installFactory(SeparatorAccessibility);
        return true;
    }();
    (void)accessible;
    const TStoredToolbars stored = ReadToolbarFiles(settingFolder);
    for (const std::string &problem : stored.Problems)
        Log(setup, QString::fromStdString(problem));
    QList<QToolBar *> bars = ToolbarsTakingPart(setup);
    for (QToolBar *bar : bars) {
        bar->setUpdatesEnabled(false);
        ClearBar(*bar, stored.Exists);
        bar->setUpdatesEnabled(true);
    }
    if (!stored.Exists)
        return;

    const TToolbarCatalogue catalogue(*setup.MenuBar, setup.Commands);
    for (const TStoredToolbar &entry : stored.Bars) {
        const QString name = QString::fromStdString(entry.Name);
        const QString caption = QString::fromStdString(entry.Caption);
        QToolBar *bar = nullptr;
        if (name.isEmpty()) {
            Log(setup, QStringLiteral("ToolBars.ini [%1]: Name がないため読み飛ばしました。")
                           .arg(QString::fromStdString(entry.Section)));
            continue;
        }
        if (QObject *found = setup.Window->findChild<QObject *>(name)) {
            bar = qobject_cast<QToolBar *>(found);
            if (!bar || !bars.contains(bar)) {
                Log(setup, QStringLiteral("ToolBars.ini [%1]: 「%2」はツールバーではないため読み飛ばしました。")
                               .arg(QString::fromStdString(entry.Section), name));
                continue;
            }
            bar->setWindowTitle(caption);
        } else {
            bar = MakeBar(setup, caption, name);
            bars.append(bar);
        }
        bar->setHidden(!entry.Visible.value_or(!bar->isHidden()));
        bar->setUpdatesEnabled(false);
        for (const std::string &item : entry.Items)
            if (TZQCustomTBXItem *copy = catalogue.MakeCopy(QString::fromStdString(item), bar)) {
                bar->addAction(copy);
                // A submenu's button opens its menu; it runs nothing of its own.
                if (copy->menu())
                    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(copy)))
                        button->setPopupMode(QToolButton::InstantPopup);
            }
        bar->setUpdatesEnabled(true);
    }
}

void ReleaseToolbarTags(const TToolbarSetup &setup)
{
    for (QToolBar *bar : ToolbarsTakingPart(setup))
        for (QAction *action : bar->actions())
            if (qobject_cast<TZQCustomTBXItem *>(action))
                delete action;
}
