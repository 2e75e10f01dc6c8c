#include "pindleicon.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QPixmap PaintPindleIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 48-unit grid whose coordinates are all multiples of 3, so that at 16 and
    // 32 pixels every edge of the sheet and its lines still falls on whole pixels.
    p.scale(size / 48.0, size / 48.0);

    // Tile.
    QLinearGradient tile(0, 0, 0, 48);
    tile.setColorAt(0, QColor(0x3A, 0x8E, 0xD8));
    tile.setColorAt(1, QColor(0x1B, 0x4F, 0x9C));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(0, 0, 48, 48), 9, 9);

    // A sheet of settings with a turned-down corner.
    constexpr qreal left = 9, top = 6, right = 39, bottom = 42, fold = 9;
    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();
    p.setBrush(QColor(0xFB, 0xFB, 0xF6));
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(right - fold, top);
    corner.lineTo(right - fold, top + fold);
    corner.lineTo(right, top + fold);
    corner.closeSubpath();
    p.setBrush(QColor(0xC9, 0xD3, 0xDE));
    p.drawPath(corner);

    // A section header in orange and three key = value lines below it.
    p.setBrush(QColor(0xF2, 0x8C, 0x28));
    p.drawRect(QRectF(15, 12, 15, 3));
    p.setBrush(QColor(0x5B, 0x6B, 0x7D));
    for (int row = 0; row < 3; ++row) {
        const qreal y = 21 + row * 6;
        p.drawRect(QRectF(15, y, 6, 3));
        p.drawRect(QRectF(24, y, row == 2 ? 6 : 9, 3));
    }
    return pixmap;
}

QIcon PindleIcon()
{
    QIcon icon;
    for (int size : {48, 32, 16})
        icon.addPixmap(PaintPindleIcon(size));
    return icon;
}
