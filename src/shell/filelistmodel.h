#pragma once

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

#include "filelistitem.h"
#include "folderlisting.h"

// The entries of the file panel's folder, seen through the mask: ".." in every folder but
// "/", folders first and names in the order of the user's language without regard to case.
// The folder is listed on a worker thread, so that a slow or huge folder never blocks the
// window; its changes are gathered for a moment, listed again and applied as the rows that
// came, went or changed, so that the selection, the current entry and the scroll position
// stay.
class TFileListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TFileListModel(QObject *parent = nullptr);
    ~TFileListModel() override;

    // Shows folder's entries (the rows are top-level ones).
    void SetFolder(const QString &folder);
    QString Folder() const { return m_folder; }
    // ";"-separated file masks; an empty text lists every file.
    void SetMasks(const QString &masks);
    QString Masks() const { return m_masks; }

    TFileListItem Item(const QModelIndex &index) const;
    // The folder is being listed, or changes to it wait to be: the rows may still change.
    bool Pending() const { return m_listing || m_dirty || m_gather.isActive(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct TMailbox;

    void FolderChanged(const QString &path);
    void StartListing(bool first);
    void Receive(quint64 generation, std::vector<TFolderEntry> &entries, const QByteArray &masks, bool replace,
                 bool last);
    std::vector<const TFolderEntry *> Visible() const;
    static void Release(std::vector<TFolderEntry> &&entries);
    void Show(std::vector<const TFolderEntry *> rows);

    QString m_folder;
    QString m_masks;
    QByteArray m_masksUtf8;
    std::vector<TFolderEntry> m_all;          // every entry of the folder, in order
    std::vector<const TFolderEntry *> m_rows; // those the mask lets through
    QFileSystemWatcher m_watcher;
    QTimer m_gather;
    QElapsedTimer m_listingClock; // since the listing under way began
    std::shared_ptr<TMailbox> m_mailbox;
    std::shared_ptr<std::atomic<bool>> m_stop; // of the listing under way
    quint64 m_generation = 0;                  // counts the folders shown
    bool m_listing = false;
    bool m_dirty = false;
};
