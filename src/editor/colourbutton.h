#pragma once

#include <cstdint>
#include <optional>

#include <QToolButton>

class QAction;

// A colour field of the directive forms: shows the colour (or "なし"); a click picks one
// in the colour dialog, its menu sets "なし". Colours are script values (red in the lowest
// byte; system colours keep their own value).
class TColourButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TColourButton(QWidget *parent = nullptr);

    std::optional<std::uint32_t> Colour() const { return m_colour; }
    // Shows colour without telling anyone: filling the form is no edit.
    void SetColour(std::optional<std::uint32_t> colour);

    // The user's choices (the click and the menu call these).
    void PickColour();
    void ChooseNone();

signals:
    // The user chose a colour or "なし".
    void ColourChosen(std::optional<std::uint32_t> colour);

private:
    void ShowColour();

    std::optional<std::uint32_t> m_colour;
    QAction *m_noneAction = nullptr;
};
