#include "formcombobox.h"

#include <QWheelEvent>

TFormComboBox::TFormComboBox(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus); // the wheel alone gives no focus
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
}

void TFormComboBox::showPopup()
{
    emit AboutToPopup();
    QComboBox::showPopup();
}

void TFormComboBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore(); // on to the scroll area
        return;
    }
    QComboBox::wheelEvent(event);
}
