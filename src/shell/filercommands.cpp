/*
 * Wires the file panel's commands to the main window. The command table gives each action a name,
 * caption, category and icon. The constructor connects the registry's actions to member handlers,
 * and a handler runs only once CreatePanel has built the dock. CreatePanel also builds the list's
 * context menu in FileListMenu order. Handlers read the selection from the panel and pass paths on
 * to the entry actions, the favourites book in the settings folder, the clipboard or the desktop.
 * FillState reports the panel's current and selected entries, and the window uses them to enable
 * commands.
 */
#include "filercommands.h"

#include "appsettings.h"
#include "commandstate.h"
#include "editor.h"
#include "favbook.h"
#include "filerentryactions.h"
#include "filerpanel.h"
#include "loadsettings.h"
#include "outputpanel.h"
#include "mainform.h"
#include "settingsfile.h"
#include "shellpopupmenu.h"
#include "zqfilelistbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The first entry is the panel's View toggle; the rest are the panel's commands, matched by name
// in the constructor and in FileListMenu.
const TCommandInfo FilerCommands[] = {
    {"aaViewFile", "ファイラウインドウ", "表示", "", true},
    {"aaFilerOpen", "開く", "ファイラー", "", false, "document-open"},
    {"aaFilerRun", "実行", "ファイラー", "", false, "system-run"},
    {"aaFilerDel", "削除", "ファイラー", "", false, "edit-delete"},
    {"aaFilerGomi", "ゴミ箱", "ファイラー", "", false, "user-trash"},
    {"aaFilerRename", "名前の変更", "ファイラー"},
    {"aaFilerFuku", "複製", "ファイラー", "", false, "edit-copy"},
    {"aaFilerPathCopy", "フルパスコピー", "ファイラー"},
    {"aaFilerSouPathCopy", "相対パスコピー", "ファイラー"},
    {"aaFilerAddBook", "今開いているディレクトリをお気に入りに追加", "ファイラー", "", false, "bookmark-new"},
    {"aaFilerShellMenu", "シェルメニュー", "ファイラー"},
    {"aaOpenFavFile", "お気に入りファイルの編集", "ファイラー"},
    // Shown as a picture only (the desktop button); the caption names it in the settings.
    {"aaMovDesktop", "デスクトップ", "ファイラー", "", false, "user-desktop"},
};

// The list's context menu (the favourites and desktop commands live on their buttons).
const char *const FileListMenu[] = {
    "aaFilerOpen", "aaFilerRun", "-", "aaFilerDel", "aaFilerGomi", "aaFilerRename", "aaFilerFuku", "-",
    "aaFilerPathCopy", "aaFilerSouPathCopy", "-", "aaFilerAddBook", "aaFilerShellMenu",
};

} // namespace

// The array converts to a span over all its entries and lives for the whole run.
std::span<const TCommandInfo> FilerCommandList() { return FilerCommands; }

TFilerCommands::TFilerCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form), m_commands(commands)
{
    Connect("aaFilerOpen", &TFilerCommands::Open);
    Connect("aaFilerRun", &TFilerCommands::Run);
    Connect("aaFilerDel", &TFilerCommands::Delete);
    Connect("aaFilerGomi", &TFilerCommands::Trash);
    Connect("aaFilerRename", &TFilerCommands::Rename);
    Connect("aaFilerFuku", &TFilerCommands::Duplicate);
    Connect("aaFilerPathCopy", &TFilerCommands::PathCopy);
    Connect("aaFilerSouPathCopy", &TFilerCommands::RelativePathCopy);
    Connect("aaFilerAddBook", &TFilerCommands::AddBook);
    Connect("aaFilerShellMenu", &TFilerCommands::ShellMenu);
    Connect("aaOpenFavFile", &TFilerCommands::OpenFavFile);
    Connect("aaMovDesktop", &TFilerCommands::MoveDesktop);
}

TFilerCommands::~TFilerCommands()
{
    // The panel goes first, while the window still asks this object for its state.
    TFilerPanel *panel = m_panel;
    // m_panel is cleared before the delete, so FillState and the guarded handlers see no panel
    // while it is being destroyed.
    m_panel = nullptr;
    delete panel;
}

void TFilerCommands::Connect(const char *name, void (TFilerCommands::*handler)())
{
    // A name the registry does not know is skipped, and its handler stays unconnected.
    if (QAction *action = m_commands.Action(QString::fromLatin1(name)))
        connect(action, &QAction::triggered, this, [this, handler] {
            // The handlers use m_panel without checking it; this guard keeps a command fired
            // before CreatePanel, or during destruction, from reaching a null panel.
            if (m_panel)
                (this->*handler)();
        });
}

