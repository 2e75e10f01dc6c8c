#include "entrymodel.h"

#include <algorithm>

QItemSelection TEntryModel::SelectionOf(const std::vector<int> &entries) const
{
    QItemSelection selection;
    const int lastColumn = std::max(0, columnCount() - 1);
    QModelIndex parent, top;
    int bottom = -1;
    auto flush = [&] {
        if (top.isValid())
            selection.append(QItemSelectionRange(top, index(bottom, lastColumn, parent)));
    };
    for (int entry : entries) {
        const QModelIndex at = IndexOf(entry);
        if (!at.isValid())
            continue;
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
    if (rows > 0)
        selection.append(QItemSelectionRange(index(0, 0), index(rows - 1, std::max(0, columnCount() - 1))));
    return selection;
}
