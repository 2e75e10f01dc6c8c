// Draws the program's own command pictures into PNG files beside this source, one folder per
// size. The program uses them where the desktop's icon theme has no picture of that name.
// Not part of the normal build: build the target tessarin_drawicons and run it with this
// folder as its argument after changing a picture, then list new files in icons.qrc.

#include <QGuiApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Every picture is drawn on a 48 by 48 grid and scaled to the size written.
using TDraw = std::function<void(QPainter &)>;

const QColor Outline(0x55, 0x57, 0x53);
const QColor Paper(0xff, 0xff, 0xff);
const QColor PaperShade(0xe4, 0xe6, 0xe1);
const QColor Blue(0x34, 0x65, 0xa4);
const QColor DarkBlue(0x20, 0x4a, 0x87);
const QColor Green(0x4e, 0x9a, 0x06);
const QColor LightGreen(0x73, 0xd2, 0x16);
const QColor Red(0xcc, 0x00, 0x00);
const QColor Yellow(0xed, 0xd4, 0x00);
const QColor DarkYellow(0xc4, 0xa0, 0x00);
const QColor Orange(0xf5, 0x79, 0x00);

QPen Stroke(const QColor &colour, qreal width = 2.5)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with its top right corner folded, in the rectangle x, y, w, h.
void Page(QPainter &p, qreal x, qreal y, qreal w, qreal h)
{
    const qreal fold = w * 0.32;
    QPainterPath sheet;
    sheet.moveTo(x, y);
    sheet.lineTo(x + w - fold, y);
    sheet.lineTo(x + w, y + fold);
    sheet.lineTo(x + w, y + h);
    sheet.lineTo(x, y + h);
    sheet.closeSubpath();
    p.setPen(Stroke(Outline));
    p.setBrush(Paper);
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(x + w - fold, y);
    corner.lineTo(x + w - fold, y + fold);
    corner.lineTo(x + w, y + fold);
    p.setBrush(PaperShade);
    p.drawPath(corner);
    // Lines of text.
    p.setPen(Stroke(QColor(0xba, 0xbd, 0xb6), 2));
    for (qreal line = y + fold + 5; line < y + h - 4; line += 5)
        p.drawLine(QPointF(x + 5, line), QPointF(x + w - 5, line));
}

// A round badge with a white mark, for the corner of a picture.
void Badge(QPainter &p, const QPointF &centre, const QColor &colour, bool cross)
{
    p.setPen(Stroke(colour.darker(130), 2));
    p.setBrush(colour);
    p.drawEllipse(centre, 10, 10);
    p.setPen(Stroke(Qt::white, 3.5));
    if (cross) {
        p.drawLine(centre + QPointF(-4.5, -4.5), centre + QPointF(4.5, 4.5));
        p.drawLine(centre + QPointF(-4.5, 4.5), centre + QPointF(4.5, -4.5));
    } else {
        p.drawLine(centre + QPointF(-5.5, 0), centre + QPointF(5.5, 0));
        p.drawLine(centre + QPointF(0, -5.5), centre + QPointF(0, 5.5));
    }
}

// A diskette in the square x, y, size.
void Diskette(QPainter &p, qreal x, qreal y, qreal size)
{
    const qreal u = size / 40;
    p.setPen(Stroke(DarkBlue, 2.5));
    p.setBrush(Blue);
    p.drawRoundedRect(QRectF(x, y, size, size), 3 * u, 3 * u);
    // The label.
    p.setPen(Stroke(Outline, 1.5));
    p.setBrush(Paper);
    p.drawRect(QRectF(x + 7 * u, y + 3 * u, 26 * u, 17 * u));
    p.setPen(Stroke(QColor(0xba, 0xbd, 0xb6), 2));
    p.drawLine(QPointF(x + 11 * u, y + 9 * u), QPointF(x + 29 * u, y + 9 * u));
    p.drawLine(QPointF(x + 11 * u, y + 14 * u), QPointF(x + 29 * u, y + 14 * u));
    // The shutter.
    p.setPen(Stroke(Outline, 1.5));
    p.setBrush(QColor(0xd3, 0xd7, 0xcf));
    p.drawRect(QRectF(x + 10 * u, y + 25 * u, 20 * u, 13 * u));
    p.setPen(Qt::NoPen);
    p.setBrush(DarkBlue);
    p.drawRect(QRectF(x + 14 * u, y + 28 * u, 5 * u, 7 * u));
}

