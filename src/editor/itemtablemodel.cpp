/*
 * Presents the entries as a flat table model: row r is entry r, and column c is the c-th parameter
 * name set before the last reset, with cell text and captions taken from the shared column
 * helpers. The model keeps only a reference to the entry list, so that list must outlive it and
 * change only between reset or append notifications.
 */
#include "itemtablemodel.h"

#include "itemcolumns.h"

TItemTableModel::TItemTableModel(const TItemList &items, QObject *parent) : TEntryModel(parent), m_items(items)
{
}

int TItemTableModel::EntryOf(const QModelIndex &index) const
{
    // Rows at or past EntryCount give -1. With no columns the count is zero, so every index maps
    // to no entry.
    return index.isValid() && index.row() < EntryCount() ? index.row() : -1;
}

QModelIndex TItemTableModel::IndexOf(int entry, int column) const
{
    return index(entry, column);
}

void TItemTableModel::BeginAppend(int count)
{
    // Announces the rows after the current last one before the entries are pushed. For example, 5
    // entries and count 2 announce rows 5 and 6; EndAppend closes the insertion.
    beginInsertRows({}, EntryCount(), EntryCount() + count - 1);
}

QModelIndex TItemTableModel::index(int row, int column, const QModelIndex &parent) const
{
    // Bounds are checked here, so every index the view receives names a real entry and column,
    // which data relies on.
    if (parent.isValid() || row < 0 || row >= EntryCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex TItemTableModel::parent(const QModelIndex &) const
{
    return {};
}

int TItemTableModel::rowCount(const QModelIndex &parent) const
{
    // Flat table: a valid parent never has child rows.
    return parent.isValid() ? 0 : EntryCount();
}

int TItemTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TItemTableModel::data(const QModelIndex &index, int role) const
{
    const int entry = EntryOf(index);
    if (entry < 0)
        return {};
    const TInnoSetupItem &item = *m_items[static_cast<size_t>(entry)];
    return CellData(CellText(item, m_columns[static_cast<size_t>(index.column())]), item.Changed, index.column(), role);
}

QVariant TItemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return CaptionData(m_columns, section, orientation, role);
}

Qt::ItemFlags TItemTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}
