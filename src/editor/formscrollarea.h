#pragma once

#include <QScrollArea>

// The scrolling area of a directive form: a wheel notch moves it by a fixed ten pixels,
// the same on every system, whatever the desktop's lines-per-notch setting.
class TFormScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int PixelsPerNotch = 10;

    explicit TFormScrollArea(QWidget *parent = nullptr);

    // Scrolls the form area that holds from by the wheel event; false when there is none.
    // The form's drop-downs hand the wheel on through it while they have no focus.
    static bool PassWheel(QWidget *from, QWheelEvent *event);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    int m_partialDelta = 0; // of a notch, from fine-grained wheels
};
