/*
 * Builds and shows the member pop-up. SetEntries turns each entry into an item that carries its
 * insert text, name, kind and parameter/type tail under the custom roles. The delegate paints
 * every row from those roles, not from the item's own display text. Filter hides the rows whose
 * name does not begin with the typed prefix and selects the first row still shown, and
 * MoveSelection steps over shown rows only. FitRows and ShowAt size the window from the delegate's
 * row widths and then place it on screen.
 */
#include "memberlist.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "utf8text.h"

namespace {

// The most rows in view at once. FitRows caps the height at this many rows and adds a scroll bar
// beyond it, and PageRows derives the page step from it.
constexpr int kVisibleRows = 10;
// Upper bound in pixels on the width FitRows passes to resize; longer rows are cut off at the
// right edge.
constexpr int kMaxWidth = 640;

// Takes the font by value, so the caller's font is left unchanged. The name run and the row height
// both use it, so paint, sizeHint and FitRows measure alike.
QFont BoldOf(QFont font)
{
    font.setBold(true);
    return font;
}

// Three runs per row: the kind label in its colour in a column of its own, the name in bold,
// then the parameters and the type.
class TMemberDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Width of the widest of the three labels plus a space, so the name starts at the same x on
    // every row whatever the row's kind.
    static int LabelWidth(const QFont &font)
    {
        const QFontMetrics metrics(font);
        int width = 0;
        for (auto kind : {TMemberKind::Property, TMemberKind::Function, TMemberKind::Procedure})
            width = std::max(width, metrics.horizontalAdvance(TMemberList::KindLabel(kind) + u' '));
        return width;
    }

    // The 8 pixels match the 4-pixel inset on each side in paint. Both sizeHint and FitRows use
    // this sum of label column, bold name and regular tail.
    static int RowWidth(const QModelIndex &index, const QFont &font)
    {
        return 8 + LabelWidth(font) + QFontMetrics(BoldOf(font)).horizontalAdvance(index.data(TMemberList::NameRole).toString()) +
               QFontMetrics(font).horizontalAdvance(index.data(TMemberList::TailRole).toString());
    }

    // Draws the styled item background with the text cleared, so selection and hover still show
    // without the item's default text, then draws the three runs over it.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem base = option;
        initStyleOption(&base, index);
        base.text.clear();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &base, painter, widget);

        // On a selected row the label takes the highlighted-text colour instead of the kind
        // colour, so it reads against the highlight.
        const bool selected = option.state & QStyle::State_Selected;
        const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const auto kind = static_cast<TMemberKind>(index.data(TMemberList::KindRole).toInt());
        QRect rect = option.rect.adjusted(4, 0, -4, 0);
        painter->save();
        painter->setFont(option.font);
        painter->setPen(selected ? text : TMemberList::KindColour(kind));
        painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, TMemberList::KindLabel(kind));
        // Moves the left edge by the label column width, not by this row's own label, which keeps
        // the names aligned.
        rect.setLeft(rect.left() + LabelWidth(option.font));

        const QFont bold = BoldOf(option.font);
        const QString name = index.data(TMemberList::NameRole).toString();
        painter->setPen(text);
        painter->setFont(bold);
        painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, name);
        // The name is measured with the bold font it was drawn in, so the tail starts right after
        // it.
        rect.setLeft(rect.left() + QFontMetrics(bold).horizontalAdvance(name));
        painter->setFont(option.font);
        painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, index.data(TMemberList::TailRole).toString());
        painter->restore();
    }

    // Height is the bold line height plus 2, the same row height FitRows uses to size the window.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QFontMetrics metrics(BoldOf(option.font));
        return {RowWidth(index, option.font), metrics.height() + 2};
    }
};

QString JoinParams(const std::vector<std::string> &params)
{
    QStringList list;
    for (const auto &param : params)
        list << Qs(param);
    return list.join(QStringLiteral("; "));
}

} // namespace

TMemberList::TMemberList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("ClassHint"));
    // A tool tip window: shown without taking the focus from the pane that forwards the keys.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // All rows share one height (sizeHint gives each the same), so the view can size rows from a
    // single one.
    setUniformItemSizes(true);
    setItemDelegate(new TMemberDelegate(this));
    // Makes the clicked row current before emitting EntryClicked, so a receiver reading
    // SelectedInsertText gets that row.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        setCurrentItem(item);
        emit EntryClicked();
    });
}

// Procedure and any value outside the three listed kinds fall through to the Procedure label;
// KindColour falls through the same way.
QString TMemberList::KindLabel(TMemberKind kind)
{
    switch (kind) {
    case TMemberKind::Property:
        return QStringLiteral("Property");
    case TMemberKind::Function:
        return QStringLiteral("Function");
    case TMemberKind::Procedure:
        break;
    }
    return QStringLiteral("Procedure");
}

