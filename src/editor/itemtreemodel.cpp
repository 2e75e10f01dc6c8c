/*
 * Presents the entries of [Components] and [Tasks] as a tree model in which each index carries its
 * entry number as internal id, so an index maps straight to its entry. At reset, Rebuild takes the
 * pending columns and derives, for each entry, its parent (from TreeParents) and its row among its
 * siblings, plus the child lists of the top level and of each entry. index, parent and rowCount
 * then answer from those tables alone. Appends reset the whole model, since new entries can change
 * the shape.
 */
#include "itemtreemodel.h"

#include "itemcolumns.h"
#include "itemtreeshape.h"

TItemTreeModel::TItemTreeModel(const TItemList &items, QObject *parent) : TEntryModel(parent), m_items(items)
{
}

void TItemTreeModel::Rebuild()
{
    m_columns = m_nextColumns;
    // No columns: the page is not shown, and the tree holds no nodes either.
    m_parents = m_columns.empty() ? std::vector<int>() : TreeParents(m_items);
    const size_t count = m_parents.size();
    m_rows.assign(count, 0);
    m_top.clear();
    m_children.assign(count, {});
    // Entries arrive with every parent before its children, so one pass appends each entry to its
    // parent's list in order, and its row is the list's size before the push. For example, parents
    // -1, 0, 1, 0 give top [0], children[0] = [1, 3] and children[1] = [2], with rows 0, 0, 0, 1.
    for (size_t i = 0; i < count; ++i) {
        auto &siblings = m_parents[i] < 0 ? m_top : m_children[static_cast<size_t>(m_parents[i])];
        m_rows[i] = static_cast<int>(siblings.size());
        siblings.push_back(static_cast<int>(i));
    }
}

const std::vector<int> &TItemTreeModel::ChildrenOf(int entry) const
{
    // -1 stands for the invisible root; any other value must be a valid entry.
    return entry < 0 ? m_top : m_children[static_cast<size_t>(entry)];
}

int TItemTreeModel::EntryOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    const auto entry = static_cast<int>(index.internalId());
    // The id is checked against the current count, so an index kept from before a reset that
    // shrank the tree yields -1.
    return entry < EntryCount() ? entry : -1;
}

QModelIndex TItemTreeModel::IndexOf(int entry, int column) const
{
    if (entry < 0 || entry >= EntryCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(m_rows[static_cast<size_t>(entry)], column, static_cast<quintptr>(entry));
}

QItemSelection TItemTreeModel::AllRows() const
{
    QItemSelection selection;
    const int lastColumn = std::max(0, columnCount() - 1);
    // A selection range must lie under one parent, so one range is added per nonempty sibling
    // list, from its first to its last entry across all columns. Childless entries add nothing.
    auto add = [&](int parent) {
        const auto &siblings = ChildrenOf(parent);
        if (!siblings.empty())
            selection.append(QItemSelectionRange(IndexOf(siblings.front()), IndexOf(siblings.back(), lastColumn)));
    };
    add(-1);
    for (int entry = 0; entry < EntryCount(); ++entry)
        add(entry);
    return selection;
}

QModelIndex TItemTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 of a node has children; a parent in another column yields no index.
    if (column < 0 || column >= columnCount() || (parent.isValid() && parent.column() != 0))
        return {};
    const int parentEntry = parent.isValid() ? EntryOf(parent) : -1;
    if (parent.isValid() && parentEntry < 0)
        return {};
    const auto &siblings = ChildrenOf(parentEntry);
    if (row < 0 || row >= static_cast<int>(siblings.size()))
        return {};
    return createIndex(row, column, static_cast<quintptr>(siblings[static_cast<size_t>(row)]));
}

QModelIndex TItemTreeModel::parent(const QModelIndex &child) const
{
    const int entry = EntryOf(child);
    if (entry < 0)
        return {};
    // IndexOf(-1) is invalid, which is how a top-level entry reports the root as its parent.
    return IndexOf(m_parents[static_cast<size_t>(entry)]);
}

int TItemTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_top.size());
    const int entry = EntryOf(parent);
    if (entry < 0 || parent.column() != 0)
        return 0;
    return static_cast<int>(m_children[static_cast<size_t>(entry)].size());
}

int TItemTreeModel::columnCount(const QModelIndex &) const
{
    return static_cast<int>(m_columns.size());
}

QVariant TItemTreeModel::data(const QModelIndex &index, int role) const
{
    const int entry = EntryOf(index);
    // Also bounded by the entry list itself, since the tables date from the last rebuild while the
    // list is read live.
    if (entry < 0 || static_cast<size_t>(entry) >= m_items.size())
        return {};
    const TInnoSetupItem &item = *m_items[static_cast<size_t>(entry)];
    return CellData(CellText(item, m_columns[static_cast<size_t>(index.column())]), item.Changed, index.column(), role);
}

QVariant TItemTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return CaptionData(m_columns, section, orientation, role);
}

Qt::ItemFlags TItemTreeModel::flags(const QModelIndex &index) const
{
    // Unlike the table, ItemNeverHasChildren is not set, because nodes may have children.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
