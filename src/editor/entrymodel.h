#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <QAbstractItemModel>
#include <QItemSelection>

// What the list pages need of a model over the entries of a section: entry i is row i of a
// table or node i in pre-order of a tree. The entry list is changed only between
// BeginReset and EndReset, or appended to between BeginAppend and EndAppend.
class TEntryModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    virtual int EntryCount() const = 0;
    // -1 for an index that is no entry.
    virtual int EntryOf(const QModelIndex &index) const = 0;
    virtual QModelIndex IndexOf(int entry, int column = 0) const = 0;

    void BeginReset() { beginResetModel(); }
    void EndReset()
    {
        Rebuild();
        endResetModel();
    }
    // count entries are about to be added at the end.
    virtual void BeginAppend(int count) = 0;
    virtual void EndAppend() = 0;
    // The rows of entries, sorted, as few ranges of neighbouring siblings as they make.
    QItemSelection SelectionOf(const std::vector<int> &entries) const;
    // Every row.
    virtual QItemSelection AllRows() const;

protected:
    // Takes the entry list as it now is (a tree lays out its nodes).
    virtual void Rebuild() {}

    // What every page shows of an entry's cell: text, and in column 0 the entry's changed or
    // unchanged mark.
    static QVariant CellData(std::string_view text, bool changed, int column, int role);
    // The column captions as the header shows them.
    static QVariant CaptionData(std::span<const std::string_view> captions, int section, Qt::Orientation orientation,
                                int role);
};
