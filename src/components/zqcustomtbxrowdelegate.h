#pragma once

#include <QStyledItemDelegate>

// The data of a row of the customisation dialog's lists, beside its caption (display role)
// and its picture (decoration role).
namespace TZQCustomTBXRole {
enum : int {
    IsSeparator = Qt::UserRole + 1, // bool: drawn as a raised bar
    HasSubmenu,                     // bool: drawn with a drop-down arrow
    IsDefault,                      // bool: a built-in toolbar, its caption in bold
    Checked,                        // bool: a shown toolbar, a check in the strip
};
}

// Draws the rows of the customisation dialog: 20 pixels high on white, a shaded strip at the
// left (holding a toolbar's check), the picture in the strip, the caption from x 29 cut with
// an ellipsis, separators as a raised bar and submenus with a divider and an arrow.
class TZQCustomTBXRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int StripWidth = 24;
    static constexpr int TextLeft = 29;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