void Pencil(QPainter &p)
{
    p.save();
    p.translate(36, 36);
    p.rotate(-45);
    p.setPen(Stroke(QColor(0xce, 0x5c, 0x00), 2));
    p.setBrush(Orange);
    p.drawRect(QRectF(-4, -16, 8, 20));
    QPainterPath tip;
    tip.moveTo(-4, 4);
    tip.lineTo(4, 4);
    tip.lineTo(0, 13);
    tip.closeSubpath();
    p.setBrush(QColor(0xe9, 0xb9, 0x6e));
    p.drawPath(tip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x34, 0x36));
    p.drawEllipse(QPointF(0, 11), 1.6, 1.6);
    p.restore();
}

void Folder(QPainter &p)
{
    QPainterPath back;
    back.moveTo(4, 10);
    back.lineTo(18, 10);
    back.lineTo(22, 14);
    back.lineTo(42, 14);
    back.lineTo(42, 40);
    back.lineTo(4, 40);
    back.closeSubpath();
    p.setPen(Stroke(DarkYellow));
    p.setBrush(DarkYellow.lighter(115));
    p.drawPath(back);
    Page(p, 10, 8, 26, 22);
    QPainterPath front;
    front.moveTo(4, 40);
    front.lineTo(10, 21);
    front.lineTo(46, 21);
    front.lineTo(41, 40);
    front.closeSubpath();
    p.setPen(Stroke(DarkYellow));
    p.setBrush(Yellow);
    p.drawPath(front);
}

// An arrow along the x axis pointing right, in the square 4..44.
void Arrow(QPainter &p)
{
    QPainterPath arrow;
    arrow.moveTo(6, 18);
    arrow.lineTo(24, 18);
    arrow.lineTo(24, 8);
    arrow.lineTo(43, 24);
    arrow.lineTo(24, 40);
    arrow.lineTo(24, 30);
    arrow.lineTo(6, 30);
    arrow.closeSubpath();
    p.setPen(Stroke(DarkBlue));
    p.setBrush(Blue);
    p.drawPath(arrow);
}

void Refresh(QPainter &p)
{
    const QRectF circle(9, 9, 30, 30);
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(Green, 9));
    p.drawArc(circle, 100 * 16, 290 * 16);
    p.setPen(Stroke(LightGreen, 4.5));
    p.drawArc(circle, 100 * 16, 290 * 16);
    // The head at the end of the arc, near the top, pointing clockwise.
    QPainterPath head;
    head.moveTo(20, 1);
    head.lineTo(33, 9.5);
    head.lineTo(20, 18);
    head.closeSubpath();
    p.setPen(Stroke(Green, 2));
    p.setBrush(LightGreen);
    p.drawPath(head);
}

// A curved arrow turning back to the left (undo); mirrored for redo.
void TurnArrow(QPainter &p)
{
    QPainterPath bend;
    bend.moveTo(14, 17);
    bend.lineTo(28, 17);
    bend.cubicTo(46, 17, 46, 42, 28, 42);
    bend.lineTo(18, 42);
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(DarkBlue, 9));
    p.drawPath(bend);
    p.setPen(Stroke(Blue, 5));
    p.drawPath(bend);
    QPainterPath head;
    head.moveTo(2, 17);
    head.lineTo(17, 5);
    head.lineTo(17, 29);
    head.closeSubpath();
    p.setPen(Stroke(DarkBlue, 2));
    p.setBrush(Blue);
    p.drawPath(head);
}

// Two pages, the front one over the back one.
void TwoPages(QPainter &p)
{
    Page(p, 4, 3, 26, 32);
    Page(p, 18, 13, 26, 32);
}

