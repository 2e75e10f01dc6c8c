#pragma once

#include <span>
#include <string_view>

#include "entrymodel.h"
#include "innosetupitem.h"

// The table page: one row per entry, one column per parameter name; each cell is read from
// the entry when the view asks for it.
class TItemTableModel final : public TEntryModel
{
    Q_OBJECT
public:
    explicit TItemTableModel(const TItemList &items, QObject *parent = nullptr);

    // Takes effect with the next reset.
    void SetColumns(std::span<const std::string_view> columns) { m_nextColumns = columns; }

    // No columns: the page is not shown, and the model holds no rows either.
    int EntryCount() const override { return m_columns.empty() ? 0 : static_cast<int>(m_items.size()); }
    int EntryOf(const QModelIndex &index) const override;
    QModelIndex IndexOf(int entry, int column = 0) const override;
    void BeginAppend(int count) override;
    void EndAppend() override { endInsertRows(); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    void Rebuild() override { m_columns = m_nextColumns; }

private:
    const TItemList &m_items;
    std::span<const std::string_view> m_columns;
    std::span<const std::string_view> m_nextColumns;
};
