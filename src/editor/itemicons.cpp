/*
 * Draws the two 16 by 16 state marks for the first column of the list pages: a plain sheet, and
 * the same sheet with a pencil. Each is painted once into a pixmap the first time ItemStateIcon is
 * called and then kept in a function static, so every caller shares the same two QIcon objects.
 */
#include "itemicons.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int Size = 16;

// A sheet with a folded corner: the entry as written.
QIcon DrawUnchanged()
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    // Coordinates end in .5 so that the 1-pixel lines fall on pixel centres and stay sharp under
    // antialiasing.
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(9.5, 1.5);
    sheet.lineTo(12.5, 4.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(0x70, 0x78, 0x80), 1));
    painter.setBrush(QColor(0xf4, 0xf6, 0xf8));
    painter.drawPath(sheet);
    painter.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
    painter.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
    painter.setPen(QPen(QColor(0xa0, 0xa8, 0xb0), 1));
    for (double y : {7.5, 9.5, 11.5})
        painter.drawLine(QPointF(5.5, y), QPointF(10.5, y));
    return QIcon(pixmap);
}

// The same sheet with an orange pencil across it: the entry was edited.
QIcon DrawChanged()
{
    // Starts from the plain sheet's pixmap, so any change to the sheet shows in both marks.
    QPixmap pixmap = DrawUnchanged().pixmap(Size, Size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the sheet's middle and turns 45 degrees; the pencil body runs from y -7
    // to 3, and the tip from 3 to 6.5.
    painter.translate(9, 8);
    painter.rotate(45);
    painter.setPen(QPen(QColor(0x80, 0x40, 0x00), 1));
    painter.setBrush(QColor(0xf0, 0x90, 0x20));
    painter.drawRect(QRectF(-2, -7, 4, 10));
    QPainterPath tip;
    tip.moveTo(-2, 3);
    tip.lineTo(2, 3);
    tip.lineTo(0, 6.5);
    tip.closeSubpath();
    painter.setBrush(QColor(0x40, 0x30, 0x20));
    painter.drawPath(tip);
    return QIcon(pixmap);
}

} // namespace

const QIcon &ItemStateIcon(bool changed)
{
    // Both icons are built on the first call, whichever state is asked for. QPixmap needs a
    // running QGuiApplication, so the first call must come after it is made.
    static const QIcon unchanged = DrawUnchanged();
    static const QIcon edited = DrawChanged();
    return changed ? edited : unchanged;
}