QColor TMemberList::KindColour(TMemberKind kind)
{
    switch (kind) {
    case TMemberKind::Property:
        return {50, 205, 50};
    case TMemberKind::Function:
        return {0, 0, 255};
    case TMemberKind::Procedure:
        break;
    }
    return {65, 105, 225};
}

// Replaces every item. For example, a Function with params "a: Integer" and "b: String" and result
// "Boolean" gets the tail "(a: Integer; b: String)  :Boolean". No params means no parentheses, and
// a Procedure gets no type part.
void TMemberList::SetEntries(const std::vector<TMemberEntry> &entries)
{
    clear();
    for (const auto &entry : entries) {
        QString tail;
        if (!entry.Params.empty())
            tail = u'(' + JoinParams(entry.Params) + u')';
        if (entry.Kind != TMemberKind::Procedure)
            tail += QStringLiteral("  :") + Qs(entry.ResultType);
        auto *item = new QListWidgetItem(KindLabel(entry.Kind) + u' ' + Qs(entry.Name) + tail, this);
        item->setData(InsertTextRole, Qs(entry.InsertText));
        item->setData(NameRole, Qs(entry.Name));
        item->setData(KindRole, static_cast<int>(entry.Kind));
        item->setData(TailRole, tail);
    }
}

// An empty prefix shows every row, since every name starts with it. When nothing matches, the
// current item becomes null and SelectedInsertText returns empty. A hidden list is not resized
// here; ShowAt sizes it later.
int TMemberList::Filter(const QString &prefix)
{
    QListWidgetItem *first = nullptr;
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem *entry = item(row);
        const bool shown = entry->data(NameRole).toString().startsWith(prefix, Qt::CaseInsensitive);
        entry->setHidden(!shown);
        if (shown && !first)
            first = entry;
    }
    setCurrentItem(first);
    if (first)
        scrollToItem(first, QAbstractItemView::PositionAtTop);
    // Fewer rows, a shorter list.
    if (isVisible())
        FitRows();
    return ShownCount();
}

int TMemberList::ShownCount() const
{
    int shown = 0;
    for (int row = 0; row < count(); ++row)
        shown += item(row)->isHidden() ? 0 : 1;
    return shown;
}

// Empty when no row is current or when the current row is hidden.
QString TMemberList::SelectedInsertText() const
{
    const QListWidgetItem *selected = currentItem();
    return selected && !selected->isHidden() ? selected->data(InsertTextRole).toString() : QString();
}

// One less than kVisibleRows, so a page step moves 9 rows.
int TMemberList::PageRows() const { return kVisibleRows - 1; }

// Works on the row numbers of the shown items. When the current row is not among them it starts
// from the first shown row. With 5 shown rows and the current one at position 3, rows = +9 clamps
// to position 4 and rows = -9 clamps to 0.
void TMemberList::MoveSelection(int rows)
{
    std::vector<int> shown;
    for (int row = 0; row < count(); ++row) {
        if (!item(row)->isHidden())
            shown.push_back(row);
    }
    if (shown.empty())
        return;
    const auto at = std::find(shown.begin(), shown.end(), currentRow());
    const int from = at == shown.end() ? 0 : static_cast<int>(at - shown.begin());
    const int to = std::clamp(from + rows, 0, static_cast<int>(shown.size()) - 1);
    setCurrentRow(shown[static_cast<size_t>(to)]);
    scrollToItem(currentItem());
}

// Width is taken over every row, hidden ones too, so narrowing the filter shrinks only the height.
// With 25 rows shown, 10 rows fit in view and the scroll bar width is added; with 0 shown the
// clamp still gives 1 row.
void TMemberList::FitRows()
{
    int width = 0;
    for (int row = 0; row < count(); ++row)
        width = std::max(width, TMemberDelegate::RowWidth(indexFromItem(item(row)), font()));
    const int rowHeight = QFontMetrics(BoldOf(font())).height() + 2;
    const int rows = std::clamp(ShownCount(), 1, kVisibleRows);
    const int frame = 2 * frameWidth();
    const int scrollBar = ShownCount() > kVisibleRows ? verticalScrollBar()->sizeHint().width() : 0;
    resize(std::min(width + frame + scrollBar + 8, kMaxWidth), rows * rowHeight + frame);
}

// FitRows runs first, so the width and height used below are the new size. The x coordinate is
// clamped so the right edge stays on screen, but never left of the screen's left edge. If screenAt
// finds no screen, position is used unchanged.
void TMemberList::ShowAt(const QPoint &position, int lineHeight)
{
    FitRows();
    QPoint place = position;
    if (const QScreen *screen = QApplication::screenAt(position)) {
        const QRect area = screen->availableGeometry();
        place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() - this->width())));
        if (place.y() + height() > area.bottom())
            place.setY(std::max(area.top(), place.y() - lineHeight - height())); // above the line
    }
    move(place);
    show();
    raise();
}
