/*
 * A form drop-down that takes the mouse wheel only when focused; otherwise it hands the wheel to
 * the surrounding scroll area. It signals just before its list opens.
 */
#include "formcombobox.h"

#include <QWheelEvent>

#include "formscrollarea.h"

TFormComboBox::TFormComboBox(QWidget *parent) : QComboBox(parent)
{
    // StrongFocus takes focus by Tab or click, never by wheel, so the wheel check below holds.
    setFocusPolicy(Qt::StrongFocus); // the wheel alone gives no focus
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
}

void TFormComboBox::showPopup()
{
    // Emitted before the base call, so a handler can fill the list before it is shown.
    emit AboutToPopup();
    QComboBox::showPopup();
}

void TFormComboBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        // When the scroll area declines the wheel, ignoring the event lets it propagate to the
        // parent.
        if (!TFormScrollArea::PassWheel(this, event))
            event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
