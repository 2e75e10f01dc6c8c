/*
 * A tool button holding an optional colour as a packed script value and showing it as a swatch
 * with its name. A click or the menu's first entry runs PickColour, which stores the dialog's
 * choice and emits ColourChosen. The second entry clears the colour and also emits. SetColour only
 * stores and redraws, so filling a form raises no signal. Every path that changes m_colour ends in
 * ShowColour.
 */
#include "colourbutton.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "colornames.h"
#include "qtcolor.h"

namespace {

// Packs the channels with red lowest: red 0x12, green 0x34 and blue 0x56 give 0x563412.
std::uint32_t ScriptColour(const QColor &colour)
{
    return static_cast<std::uint32_t>(colour.red()) | static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16;
}

} // namespace

TColourButton::TColourButton(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::MenuButtonPopup);
    setMinimumWidth(160);
    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("色の選択..."), this, &TColourButton::PickColour);
    m_noneAction = menu->addAction(QStringLiteral("なし"), this, &TColourButton::ChooseNone);
    setMenu(menu);
    connect(this, &QToolButton::clicked, this, &TColourButton::PickColour);
    ShowColour();
}

void TColourButton::SetColour(std::optional<std::uint32_t> colour)
{
    m_colour = colour;
    ShowColour();
}

void TColourButton::PickColour()
{
    QColorDialog dialog(this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (m_colour)
        dialog.setCurrentColor(ToQColor(static_cast<TColor>(*m_colour), palette()));
    // A cancelled dialog or an invalid choice leaves the colour as it was and emits nothing.
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return;
    m_colour = ScriptColour(dialog.selectedColor());
    ShowColour();
    emit ColourChosen(m_colour);
}

void TColourButton::ChooseNone()
{
    m_colour.reset();
    ShowColour();
    emit ColourChosen(m_colour);
}

void TColourButton::ShowColour()
{
    const int side = fontMetrics().height();
    QPixmap swatch(side * 2, side);
    swatch.fill(Qt::transparent);
    if (m_colour) {
        QPainter painter(&swatch);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setBrush(ToQColor(static_cast<TColor>(*m_colour), palette()));
        painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    }
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
    setText(m_colour ? QString::fromStdString(ColourToString(*m_colour)) : QStringLiteral("なし"));
    // "なし" in the menu is enabled only while a colour is set.
    m_noneAction->setEnabled(m_colour.has_value());
}
