#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QListView;
class QPushButton;
class QStandardItemModel;

// The template dialog "テンプレート": the folder New in the settings folder and its
// subfolders as large icons; files open as untitled documents, folders are entered, files
// dropped from the desktop are copied into the folder shown.
class TTempForm : public QDialog
{
    Q_OBJECT
public:
    // Creates root (the folder New) when needed and shows it; openTemplate opens one file.
    TTempForm(const QString &root, std::function<void(const QString &)> openTemplate, QWidget *parent = nullptr);

    QString Folder() const { return m_folder; }
    // Lists folder: ".." first (below the root only), then folders, then files, each by name
    // without regard to case.
    void ShowFolder(const QString &folder);
    // The paths of the entries in list order (".." as its parent's path).
    QStringList EntryPaths() const;
    // "開く(&O)" and double click: the first selected folder is shown, else every selected
    // file opens and the dialog closes.
    void OpenSelected();
    // Creates the folder typed (steps by "\" or "/") inside the folder shown; false when
    // the name leads outside it or is empty.
    bool CreateFolder(const QString &typed);
    // Copies dropped files into the folder shown; a name that exists there is left alone.
    void AddFiles(const QStringList &paths);

    QListView *List() const { return m_list; }
    QPushButton *OpenButton() const { return m_open; }
    QPushButton *NewFolderButton() const { return m_newFolder; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AskNewFolder();
    void UpdateOpen();
    bool HandleDrop(QEvent *event);

    QString m_root;
    QString m_folder;
    std::function<void(const QString &)> m_openTemplate;
    QListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_newFolder = nullptr;
};
