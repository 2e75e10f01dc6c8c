#pragma once

#include <QDockWidget>

#include <vector>

#include "filelistitem.h"

class QAction;
class QComboBox;
class QListView;
class QMenu;
class QSplitter;
class QToolButton;
class TFileListDelegate;
class TFileListModel;
class TZQDriveComboBox;
class TZQFileListBox;
struct TAppSettings;

// The dock "ファイラバー": drive box with the favourites and desktop buttons, the folder list,
// the list of the folder's entries and the mask box.
class TFilerPanel : public QDockWidget
{
    Q_OBJECT
public:
    // desktopAction: the command behind the desktop button; fileMenu: the list's context menu.
    TFilerPanel(QAction *desktopAction, QMenu *fileMenu, QWidget *parent = nullptr);

    // The [Filer] colours and the masks ([TreeColor] reaches the lists with the window's).
    void ApplySettings(const TAppSettings &settings);

    // Shows folder in the folder list (which refills the file list) and selects its volume
    // in the drive box.
    void ShowFolder(const QString &folder);
    // The folder shown.
    QString Folder() const;

    // The entries selected, in list order; the current entry.
    std::vector<TFileListItem> SelectedItems() const;
    bool HasCurrent() const;
    TFileListItem CurrentItem() const;
    int EntryCount() const;

    TZQDriveComboBox *DriveBox() const { return m_drives; }
    TZQFileListBox *FolderList() const { return m_folders; }
    QListView *FileList() const { return m_files; }
    TFileListModel *Model() const { return m_model; }
    TFileListDelegate *Delegate() const { return m_delegate; }
    QComboBox *MaskBox() const { return m_masks; }
    QToolButton *FavouritesButton() const { return m_favourites; }
    QMenu *FavouritesMenu() const { return m_favouritesMenu; }

signals:
    // Double click or Enter on a file (folders are shown by the panel itself).
    void FileActivated(const TFileListItem &item);

private:
    void FolderChanged();
    void Activate(const QModelIndex &index);

    TZQDriveComboBox *m_drives = nullptr;
    QToolButton *m_favourites = nullptr;
    QMenu *m_favouritesMenu = nullptr;
    QToolButton *m_desktop = nullptr;
    TZQFileListBox *m_folders = nullptr;
    QSplitter *m_splitter = nullptr;
    QListView *m_files = nullptr;
    TFileListModel *m_model = nullptr;
    TFileListDelegate *m_delegate = nullptr;
    QComboBox *m_masks = nullptr;
};
