#pragma once

#include <QObject>

#include <span>

#include "commandregistry.h"

class QMenu;
class TFilerPanel;
class TMainForm;
struct TCommandState;

// The commands of the file panel (category "ファイラー") and its View toggle.
std::span<const TCommandInfo> FilerCommandList();

// The file panel and its commands: opening, running, deleting, renaming, duplicating and
// copying the paths of its entries, the favourites and the desktop button.
class TFilerCommands : public QObject
{
    Q_OBJECT
public:
    TFilerCommands(TMainForm &form, TCommandRegistry &commands);
    ~TFilerCommands() override;

    // Creates the dock (right, hidden) once the bars exist; the View command shows it.
    TFilerPanel *CreatePanel();
    TFilerPanel *Panel() const { return m_panel; }

    void FillState(TCommandState &state) const;

    // [Filer] endofFolder: the folder of [Folder] Folder, when it exists; at creation.
    void RestoreFilerFolder();
    // Writes the folder shown to [Folder] Folder; when the main window closes.
    void SaveFilerFolder();

    // FavBook.db in the settings folder.
    QString FavBookFile() const;

private:
    void Connect(const char *name, void (TFilerCommands::*handler)());
    void Open();
    void Run();
    void Delete();
    void Trash();
    void Rename();
    void Duplicate();
    void PathCopy();
    void RelativePathCopy();
    void AddBook();
    void ShellMenu();
    void OpenFavFile();
    void MoveDesktop();
    void FillFavouritesMenu();
    // Full paths of the selected entries, ".." left out.
    QStringList SelectedPaths(bool withParent = false) const;
    bool AskRemove(const QString &question);

    TMainForm &m_form;
    TCommandRegistry &m_commands;
    TFilerPanel *m_panel = nullptr;
    QMenu *m_fileMenu = nullptr;
};