void Scissors(QPainter &p)
{
    p.setPen(Stroke(Outline, 3.5));
    p.drawLine(QPointF(14, 4), QPointF(32, 32));
    p.drawLine(QPointF(34, 4), QPointF(16, 32));
    p.setPen(Stroke(Red.darker(120), 3));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(13, 38), 7, 7);
    p.drawEllipse(QPointF(35, 38), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(Outline);
    p.drawEllipse(QPointF(24, 19), 2, 2);
}

void Clipboard(QPainter &p)
{
    p.setPen(Stroke(QColor(0x8f, 0x59, 0x02)));
    p.setBrush(QColor(0xc1, 0x7d, 0x11));
    p.drawRoundedRect(QRectF(6, 6, 30, 38), 3, 3);
    p.setPen(Stroke(Outline, 2));
    p.setBrush(QColor(0xd3, 0xd7, 0xcf));
    p.drawRoundedRect(QRectF(14, 2, 14, 8), 2, 2);
    Page(p, 20, 16, 24, 30);
}

void Eraser(QPainter &p)
{
    Page(p, 6, 3, 28, 38);
    // A red badge with a minus.
    const QPointF centre(35, 36);
    p.setPen(Stroke(Red.darker(130), 2));
    p.setBrush(Red);
    p.drawEllipse(centre, 10, 10);
    p.setPen(Stroke(Qt::white, 3.5));
    p.drawLine(centre + QPointF(-5.5, 0), centre + QPointF(5.5, 0));
}

void SelectAllPicture(QPainter &p)
{
    Page(p, 8, 3, 32, 42);
    QPen dashes(Blue, 2.5, Qt::DashLine);
    p.setPen(dashes);
    p.setBrush(QColor(0x34, 0x65, 0xa4, 60));
    p.drawRect(QRectF(3, 10, 42, 28));
}

// Rows of a table, the entries of a list page.
void ListRows(QPainter &p)
{
    p.setPen(Stroke(Outline, 2));
    p.setBrush(Paper);
    p.drawRoundedRect(QRectF(3, 5, 34, 34), 2, 2);
    p.setPen(Stroke(QColor(0xba, 0xbd, 0xb6), 2));
    for (qreal row = 13; row < 37; row += 8)
        p.drawLine(QPointF(3, row), QPointF(37, row));
    p.setPen(Stroke(Blue, 3));
    for (qreal row = 9; row < 37; row += 8)
        p.drawLine(QPointF(8, row), QPointF(30, row));
}

