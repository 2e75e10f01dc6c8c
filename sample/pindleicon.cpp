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
    // Drawn on a 48-unit grid; the small sizes keep fewer details so they stay legible.
    p.scale(size / 48.0, size / 48.0);
    const bool small = size < 24;

    // Tile.
    QLinearGradient tile(0, 0, 0, 48);
    tile.setColorAt(0, QColor(0x3A, 0x8E, 0xD8));
    tile.setColorAt(1, QColor(0x1B, 0x4F, 0x9C));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 9, 9);

    // A sheet of settings with a turned-down corner.
    const qreal left = small ? 9 : 11;
    const qreal top = small ? 6 : 7;
    const qreal right = small ? 39 : 37;
    const qreal bottom = small ? 42 : 41;
    const qreal fold = small ? 10 : 9;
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

    // A section header in orange and the key lines below it.
    const qreal line = small ? 5 : 3;
    const qreal gap = small ? 8 : 6;
    p.setBrush(QColor(0xF2, 0x8C, 0x28));
    p.drawRect(QRectF(left + 4, top + (small ? 5 : 6), small ? 14 : 13, line));
    p.setBrush(QColor(0x5B, 0x6B, 0x7D));
    const int rows = small ? 2 : 4;
    for (int i = 0; i < rows; ++i) {
        const qreal y = top + (small ? 16 : 15) + i * gap;
        const qreal keyWidth = small ? 6 : (i % 2 ? 7 : 9);
        p.drawRect(QRectF(left + 4, y, keyWidth, line));
        p.drawRect(QRectF(left + 4 + keyWidth + (small ? 4 : 3), y,
                          right - left - 8 - keyWidth - (small ? 4 : 3) - (i == rows - 1 ? 5 : 0),
                          line));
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
