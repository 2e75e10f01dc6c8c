/*
 * A list of toolbar rows whose rows move by drag and drop, only between lists it accepts. A drag
 * carries just the source list's object name under a private MIME type, not the rows themselves.
 * The receiving list checks that name against m_accepted and emits DragOver and Dropped with the
 * source name and target row; whoever listens makes the actual move. A press on the left strip
 * drawn by the row delegate is reported as StripPressed.
 */
#include "zqcustomtbxlistbox.h"

#include "zqcustomtbxrowdelegate.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {

constexpr const char *RowsMimeType = "application/x-tessarin-toolbar-rows";

} // namespace

TZQCustomTBXListBox::TZQCustomTBXListBox(const QString &objectName, QWidget *parent) : QListWidget(parent)
{
    setObjectName(objectName);
    setItemDelegate(new TZQCustomTBXRowDelegate(this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
}

QMimeData *TZQCustomTBXListBox::DragData(const QString &source)
{
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(RowsMimeType), source.toUtf8());
    return data;
}

QString TZQCustomTBXListBox::AcceptedSource(const QMimeData *data) const
{
    if (!data || !data->hasFormat(QString::fromLatin1(RowsMimeType)))
        return {};
    const QString source = QString::fromUtf8(data->data(QString::fromLatin1(RowsMimeType)));
    // An empty result means refused: foreign data, a missing format, or a list not in m_accepted.
    // A list with an empty object name can therefore never be a drag source.
    return m_accepted.contains(source) ? source : QString();
}

void TZQCustomTBXListBox::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    // The base handler runs first so the selection is updated before StripPressed. The row is -1
    // on empty space, so presses there are ignored.
    const int row = indexAt(event->position().toPoint()).row();
    if (row >= 0 && event->position().x() < TZQCustomTBXRowDelegate::StripWidth)
        emit StripPressed(row);
}

void TZQCustomTBXListBox::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    if (selectedItems().isEmpty())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(DragData(objectName()));
    // Only a move is offered, and exec's result is ignored; the receiving list's Dropped signal
    // does the work.
    drag->exec(Qt::MoveAction);
}

void TZQCustomTBXListBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (AcceptedSource(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TZQCustomTBXListBox::dragMoveEvent(QDragMoveEvent *event)
{
    const QString source = AcceptedSource(event->mimeData());
    if (source.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // The row is -1 when the pointer is over empty space below the rows, and it is passed on as it
    // stands.
    emit DragOver(source, indexAt(event->position().toPoint()).row());
}

void TZQCustomTBXListBox::dropEvent(QDropEvent *event)
{
    const QString source = AcceptedSource(event->mimeData());
    if (source.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit Dropped(source, indexAt(event->position().toPoint()).row());
}
