#pragma once

#include <QComboBox>

// A drop-down of the directive forms. It leaves the mouse wheel to the scrolling form
// unless it has the focus, so that scrolling past it changes nothing, and it says when its
// list is about to open, for lists filled from the text at that moment.
class TFormComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TFormComboBox(QWidget *parent = nullptr);

    void showPopup() override;

signals:
    void AboutToPopup();

protected:
    void wheelEvent(QWheelEvent *event) override;
};
