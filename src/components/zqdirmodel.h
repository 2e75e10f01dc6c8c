#pragma once

#include <QAbstractListModel>

#include <vector>

#include "zqdiritem.h"

// The rows of the folder list as a flat model; the list box draws them itself.
class TZQDirModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    enum TRole { ItemRole = Qt::UserRole + 1 };

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void SetItems(std::vector<TZQDirItem> items);
    const std::vector<TZQDirItem> &Items() const { return m_items; }
    const TZQDirItem *Item(int row) const;

private:
    std::vector<TZQDirItem> m_items;
};
