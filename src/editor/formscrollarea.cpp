/*
 * Scrolls a directive form by a fixed number of pixels per wheel notch and carries leftover parts
 * of a notch from one event to the next. PassWheel lets a child widget hand its wheel event to the
 * nearest form area above it.
 */
#include "formscrollarea.h"

#include <QScrollBar>
#include <QWheelEvent>

TFormScrollArea::TFormScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

void TFormScrollArea::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    // A turn counts as horizontal only when it has no vertical part at all.
    const bool horizontal = angle.y() == 0 && angle.x() != 0;
    QScrollBar *bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    m_partialDelta += horizontal ? angle.x() : angle.y();
    // 120 is one notch; finer wheels add up to it.
    const int pixels = m_partialDelta * PixelsPerNotch / 120;
    // Only the part turned into pixels is taken off: a step of 30 gives 2 pixels and keeps 6 for
    // the next event.
    m_partialDelta -= pixels * 120 / PixelsPerNotch;
    if (pixels != 0)
        bar->setValue(bar->value() - pixels);
    event->accept();
}

bool TFormScrollArea::PassWheel(QWidget *from, QWheelEvent *event)
{
    // The search starts at the parent, so a form area passed as from does not scroll itself.
    for (QWidget *widget = from ? from->parentWidget() : nullptr; widget; widget = widget->parentWidget()) {
        if (auto *area = qobject_cast<TFormScrollArea *>(widget)) {
            area->wheelEvent(event);
            return true;
        }
    }
    return false;
}
