/*
 * Declares a flat, read-only table model over a directive list that it only references, so the
 * list must outlive the model. Rows are added by calling BeginAppend, growing the list, then
 * calling EndAppend.
 */
#pragma once

#include "entrymodel.h"
#include "innosetupitem.h"

// The key/value page of [Messages] and [CustomMessages]: one row per "Key=Value" line,
// "Section" showing the key and "Value" the value.
class TMessageModel final : public TEntryModel
{
    Q_OBJECT
public:
    explicit TMessageModel(const TDirectiveList &items, QObject *parent = nullptr);

    int EntryCount() const override { return static_cast<int>(m_items.size()); }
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

private:
    // A reference, not a copy, so EntryCount and the rows always match the list's current size.
    const TDirectiveList &m_items;
};