TFilerPanel *TFilerCommands::CreatePanel()
{
    m_fileMenu = new QMenu(&m_form);
    m_fileMenu->setObjectName(QStringLiteral("FilerPopupMenu"));
    // A "-" only sets a flag, and the separator is added just before the next real entry, so
    // leading, trailing or repeated "-" add nothing extra; e.g. "aaFilerFuku", "-",
    // "aaFilerPathCopy" puts one line between those two.
    bool separator = false;
    for (const char *name : FileListMenu) {
        if (name[0] == '-') {
            separator = true;
            continue;
        }
        if (separator)
            m_fileMenu->addSeparator();
        separator = false;
        m_fileMenu->addAction(m_commands.Action(QString::fromLatin1(name)));
    }
    // The actions' enabled state is refreshed from FillState just before the menu opens.
    connect(m_fileMenu, &QMenu::aboutToShow, &m_form, &TMainForm::UpdateActions);

    // The dock receives the desktop action for its button and the context menu; the form is its
    // parent.
    m_panel = new TFilerPanel(m_commands.Action(QStringLiteral("aaMovDesktop")), m_fileMenu, &m_form);
    m_form.addDockWidget(Qt::RightDockWidgetArea, m_panel);
    m_panel->hide();
    // Settings are applied now and again on every SettingsApplied.
    m_panel->ApplySettings(m_form.Settings());
    connect(&m_form, &TMainForm::SettingsApplied, m_panel, [this] { m_panel->ApplySettings(m_form.Settings()); });
    // The favourites menu is rebuilt from the file each time it opens, so edits to the book show
    // at the next opening.
    connect(m_panel->FavouritesMenu(), &QMenu::aboutToShow, this, &TFilerCommands::FillFavouritesMenu);
    // Activated scripts open in the editor; any other file opens with the desktop's default
    // application.
    connect(m_panel, &TFilerPanel::FileActivated, this, [this](const TFileListItem &item) {
        if (IsScriptFile(item.FullPath))
            m_form.OpenDocument(item.FullPath);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(item.FullPath));
    });
    // The dock's own close button hides it too; the View command's check follows.
    connect(m_panel, &QDockWidget::visibilityChanged, this, [this] { m_form.UpdateActions(); });
    return m_panel;
}

void TFilerCommands::FillState(TCommandState &state) const
{
    if (!m_panel)
        return;
    // The parent entry ".." counts as current but is flagged separately, so commands can refuse
    // it.
    state.FilerHasCurrent = m_panel->HasCurrent();
    state.FilerListEmpty = m_panel->EntryCount() == 0;
    state.FilerCurrentIsParent = state.FilerHasCurrent && m_panel->CurrentItem().Name == u"..";
    // The selected count is zero whenever there is no current entry, whatever the selection holds.
    state.FilerSelected = state.FilerHasCurrent ? static_cast<int>(m_panel->SelectedItems().size()) : 0;
}

QString TFilerCommands::FavBookFile() const
{
    return QString::fromStdString(SettingFilePath(m_form.SettingFolder(), "FavBook.db"));
}

void TFilerCommands::RestoreFilerFolder()
{
    const TAppSettings &settings = m_form.Settings();
    const QString folder = QString::fromStdString(settings.Folder);
    // The folder is shown only when the setting asks for it and the saved folder still exists as a
    // folder; otherwise the panel keeps its starting folder.
    if (m_panel && settings.endofFolder && !folder.isEmpty() && QFileInfo(folder).isDir())
        m_panel->ShowFolder(folder);
}

void TFilerCommands::SaveFilerFolder()
{
    if (!m_panel)
        return;
    // The folder list holds its starting folder even before it was first shown.
    const QString folder = m_panel->FolderList()->Directory();
    // A failed write goes only to the output panel's log.
    if (const TFileResult saved = ::SaveFilerFolder(folder.toStdString(), m_form.SettingFolder()); !saved)
        m_form.OutputPanel()->AddLog(QString::fromStdString(saved.Reason));
}

QStringList TFilerCommands::SelectedPaths(bool withParent) const
{
    QStringList paths;
    // ".." is left out unless withParent is set.
    for (const TFileListItem &item : m_panel->SelectedItems())
        if (withParent || item.Name != u"..")
            paths.append(item.FullPath);
    return paths;
}

void TFilerCommands::Open()
{
    // Selected folders are skipped, so a selection of folders alone does nothing; unlike Run, any
    // file opens in the editor.
    for (const TFileListItem &item : m_panel->SelectedItems())
        if (!item.IsFolder)
            m_form.OpenDocument(item.FullPath);
}

void TFilerCommands::Run()
{
    for (const TFileListItem &item : m_panel->SelectedItems())
        if (!item.IsFolder)
            QDesktopServices::openUrl(QUrl::fromLocalFile(item.FullPath));
}

