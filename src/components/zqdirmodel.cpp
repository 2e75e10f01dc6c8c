/*
 * Exposes the folder-list rows as a flat Qt list model. SetItems replaces the whole vector inside
 * a model reset, and rowCount, data and Item read it by row. A row outside the vector, or a child
 * index, gives nothing.
 */
#include "zqdirmodel.h"

int TZQDirModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant TZQDirModel::data(const QModelIndex &index, int role) const
{
    const TZQDirItem *item = Item(index.row());
    if (!item || index.parent().isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return item->Name;
    case Qt::ToolTipRole: return item->Path;
    default: return {};
    }
}

void TZQDirModel::SetItems(std::vector<TZQDirItem> items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

const TZQDirItem *TZQDirModel::Item(int row) const
{
    return row >= 0 && row < static_cast<int>(m_items.size()) ? &m_items[static_cast<size_t>(row)] : nullptr;
}
