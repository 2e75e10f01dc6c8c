/*
 * A combo box of setting colours stored as int item data: every named colour, then a last entry
 * that opens the colour dialog. SetColour selects the entry with that value, or inserts a custom
 * one (flagged in CustomRole) just above the dialog entry. It records the entry in m_lastIndex,
 * where a cancelled dialog returns. Colour reads the shown entry's data, or clNone when it has
 * none.
 */
#include "colourcombo.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include "colornames.h"
#include "qtcolor.h"

namespace {

constexpr std::uint32_t ScriptSystemBits = 0xFF000000;
constexpr std::uint32_t SettingSystemBits = 0x80000000;
constexpr int CustomRole = Qt::UserRole + 1;

// Scripts write a system colour with the high byte 0xFF, the settings files with the top bit
// only: the same index either way.
TColor SettingColour(std::uint32_t scriptColour)
{
    if ((scriptColour & 0xFF000000) == ScriptSystemBits)
        return static_cast<TColor>(SettingSystemBits | (scriptColour & 0xFF));
    return static_cast<TColor>(scriptColour);
}

// The reverse of SettingColour: any value with the top bit set gets high byte 0xFF and keeps its
// low byte, so 0x80000005 gives 0xFF000005, the form ColourToString receives.
std::uint32_t ScriptColour(TColor colour)
{
    const auto bits = static_cast<std::uint32_t>(colour);
    if (bits & SettingSystemBits)
        return ScriptSystemBits | (bits & 0xFF);
    return bits;
}

QIcon Swatch(TColor colour, const QPalette &palette, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(palette.color(QPalette::WindowText));
    const QRect box(1, 1, size - 3, size - 3);
    // Only real colours get a fill; clNone and the default get an outline, and clNone is also
    // crossed.
    if (colour == clNone || static_cast<std::uint32_t>(colour) == ColourDefault) {
        // No colour of its own: an empty box, crossed for none.
        painter.drawRect(box);
        if (colour == clNone)
            painter.drawLine(box.topLeft(), box.bottomRight());
    } else {
        painter.setBrush(ToQColor(colour, palette));
        painter.drawRect(box);
    }
    return QIcon(pixmap);
}

} // namespace

TColourCombo::TColourCombo(QWidget *parent) : QComboBox(parent)
{
    setMaxVisibleItems(20);
    const int size = fontMetrics().height();
    setIconSize(QSize(size, size));
    for (const TColourName &entry : ColourNames()) {
        const TColor colour = SettingColour(entry.Value);
        // No name is skipped, so none and default are entries too.
        addItem(Swatch(colour, palette(), size), QString::fromLatin1(entry.Name.data(), static_cast<int>(entry.Name.size())),
                colour);
    }
    addItem(QStringLiteral("カスタム..."));
    m_customIndex = count() - 1;
    // Starts on clNone; if no entry holds that value, it becomes the custom entry.
    SetColour(clNone);
    connect(this, &QComboBox::activated, this, &TColourCombo::OnActivated);
}

int TColourCombo::IndexOfColour(TColor colour) const
{
    for (int i = 0; i < count(); ++i) {
        if (i != m_customIndex && itemData(i).isValid() && itemData(i).toInt() == colour)
            return i;
    }
    return -1;
}

int TColourCombo::AddCustomEntry(TColor colour)
{
    // One entry holds the custom colour; a second pick replaces it.
    for (int i = 0; i < count(); ++i) {
        // The old custom entry is found by its flag and removed, and the dialog entry's index
        // drops when the removed entry stood above it, so there is one custom entry at a time.
        if (itemData(i, CustomRole).toBool()) {
            removeItem(i);
            if (i < m_customIndex)
                --m_customIndex;
            break;
        }
    }
    const QString name = QString::fromLatin1(ColourToString(ScriptColour(colour)).c_str());
    insertItem(m_customIndex, Swatch(colour, palette(), iconSize().width()), name, colour);
    setItemData(m_customIndex, true, CustomRole);
    // Returns the new entry's index, which is the dialog entry's old one, and moves the dialog
    // entry down.
    return m_customIndex++;
}

void TColourCombo::SetColour(TColor colour)
{
    int index = IndexOfColour(colour);
    if (index < 0)
        index = AddCustomEntry(colour);
    setCurrentIndex(index);
    m_lastIndex = index;
}

TColor TColourCombo::Colour() const
{
    const QVariant value = currentData();
    return value.isValid() ? static_cast<TColor>(value.toInt()) : clNone;
}

void TColourCombo::OnActivated(int index)
{
    if (index != m_customIndex) {
        // Any other entry becomes the one to return to.
        m_lastIndex = index;
        return;
    }
    // The dialog starts from the previous entry's colour, or white when that gives no valid
    // colour.
    const QColor start = ToQColor(static_cast<TColor>(itemData(m_lastIndex).toInt()), palette());
    const QColor picked = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::white), this);
    if (!picked.isValid()) {
        setCurrentIndex(m_lastIndex);
        return;
    }
    // Packed as 0x00BBGGRR with red in the low byte, then selected like any set value.
    SetColour(static_cast<TColor>(picked.red() | (picked.green() << 8) | (picked.blue() << 16)));
}
