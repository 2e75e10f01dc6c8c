/*
 * Paints each row of the file list from the model's item for that index: first a background, then
 * one line of text whose colour and weight come from TextColour, cut with an ellipsis at the row's
 * edge. The colour rules come from the [Filer] colours given through SetColours, and a rule left
 * invalid keeps the colour it would have replaced. sizeHint gives every row the same height,
 * measured with a bold font.
 */
#include "filelistdelegate.h"

#include "filelistitem.h"
#include "filelistmodel.h"

#include <QLocale>
#include <QPainter>

TFileListDelegate::TFileListDelegate(const TFileListModel &model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

QString TFileListDelegate::RowText(const TFileListItem &item)
{
    // Folders are shown in brackets; a 12-byte file named a.iss reads "a.iss : 12 : " followed by
    // its time in the locale's short format.
    const QString name = item.IsFolder ? u'[' + item.Name + u']' : item.Name;
    return name + QStringLiteral(" : ") + QString::number(item.Size) + QStringLiteral(" : ") +
           QLocale().toString(item.Time, QLocale::ShortFormat);
}

QColor TFileListDelegate::TextColour(const TFileListItem &item, const QColor &fontColour, bool &bold) const
{
    QColor colour = fontColour;
    // Rules are applied in order and only valid ones take effect, so the last matching valid rule
    // wins: a read-only .exe takes the Exe colour when that colour is set.
    auto apply = [&colour](const QColor &rule) {
        if (rule.isValid())
            colour = rule;
    };
    if (item.Attributes & TFileListItem::ReadOnly)
        apply(m_colours.ReadOnly);
    if (item.Attributes & TFileListItem::Hidden)
        apply(m_colours.Hidden);
    if (item.Attributes & TFileListItem::System)
        apply(m_colours.System);
    const QString lower = item.Name.toLower();
    // Extensions are compared on the lower-cased name, so A.EXE and a.exe match alike; bold is
    // only ever set to true here, never cleared.
    if (!item.IsFolder && lower.endsWith(QLatin1String(".exe"))) {
        apply(m_colours.Exe);
        bold = true;
    }
    if (!item.IsFolder && (lower.endsWith(QLatin1String(".iss")) || lower.endsWith(QLatin1String(".isl")) ||
                           lower.endsWith(QLatin1String(".isi")))) {
        apply(m_colours.Editor);
        bold = true;
    }
    // Folders are checked last, so their colour overrides any attribute colour.
    if (item.IsFolder) {
        apply(m_colours.Directory);
        bold = true;
    }
    return colour;
}

void TFileListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TFileListItem item = m_model.Item(index);
    const QWidget *widget = option.widget;
    // The widget's palette and font are used in place of the option's whenever a widget is given.
    const QPalette &palette = widget ? widget->palette() : option.palette;
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    QColor background = palette.color(QPalette::Base);
    // Selected rows use SelLine when it is set, and the palette's highlight otherwise.
    if (selected)
        background = m_colours.SelLine.isValid() ? m_colours.SelLine : palette.color(QPalette::Highlight);
    painter->fillRect(option.rect, background);
    QFont font = widget ? widget->font() : option.font;
    // Starts from the font's own weight, which TextColour can only turn to bold.
    bool bold = font.bold();
    painter->setPen(TextColour(item, palette.color(QPalette::Text), bold));
    font.setBold(bold);
    painter->setFont(font);
    // Two pixels of padding on each side, and elision uses this narrower width so the text stays
    // clear of the edges.
    const QRect textRect = option.rect.adjusted(2, 0, -2, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(font).elidedText(RowText(item), Qt::ElideRight, textRect.width()));
    // Focus is drawn as a dotted rectangle in the text colour, just inside the row.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(palette.color(QPalette::Text), 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize TFileListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // One size for every row (the list asks once, however many entries a folder holds); rows
    // span the list's width and long texts are cut at its edge.
    const QWidget *widget = option.widget;
    QFont font = widget ? widget->font() : option.font;
    // Measured with the bold font so that bold rows fit, plus 4 pixels: a font 16 pixels high
    // gives rows 20 pixels high.
    font.setBold(true);
    return {1, QFontMetrics(font).height() + 4};
}