bool TFilerCommands::AskRemove(const QString &question)
{
    QApplication::beep();
    return QMessageBox::warning(&m_form, QStringLiteral("Tessarin"), question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void TFilerCommands::Delete()
{
    if (!AskRemove(QStringLiteral("選択しているファイル、フォルダを削除します。\r\nよろしいですか？\r\n")))
        return;
    QStringList paths = SelectedPaths();
    // The entry actions handle paths in list order, so reversing the list makes the bottom entry
    // go first.
    std::reverse(paths.begin(), paths.end()); // from the last to the first
    DeleteEntries(m_form, &m_form, paths);
}

void TFilerCommands::Trash()
{
    if (!AskRemove(QStringLiteral("選択しているファイル、フォルダをゴミ箱へ削除します。\r\nよろしいですか？\r\n")))
        return;
    QStringList paths = SelectedPaths();
    std::reverse(paths.begin(), paths.end());
    TrashEntries(m_form, &m_form, paths);
}

void TFilerCommands::Rename()
{
    if (!m_panel->HasCurrent())
        return;
    const TFileListItem item = m_panel->CurrentItem();
    // ".." cannot be renamed; AskRenameEntry refuses it as well.
    if (item.Name != u"..")
        AskRenameEntry(m_form, &m_form, item.FullPath);
}

void TFilerCommands::Duplicate()
{
    DuplicateEntries(&m_form, SelectedPaths());
}

void TFilerCommands::PathCopy()
{
    const std::vector<TFileListItem> selected = m_panel->SelectedItems();
    QString text;
    // One entry gives its bare path, ".." included. Several entries give each path followed by
    // CRLF, the last one too, with ".." left out. No selection puts an empty text on the
    // clipboard.
    if (selected.size() == 1) {
        text = selected.front().FullPath;
    } else {
        for (const QString &path : SelectedPaths())
            text += path + QStringLiteral("\r\n");
    }
    QApplication::clipboard()->setText(text);
}

void TFilerCommands::RelativePathCopy()
{
    // Needs an open editor, because the paths are made relative to its document's folder; a
    // document with no file name yields full paths.
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    const QString document = editor->FileName();
    const std::vector<TFileListItem> selected = m_panel->SelectedItems();
    QString text;
    if (selected.size() == 1) {
        text = RelativePathForScript(selected.front().FullPath, document);
    } else {
        for (const QString &path : SelectedPaths())
            text += RelativePathForScript(path, document) + QStringLiteral("\r\n");
    }
    QApplication::clipboard()->setText(text);
}

void TFilerCommands::AddBook()
{
    const QString folder = m_panel->Folder();
    if (folder.isEmpty())
        return;
    // Add returns an error text, which is empty on success; the book is opened afresh for each
    // call.
    if (const QString failed = TFavBook(FavBookFile()).Add(folder); !failed.isEmpty())
        QMessageBox::warning(&m_form, QStringLiteral("Tessarin"),
                             QStringLiteral("%1\nに書き込めませんでした。\n%2").arg(FavBookFile(), failed));
}

void TFilerCommands::FillFavouritesMenu()
{
    QMenu *menu = m_panel->FavouritesMenu();
    // The menu is rebuilt as the two fixed commands, a separator, then one entry per existing
    // folder of the book; clear deletes the previous entries the menu owns.
    menu->clear();
    menu->addAction(m_commands.Action(QStringLiteral("aaFilerAddBook")));
    menu->addAction(m_commands.Action(QStringLiteral("aaOpenFavFile")));
    menu->addSeparator();
    for (const QString &folder : TFavBook(FavBookFile()).ExistingFolders()) {
        QAction *entry = menu->addAction(folder);
        // "&" in a folder's name is a letter, not an accelerator.
        entry->setText(QString(folder).replace(u'&', QStringLiteral("&&")));
        // Each entry captures its own folder by value.
        connect(entry, &QAction::triggered, m_panel, [this, folder] { m_panel->ShowFolder(folder); });
    }
}

void TFilerCommands::ShellMenu()
{
    QStringList paths;
    for (const TFileListItem &item : m_panel->SelectedItems()) {
        // A selection holding "." or ".." shows no menu at all.
        if (item.Name == u"." || item.Name == u"..")
            return;
        paths.append(item.FullPath);
    }
    // With nothing selected, the menu is for the folder shown.
    if (paths.isEmpty())
        paths.append(m_panel->Folder());
    QListView *list = m_panel->FileList();
    QPoint point = QCursor::pos();
    // When the list is visible, the menu opens at the bottom-left corner of the current row, or at
    // the list's top-left corner when there is no current row; otherwise it opens at the mouse.
    if (list->isVisible()) {
        const QRect current = list->visualRect(list->currentIndex());
        point = list->viewport()->mapToGlobal(current.isValid() ? current.bottomLeft() : QPoint(0, 0));
    }
    ShowShellContextMenu(list, paths, point);
}

void TFilerCommands::OpenFavFile()
{
    if (QFileInfo::exists(FavBookFile()))
        m_form.OpenDocument(FavBookFile());
}

void TFilerCommands::MoveDesktop()
{
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Falls back to the home folder when there is no desktop folder, or it is not a folder.
    if (desktop.isEmpty() || !QFileInfo(desktop).isDir())
        desktop = QDir::homePath();
    m_panel->ShowFolder(desktop);
}
