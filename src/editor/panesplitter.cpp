/*
 * Gives the vertical splitter handles that turn a left-button double-click into the splitter's
 * HandleDoubleClicked signal; createHandle is the hook QSplitter calls for each handle.
 */
#include "panesplitter.h"

#include <QMouseEvent>
#include <QSplitterHandle>

namespace {

class TPaneSplitterHandle : public QSplitterHandle
{
public:
    TPaneSplitterHandle(Qt::Orientation orientation, TPaneSplitter *parent)
        : QSplitterHandle(orientation, parent), m_owner(parent)
    {
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            emit m_owner->HandleDoubleClicked();
    }

private:
    TPaneSplitter *m_owner;
};

} // namespace

TPaneSplitter::TPaneSplitter(QWidget *parent) : QSplitter(Qt::Vertical, parent)
{
    setOpaqueResize(true); // resizes live
    // Dragging the handle cannot shrink either pane to nothing.
    setChildrenCollapsible(false);
}

QSplitterHandle *TPaneSplitter::createHandle()
{
    return new TPaneSplitterHandle(orientation(), this);
}
