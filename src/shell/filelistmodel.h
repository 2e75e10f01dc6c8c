#pragma once

#include <QCollatorSortKey>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QTimer>

#include "filelistitem.h"

class QFileSystemModel;

// The entries of the file panel's folder: a file-system model (gathered in the background,
// with its own change watch) seen through the mask, with ".." in every folder but "/",
// folders first and names in the order of the user's language without regard to case.
class TFileListModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TFileListModel(QObject *parent = nullptr);

    // Shows folder's entries; RootIndex then is the view's root.
    void SetFolder(const QString &folder);
    QString Folder() const { return m_folder; }
    QModelIndex RootIndex() const;
    // ";"-separated file masks; an empty text lists every file.
    void SetMasks(const QString &masks);
    QString Masks() const { return m_masks; }

    TFileListItem Item(const QModelIndex &index) const;
    // New rows wait to be sorted in.
    bool SortPending() const { return m_resort.isActive(); }
    QFileSystemModel &Source() const { return *m_source; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    void Resort();
    QCollatorSortKey SortKey(const QString &name) const;

    QFileSystemModel *m_source = nullptr;
    QString m_folder;
    QString m_masks;
    QByteArray m_masksUtf8;
    mutable QHash<QString, QCollatorSortKey> m_sortKeys;
    QTimer m_resort;
};
