#pragma once

#include <QDateTime>
#include <QDialog>
#include <QIcon>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "toolbarrestore.h"

class QAction;
class QToolBar;
class TZQCustomTBXListBox;

// One row of a command list: an item of a toolbar or of the menus.
struct TZQCustomTBXCommand
{
    QString Caption;
    QString KindName; // "TTBXItem", "TTBXSubmenuItem", "TTBXSeparatorItem"
    QString ItemName; // what the files store
    QIcon Image;
    bool IsSeparator = false;
    bool HasSubmenu = false;
};

// One toolbar in the dialog.
struct TZQCustomTBXToolItem
{
    bool Visible = true;
    bool IsDefault = false;
    QPointer<QToolBar> Toolbar;
    QString Caption;
    QString Name;
    bool Made = false; // made in the dialog: no component name yet
    std::vector<TZQCustomTBXCommand> Commands;
};

// Undo record of a rename.
struct TRenameItem
{
    QPointer<QToolBar> Toolbar;
    QString OldCaption;
};

// "TZQCustomTBX" and the time, unpadded (year, month, day, hour, minute, second, milliseconds),
// with "_2", "_3" ... while taken says the name is in use.
QString NewToolbarName(const QDateTime &time, const std::function<bool(const QString &)> &taken);

// The customisation dialog: which toolbars are shown, new, renamed and deleted toolbars, and
// the commands of each. OK writes ToolBars.ini and ToolBarCommand.ini (the caller then rebuilds
// the bars from them); a failed write is reported and the dialog stays open. Cancel puts back
// captions, deleted and new bars as they were.
class TZQCustomTBXToolBarForm : public QDialog
{
    Q_OBJECT
public:
    TZQCustomTBXToolBarForm(const TToolbarSetup &setup, std::string settingFolder, QWidget *parent = nullptr);
    ~TZQCustomTBXToolBarForm() override;

    const std::vector<TZQCustomTBXToolItem> &ToolItems() const { return m_toolItems; }
    // The full command list, in the order shown.
    const std::vector<TZQCustomTBXCommand> &AllCommands() const { return m_allCommands; }

    void accept() override;
    void reject() override;

private:
    // Toolbar page.
    void NewToolbar();
    void RenameToolbar();
    void DeleteToolbar();
    void ToggleVisible(int row);
    // Command page.
    void ChooseToolbar(int row);
    void AddCommands();
    void RemoveCommands();
    void MoveCommand(int step);
    void MoveCommandTo(int target);
    void DragOverCurrent(const QString &source, int row);
    void DroppedOnCurrent(const QString &source, int row);

    void RefreshToolbarLists();
    void ShowCurrentCommands(const std::vector<int> &selectRows);
    std::vector<int> SelectedRows(const TZQCustomTBXListBox &list) const;
    std::vector<TZQCustomTBXCommand> *CurrentCommands();
    QString AskText(const QString &title, const QString &prompt, const QString &text) const;
    void RestoreBars();

    TToolbarSetup m_setup;
    std::string m_settingFolder;
    std::vector<TZQCustomTBXToolItem> m_toolItems;
    std::vector<TZQCustomTBXCommand> m_allCommands;
    int m_current = -1; // the toolbar chosen on the command page
    struct TDeletedBar
    {
        QPointer<QToolBar> Toolbar;
        bool WasHidden = false;
    };
    std::vector<TDeletedBar> m_deletedToolbars; // newest first
    std::vector<QPointer<QToolBar>> m_newToolbars; // newest first
    std::vector<TRenameItem> m_renames;            // newest first
    bool m_closed = false;

    TZQCustomTBXListBox *m_toolBarCheckList = nullptr;
    TZQCustomTBXListBox *m_toolBarList = nullptr;
    TZQCustomTBXListBox *m_activeList = nullptr;
    TZQCustomTBXListBox *m_allList = nullptr;
};
