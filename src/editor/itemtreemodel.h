#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "entrymodel.h"
#include "innosetupitem.h"

// The tree page of [Components] and [Tasks]: node i in pre-order is entry i, placed by the
// entries' names (TreeParents); cells as on the table page.
class TItemTreeModel final : public TEntryModel
{
    Q_OBJECT
public:
    explicit TItemTreeModel(const TItemList &items, QObject *parent = nullptr);

    // Takes effect with the next reset.
    void SetColumns(std::span<const std::string_view> columns) { m_nextColumns = columns; }

    int EntryCount() const override { return static_cast<int>(m_parents.size()); }
    int EntryOf(const QModelIndex &index) const override;
    QModelIndex IndexOf(int entry, int column = 0) const override;
    // Appended entries change the shape: the tree is laid out anew at EndAppend.
    void BeginAppend(int) override { beginResetModel(); }
    void EndAppend() override { EndReset(); }
    QItemSelection AllRows() const override;
    // The parent entry of each entry, -1 at the top.
    const std::vector<int> &Parents() const { return m_parents; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    void Rebuild() override;

private:
    const std::vector<int> &ChildrenOf(int entry) const;

    const TItemList &m_items;
    std::span<const std::string_view> m_columns;
    std::span<const std::string_view> m_nextColumns;
    std::vector<int> m_parents;
    std::vector<int> m_rows; // row of each entry under its parent
    std::vector<int> m_top;
    std::vector<std::vector<int>> m_children;
};
