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

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    int m_partialDelta = 0; // of a notch, from fine-grained wheels
};
