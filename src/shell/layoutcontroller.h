#pragma once

#include <QObject>
#include <QString>

#include <span>

#include "commandregistry.h"

class QMenu;
class TMainForm;

// "ウインドウの保存" (Window menu).
std::span<const TCommandInfo> LayoutCommandList();

// The window layouts: ToolbarPos.ini read at start and written at the close query when
// [ToolBars] eEndSavePos is on, and the named layouts of Setting/Windows, saved by
// aaSaveWin and restored from the submenu "ウインドウの再生".
class TLayoutController : public QObject
{
    Q_OBJECT
public:
    // Registers the submenu "#LayoutMenu"; create it before the bars are built.
    TLayoutController(TMainForm &form, TCommandRegistry &commands);

    QString StartLayoutPath() const;
    QString NamedLayoutFolder() const;
    // At the end of the main window's creation and at its close query.
    void RestoreStartLayout();
    void SaveStartLayout();
    // Whether a layout file has been applied (at start or by name): its sizes stand.
    bool Restored() const { return m_restored; }

    // Asks for a name and stores the layout under it.
    void SaveNamedLayout();
    // Stores the layout as name (one file name); false with the user told when refused.
    bool SaveNamedLayout(const QString &name);
    void LoadNamedLayout(const QString &name);

    QMenu *Menu() const { return m_menu; }

private:
    void FillMenu();
    void LoadLayoutFile(const QString &path);

    TMainForm &m_form;
    QMenu *m_menu = nullptr;
    bool m_restored = false;
};

// Whether name can be a layout's file name: not empty, not "." or "..", and free of path
// separators, control characters and the characters the other system refuses in names.
bool IsLayoutName(const QString &name);
