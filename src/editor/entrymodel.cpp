/*
 * Shared helpers for entry models: turning entry numbers into item selections, and the text, mark
 * and header values every page shows. SelectionOf relies on the subclass's IndexOf to place each
 * entry, then merges neighbouring rows under one parent into single full-width ranges.
 */
#include "entrymodel.h"

#include <algorithm>

#include <QIcon>

#include "itemicons.h"

QItemSelection TEntryModel::SelectionOf(const std::vector<int> &entries) const
{
    QItemSelection selection;
    // Ranges cover whole rows; the max keeps a zero-column model from asking for column -1.
    const int lastColumn = std::max(0, columnCount() - 1);
    QModelIndex parent, top;
    int bottom = -1;
    // flush appends the pending run, from top to row bottom in the last column, when a run is
    // open.
    auto flush = [&] {
        if (top.isValid())
            selection.append(QItemSelectionRange(top, index(bottom, lastColumn, parent)));
    };
    for (int entry : entries) {
        const QModelIndex at = IndexOf(entry);
        if (!at.isValid())
            continue;
        // A run grows only while each entry is the next row under the same parent: entries 3, 4,
        // 5, 9 of a table give rows 3–5 and row 9. Unsorted input yields more ranges.
        if (top.isValid() && at.parent() == parent && at.row() == bottom + 1) {
            bottom = at.row();
            continue;
        }
        flush();
        parent = at.parent();
        top = at;
        bottom = at.row();
    }
    flush();
    return selection;
}

QItemSelection TEntryModel::AllRows() const
{
    QItemSelection selection;
    const int rows = rowCount();
    // An empty model yields an empty selection.
    if (rows > 0)
        selection.append(QItemSelectionRange(index(0, 0), index(rows - 1, std::max(0, columnCount() - 1))));
    return selection;
}

QVariant TEntryModel::CellData(std::string_view text, bool changed, int column, int role)
{
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The changed/unchanged icon appears only in column 0; other roles get an invalid QVariant.
    if (role == Qt::DecorationRole && column == 0)
        return ItemStateIcon(changed);
    return {};
}

QVariant TEntryModel::CaptionData(std::span<const std::string_view> captions, int section,
                                  Qt::Orientation orientation, int role)
{
    // Vertical headers, other roles and out-of-range sections get an invalid QVariant.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || static_cast<size_t>(section) >= captions.size())
        return {};
    const std::string_view caption = captions[static_cast<size_t>(section)];
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}
