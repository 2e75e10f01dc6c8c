/*
 * A table view that accepts drops only of local files, and only while accepting is switched on.
 * Drag enter, drag move and drop all filter through LocalPaths, so a refusal at any stage matches
 * the others; an accepted drop emits FilesDropped with the paths.
 */
#include "filedroptable.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

TFileDropTable::TFileDropTable(QWidget *parent) : QTableView(parent)
{
    setAcceptDrops(true);
    // Item views receive drag events on their viewport, so the viewport must accept drops too.
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

QStringList TFileDropTable::LocalPaths(const QMimeData *data) const
{
    QStringList paths;
    // An empty list means refuse: accepting is off, there is no data, or there are no URLs.
    if (!m_acceptsFiles || !data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    return paths;
}

void TFileDropTable::dragEnterEvent(QDragEnterEvent *event)
{
    // Drag enter must be accepted, or no move or drop events follow.
    if (LocalPaths(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void TFileDropTable::dragMoveEvent(QDragMoveEvent *event)
{
    if (LocalPaths(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void TFileDropTable::dropEvent(QDropEvent *event)
{
    const QStringList paths = LocalPaths(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit FilesDropped(paths);
}
