#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

#include <vector>

#include "inivalue.h"

class QAction;
class QMenu;
class TMainForm;
struct TAppSettings;

// A submenu whose entries take shortcuts from [HotKey] under caption + suffix.
struct TUserMenuKeys
{
    QMenu *Menu;
    QString Suffix; // "(ユーザーツール)", "(ユーザーヘルプ)"
};

// The user tool and external help submenus the main window has.
std::vector<TUserMenuKeys> UserMenuKeys(const TMainForm &form);
// An entry's caption as the user wrote it (the menu shows "&" doubled).
QString UserMenuCaption(const QAction &action);

// What the main window takes from the settings besides the documents and the parts that
// apply themselves: the shortcuts of the user tool and help entries (a shortcut a command
// or an earlier entry holds is not given again: Qt would make it dead for both), the docks
// and toolbars ([ToolBars] eToolStop, eSmozeDock), the lists' font and colour ([TreeColor]),
// the theme, and the image strips of the commands and of the tab scroll buttons.
void ApplyWindowSettings(TMainForm &form, const TAppSettings &settings);

// The pictures of a strip: cells of size x size from the left, transparent where the bitmap
// has the colour transparent. Nothing when the file cannot be read as a picture.
QList<QPixmap> ImageStripCells(const QString &path, TColor transparent, int size);
