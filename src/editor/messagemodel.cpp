/*
 * Presents a directive list as a flat, read-only two-column table with one row per list element.
 * Column 0 shows the item's Name and the other column its Value. The shared helpers CellData and
 * CaptionData turn these into cell and header data. Because the model reads the list through a
 * reference, rows follow the list's current size.
 */
#include "messagemodel.h"

#include "itemcolumns.h"

TMessageModel::TMessageModel(const TDirectiveList &items, QObject *parent) : TEntryModel(parent), m_items(items)
{
}

int TMessageModel::EntryOf(const QModelIndex &index) const
{
    // Gives -1 for an invalid index or a row past the list's end, so data returns nothing for it.
    return index.isValid() && index.row() < EntryCount() ? index.row() : -1;
}

QModelIndex TMessageModel::IndexOf(int entry, int column) const
{
    return index(entry, column);
}

void TMessageModel::BeginAppend(int count)
{
    // The row range comes from the current size, so this must run before the items are added. With
    // 5 items and count 2, rows 5..6 are announced.
    beginInsertRows({}, EntryCount(), EntryCount() + count - 1);
}

QModelIndex TMessageModel::index(int row, int column, const QModelIndex &parent) const
{
    // Any valid parent or out-of-range row or column gives an invalid index, which keeps the table
    // flat.
    if (parent.isValid() || row < 0 || row >= EntryCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex TMessageModel::parent(const QModelIndex &) const
{
    return {};
}

int TMessageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : EntryCount();
}

int TMessageModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(MessageColumns().size());
}

QVariant TMessageModel::data(const QModelIndex &index, int role) const
{
    const int entry = EntryOf(index);
    if (entry < 0)
        return {};
    const TInnoSetupItemSetup &item = *m_items[static_cast<size_t>(entry)];
    return CellData(index.column() == 0 ? item.Name : item.Value, item.Changed, index.column(), role);
}

QVariant TMessageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return CaptionData(MessageColumns(), section, orientation, role);
}

Qt::ItemFlags TMessageModel::flags(const QModelIndex &index) const
{
    // Items can be selected but not edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}
