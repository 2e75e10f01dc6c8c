/*
 * Paints each row of the customisation lists in fixed pixel geometry from the row's role data.
 * Every row gets a white background and a grey gradient strip StripWidth wide at the left, then an
 * optional selection tint, and the check mark and picture in the strip. After that comes either a
 * separator bar or the caption, with a divider and a down arrow on submenu rows. sizeHint sets
 * only the height, letting it grow with the font.
 */
#include "zqcustomtbxrowdelegate.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// RowHeight is the minimum row height; SubmenuRoom is the width kept free at the right of submenu
// rows for the divider and arrow.
constexpr int RowHeight = 20;
constexpr int SubmenuRoom = 30;

} // namespace

QSize TZQCustomTBXRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index);
    // Larger fonts get taller rows rather than cut captions.
    // Long captions are cut with an ellipsis: the rows need no width of their own.
    return QSize(TextLeft, qMax(RowHeight, option.fontMetrics.height() + 4));
}

void TZQCustomTBXRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const QRect row = option.rect;
    painter->save();
    painter->fillRect(row, Qt::white);
    // The gradient runs horizontally across the strip only, from light at its left edge to darker
    // at StripWidth.
    QLinearGradient shade(row.left(), 0, row.left() + StripWidth, 0);
    shade.setColorAt(0, QColor(224, 224, 224));
    shade.setColorAt(1, QColor(171, 171, 171));
    painter->fillRect(QRect(row.left(), row.top(), StripWidth, row.height()), shade);

    const QPalette &palette = option.palette;
    if (option.state & QStyle::State_Selected) {
        QColor fill = palette.color(QPalette::Highlight);
        // A translucent highlight keeps the strip and check visible; the outline is drawn one
        // pixel in so it stays inside the row.
        fill.setAlpha(70);
        painter->fillRect(row, fill);
        painter->setPen(palette.color(QPalette::Highlight));
        painter->drawRect(row.adjusted(0, 0, -1, -1));
    }

    if (index.data(TZQCustomTBXRole::Checked).toBool()) {
        // A check mark in the strip.
        const qreal x = row.left() + 6, y = row.top() + row.height() / 2.0;
        // The tick starts 6 pixels into the strip, dips 4 down and to the right, then rises to x
        // 18, inside the 24-pixel strip.
        QPainterPath mark;
        mark.moveTo(x, y);
        mark.lineTo(x + 4, y + 4);
        mark.lineTo(x + 12, y - 5);
        // Antialiasing is switched off again before the straight lines that follow.
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Qt::black, 2));
        painter->drawPath(mark);
        painter->setRenderHint(QPainter::Antialiasing, false);
    }

    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    // The 16-pixel picture is centred in the row, one pixel low: on a 20-pixel row its top is 3
    // below the row's.
    if (!icon.isNull())
        icon.paint(painter, QRect(row.left() + 3, row.top() + (row.height() - 16) / 2 + 1, 16, 16));

    if (index.data(TZQCustomTBXRole::IsSeparator).toBool()) {
        // A raised bar across the row.
        const int y = row.top() + row.height() / 2;
        // The bar clears the strip area and leaves 10 pixels at the right; a dark line over a
        // white one below it reads as raised.
        const int left = row.left() + 32, right = row.right() - 10;
        painter->setPen(palette.color(QPalette::Mid));
        painter->drawLine(left, y, right, y);
        painter->setPen(Qt::white);
        painter->drawLine(left, y + 1, right, y + 1);
        // Separators end here, so the painter is restored on this path too.
        painter->restore();
        return;
    }

    const bool submenu = index.data(TZQCustomTBXRole::HasSubmenu).toBool();
    // The caption box starts at TextLeft and keeps 2 pixels free at the right, or SubmenuRoom for
    // submenus: a 200-pixel row gives 169 or 141 pixels.
    QRect text(row.left() + TextLeft, row.top(), row.width() - TextLeft - (submenu ? SubmenuRoom : 2), row.height());
    QFont font = option.font;
    font.setBold(index.data(TZQCustomTBXRole::IsDefault).toBool());
    painter->setFont(font);
    painter->setPen(palette.color(QPalette::Text));
    // The caption is elided with the bold or normal font actually set, so the measured width
    // matches what is drawn.
    const QString caption = QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                          text.width());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);

    if (submenu) {
        // The divider sits 22 pixels from the right edge, and the 10-pixel arrow starts 4 past it,
        // inside the submenu room.
        const int divider = row.right() - SubmenuRoom + 8;
        painter->setPen(palette.color(QPalette::Mid));
        painter->drawLine(divider, row.top() + 3, divider, row.bottom() - 3);
        QStyleOption arrow;
        arrow.rect = QRect(divider + 4, row.top() + (row.height() - 10) / 2, 10, 10);
        arrow.palette = palette;
        arrow.state = QStyle::State_Enabled;
        // The arrow is drawn with the list's own style when the widget is known, else with the
        // application style.
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
    }
    painter->restore();
}