// A magnifying glass, its lens centred at centre with radius r, the handle to the lower right.
void Magnifier(QPainter &p, const QPointF &centre, qreal r)
{
    const QPointF handleStart = centre + QPointF(r * 0.72, r * 0.72);
    p.setPen(Stroke(Outline, r * 0.42));
    p.drawLine(handleStart, handleStart + QPointF(r * 0.85, r * 0.85));
    p.setPen(Stroke(Outline, 3));
    p.setBrush(QColor(0xdd, 0xe8, 0xf4));
    p.drawEllipse(centre, r, r);
    p.setPen(Stroke(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(centre - QPointF(r * 0.6, r * 0.6), QSizeF(r * 1.2, r * 1.2)), 100 * 16, 70 * 16);
}

// A green triangle pointing right, in the square x, y, size.
void Play(QPainter &p, qreal x, qreal y, qreal size)
{
    QPainterPath triangle;
    triangle.moveTo(x + size * 0.15, y);
    triangle.lineTo(x + size, y + size / 2);
    triangle.lineTo(x + size * 0.15, y + size);
    triangle.closeSubpath();
    p.setPen(Stroke(Green, 2.5));
    p.setBrush(LightGreen);
    p.drawPath(triangle);
}

// A red octagon with a white bar: stop.
void StopSign(QPainter &p)
{
    QPainterPath octagon;
    const qreal a = 14, b = 34;
    octagon.moveTo(a, 4);
    octagon.lineTo(b, 4);
    octagon.lineTo(44, a);
    octagon.lineTo(44, b);
    octagon.lineTo(b, 44);
    octagon.lineTo(a, 44);
    octagon.lineTo(4, b);
    octagon.lineTo(4, a);
    octagon.closeSubpath();
    p.setPen(Stroke(Red.darker(130), 2.5));
    p.setBrush(Red);
    p.drawPath(octagon);
    p.setPen(Stroke(Qt::white, 6));
    p.drawLine(QPointF(14, 24), QPointF(34, 24));
}

// A program window with its title bar.
void ProgramWindow(QPainter &p, qreal x, qreal y, qreal w, qreal h)
{
    p.setPen(Stroke(Outline, 2));
    p.setBrush(Paper);
    p.drawRoundedRect(QRectF(x, y, w, h), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawRect(QRectF(x + 1, y + 1, w - 2, 7));
}

// A terminal with a prompt.
void Terminal(QPainter &p)
{
    p.setPen(Stroke(Outline, 2));
    p.setBrush(QColor(0x2e, 0x34, 0x36));
    p.drawRoundedRect(QRectF(3, 6, 38, 30), 3, 3);
    p.setPen(Stroke(Qt::white, 2.5));
    p.drawLine(QPointF(9, 14), QPointF(15, 19));
    p.drawLine(QPointF(15, 19), QPointF(9, 24));
    p.drawLine(QPointF(18, 26), QPointF(28, 26));
}

// A yellow five-pointed star.
void Star(QPainter &p, const QPointF &centre, qreal outer, qreal inner)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? inner : outer;
        const qreal angle = (i * 36 - 90) * 3.14159265 / 180;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(Stroke(DarkYellow, 2));
    p.setBrush(Yellow);
    p.drawPath(star);
}

// A wand with a star at its tip.
void Wand(QPainter &p)
{
    p.setPen(Stroke(QColor(0x2e, 0x34, 0x36), 5));
    p.drawLine(QPointF(8, 42), QPointF(28, 22));
    Star(p, {33, 15}, 12, 5);
}

// Lines of text with an arrow at their left pointing right (indent) or left (unindent).
void IndentLines(QPainter &p, bool more)
{
    p.setPen(Stroke(Outline, 3));
    for (qreal row = 8; row <= 40; row += 8)
        p.drawLine(QPointF(row == 8 || row == 40 ? 6 : 24, row), QPointF(44, row));
    p.setPen(Stroke(Blue, 3.5));
    p.setBrush(Qt::NoBrush);
    const qreal tip = more ? 18 : 4;
    const qreal tail = more ? 4 : 18;
    p.drawLine(QPointF(tail, 24), QPointF(tip, 24));
    p.drawLine(QPointF(tip, 24), QPointF(more ? tip - 6 : tip + 6, 18));
    p.drawLine(QPointF(tip, 24), QPointF(more ? tip - 6 : tip + 6, 30));
}

// A folder with a green arrow going into it.
void FolderImport(QPainter &p)
{
    Folder(p);
    p.setPen(Stroke(Green, 4.5));
    p.drawLine(QPointF(30, 2), QPointF(30, 20));
    p.drawLine(QPointF(30, 20), QPointF(23, 13));
    p.drawLine(QPointF(30, 20), QPointF(37, 13));
}

// A page of program text: angle brackets on the sheet.
void ScriptPage(QPainter &p)
{
    Page(p, 8, 3, 32, 42);
    p.setPen(Stroke(Blue, 3.5));
    p.drawLine(QPointF(20, 22), QPointF(13, 29));
    p.drawLine(QPointF(13, 29), QPointF(20, 36));
    p.drawLine(QPointF(28, 22), QPointF(35, 29));
    p.drawLine(QPointF(35, 29), QPointF(28, 36));
}

// A toolbar strip with three buttons, and a pencil: the toolbars made to the user's taste.
void ToolbarStrip(QPainter &p)
{
    p.setPen(Stroke(Outline, 2));
    p.setBrush(PaperShade);
    p.drawRoundedRect(QRectF(2, 8, 40, 18), 3, 3);
    const QColor buttons[] = {Blue, Green, Red};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Stroke(buttons[i].darker(130), 1.5));
        p.setBrush(buttons[i]);
        p.drawRoundedRect(QRectF(7 + i * 12, 12, 9, 10), 1.5, 1.5);
    }
    Pencil(p);
}

