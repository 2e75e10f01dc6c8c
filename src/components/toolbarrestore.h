#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <string>

#include "toolbarcatalogue.h"

class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;

// What the toolbar customisation works on: the main window, whose own toolbars take part
// (except the excluded ones), the menu bar and the commands as the source of the items, the
// context menu that made bars get, and the log for what a file asks that cannot be done.
struct TToolbarSetup
{
    QMainWindow *Window = nullptr;
    QMenuBar *MenuBar = nullptr;
    QList<QToolBar *> Excluded;
    TCommandLookup Commands;
    QMenu *ContextMenu = nullptr;
    std::function<void(const QString &)> Log;
};

// The toolbars that take part, in the order they were made: the window's own toolbars other
// than the excluded ones.
QList<QToolBar *> ToolbarsTakingPart(const TToolbarSetup &setup);

// A built-in bar; bars made from the files are not, and only those may be deleted.
bool IsDefaultToolbar(const QToolBar &bar);

// Builds the toolbars from ToolBars.ini and ToolBarCommand.ini in settingFolder. Once the files
// exist, every bar taking part shows only the entries they list (the built-in items make way);
// a bar the window lacks is made on a new row at the top. Entries of an earlier run are
// replaced. A Name that names something other than a toolbar taking part is skipped, with a
// line in the log.
void RestoreToolbars(const std::string &settingFolder, const TToolbarSetup &setup);

// Removes and frees the entries RestoreToolbars put on the bars taking part.
void ReleaseToolbarTags(const TToolbarSetup &setup);