// A page with a preprocessor hash and a small star: the wizard that writes #define lines.
void IncludePage(QPainter &p)
{
    Page(p, 4, 3, 30, 40);
    p.setPen(Stroke(Blue, 3.5));
    p.drawLine(QPointF(15, 17), QPointF(12, 37));
    p.drawLine(QPointF(24, 17), QPointF(21, 37));
    p.drawLine(QPointF(9, 23), QPointF(28, 23));
    p.drawLine(QPointF(8, 31), QPointF(27, 31));
    Star(p, {37, 35}, 10, 4);
}

// A printer with a sheet coming out of it.
void Printer(QPainter &p)
{
    Page(p, 13, 3, 22, 22);
    p.setPen(Stroke(Outline));
    p.setBrush(QColor(0xd3, 0xd7, 0xcf));
    p.drawRoundedRect(QRectF(4, 18, 40, 18), 3, 3);
    p.setBrush(Paper);
    p.drawRect(QRectF(12, 30, 24, 14));
    p.setPen(Stroke(QColor(0xba, 0xbd, 0xb6), 2));
    p.drawLine(QPointF(16, 36), QPointF(32, 36));
    p.drawLine(QPointF(16, 40), QPointF(28, 40));
    p.setPen(Stroke(Green, 2));
    p.setBrush(LightGreen);
    p.drawEllipse(QPointF(38, 24), 2, 2);
}

// A sheet with its margins marked.
void PageSetup(QPainter &p)
{
    Page(p, 8, 3, 32, 42);
    p.setPen(QPen(Blue, 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(13, 14, 22, 26));
}

// A cog wheel: the options.
void Gear(QPainter &p)
{
    QPainterPath wheel;
    const QPointF centre(24, 24);
    for (int tooth = 0; tooth < 8; ++tooth) {
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(tooth * 45.0);
        wheel.addPolygon(turn.map(QPolygonF({{-4.5, -20}, {4.5, -20}, {5.5, -12}, {-5.5, -12}})));
    }
    wheel.addEllipse(centre, 15, 15);
    wheel.setFillRule(Qt::WindingFill);
    p.setPen(Stroke(Outline, 2));
    p.setBrush(QColor(0x88, 0x8a, 0x85));
    p.drawPath(wheel.simplified());
    p.setBrush(Paper);
    p.drawEllipse(centre, 6, 6);
}

// A cardboard box with a zipper down its front: a packed archive.
void ZipBox(QPainter &p)
{
    const QColor cardboard(0xe9, 0xb9, 0x6e);
    p.setPen(Stroke(QColor(0x8f, 0x59, 0x02), 2));
    p.setBrush(cardboard);
    p.drawRect(QRectF(6, 14, 36, 28));
    p.setBrush(cardboard.darker(115));
    p.drawPolygon(QPolygonF({{6, 14}, {12, 5}, {36, 5}, {42, 14}}));
    // The zipper: a dark band with teeth.
    p.setPen(Stroke(Outline, 5));
    p.drawLine(QPointF(24, 6), QPointF(24, 41));
    p.setPen(Stroke(Paper, 2));
    for (qreal y = 9; y < 40; y += 5)
        p.drawLine(QPointF(22.5, y), QPointF(25.5, y));
}

// A sheet with a stamp in its corner: a document made from a template.
void TemplatePage(QPainter &p)
{
    Page(p, 6, 3, 30, 40);
    p.setPen(Stroke(DarkBlue, 2));
    p.setBrush(Blue);
    p.drawRect(QRectF(28, 32, 14, 7));
    p.drawRect(QRectF(33, 24, 4, 8));
    p.drawEllipse(QPointF(35, 22), 4, 3);
}

struct TPicture
{
    const char *Name;
    TDraw Draw;
};

std::vector<TPicture> Pictures()
{
    return {
        {"document-new", [](QPainter &p) { Page(p, 8, 3, 28, 38); Badge(p, {35, 36}, Green, false); }},
        {"document-open", Folder},
        {"document-save", [](QPainter &p) { Diskette(p, 4, 4, 40); }},
        {"document-save-as", [](QPainter &p) { Diskette(p, 2, 2, 36); Pencil(p); }},
        {"document-save-all", [](QPainter &p) { Diskette(p, 2, 2, 30); Diskette(p, 16, 16, 30); }},
        {"document-close", [](QPainter &p) { Page(p, 8, 3, 28, 38); Badge(p, {35, 36}, Red, true); }},
        {"document-close-all",
         [](QPainter &p) { Page(p, 3, 2, 24, 32); Page(p, 12, 9, 24, 32); Badge(p, {36, 37}, Red, true); }},
        {"view-refresh", Refresh},
        {"go-next", Arrow},
        {"go-previous", [](QPainter &p) { p.translate(48, 0); p.scale(-1, 1); Arrow(p); }},
        {"edit-undo", TurnArrow},
        {"edit-redo", [](QPainter &p) { p.translate(48, 0); p.scale(-1, 1); TurnArrow(p); }},
        {"edit-copy", TwoPages},
        {"edit-cut", Scissors},
        {"edit-paste", Clipboard},
        {"edit-delete", Eraser},
        {"edit-select-all", SelectAllPicture},
        {"list-add", [](QPainter &p) { ListRows(p); Badge(p, {35, 36}, Green, false); }},
        {"document-edit", [](QPainter &p) { ListRows(p); Pencil(p); }},
        {"format-indent-more", [](QPainter &p) { IndentLines(p, true); }},
        {"format-indent-less", [](QPainter &p) { IndentLines(p, false); }},
        {"folder-import", FolderImport},
        {"text-x-script", ScriptPage},
        {"run-build", [](QPainter &p) { Page(p, 4, 3, 28, 38); Play(p, 22, 22, 22); }},
        {"debug-run", [](QPainter &p) { ProgramWindow(p, 3, 4, 34, 30); Play(p, 22, 22, 22); }},
        {"process-stop", StopSign},
        {"media-playback-start", [](QPainter &p) { Play(p, 6, 6, 36); }},
        {"system-run", [](QPainter &p) { Terminal(p); Play(p, 24, 24, 20); }},
        {"edit-clear", [](QPainter &p) { ListRows(p); Badge(p, {35, 36}, Red, true); }},
        {"tools-wizard", Wand},
        {"tessarin-issi", IncludePage},
        {"tessarin-scriptwiz",
         [](QPainter &p) {
             // The script page with a small wand: entries written into the script by a wizard.
             ScriptPage(p);
             p.translate(14, 14);
             p.scale(0.7, 0.7);
             Wand(p);
         }},
        {"configure-toolbars", ToolbarStrip},
        {"preferences-system", Gear},
        {"package-x-generic", ZipBox},
        {"text-x-generic-template", TemplatePage},
        {"document-print", Printer},
        {"document-print-preview", [](QPainter &p) { Printer(p); Magnifier(p, {30, 30}, 10); }},
        {"document-page-setup", PageSetup},
        {"edit-find", [](QPainter &p) { Page(p, 4, 3, 28, 38); Magnifier(p, {26, 24}, 12); }},
        {"edit-find-next",
         [](QPainter &p) {
             Page(p, 4, 3, 28, 38);
             Magnifier(p, {20, 18}, 10);
             p.translate(22, 22);
             p.scale(0.55, 0.55);
             Arrow(p);
         }},
        {"edit-find-replace", [](QPainter &p) { Page(p, 4, 3, 28, 38); Magnifier(p, {20, 19}, 10); Pencil(p); }},
        {"system-search",
         [](QPainter &p) {
             Magnifier(p, {20, 20}, 13);
             // A caret in the lens: the search follows what is typed.
             p.setPen(Stroke(Blue, 3));
             p.drawLine(QPointF(20, 12), QPointF(20, 28));
         }},
    };
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessarin_drawicons FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 24, 32, 48}) {
        const QString sizeFolder = folder.filePath(QString::number(size));
        QDir().mkpath(sizeFolder);
        for (const TPicture &picture : Pictures()) {
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(size / 48.0, size / 48.0);
            picture.Draw(painter);
            painter.end();
            const QString file = sizeFolder + QStringLiteral("/%1.png").arg(QString::fromLatin1(picture.Name));
            if (!image.save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
