/*
 * A combo box whose entries carry setting colours as int item data: an optional unspecified entry
 * first, then the named colours, then a last entry that opens the colour dialog. m_last is the
 * entry whose data is the value, so Value reads it rather than the shown index. ValueChanged is
 * emitted only when a choice moves m_last or SetValue changes the colour. A value with no named
 * entry goes into one reusable entry just above the dialog entry.
 */
#include "colorbox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

#include "colornames.h"
#include "qtcolor.h"

namespace {

// colornames writes system colours with the high byte 0xFF, the settings files with the top
// bit only: the same index either way.
constexpr std::uint32_t ScriptSystemColour = 0xFF000000u;
constexpr std::uint32_t SettingSystemColour = 0x80000000u;

// A high byte of 0xFF becomes the top bit with the same low byte, so 0xFF000005 gives 0x80000005;
// other values pass unchanged.
TColor SettingColour(std::uint32_t scriptColour)
{
    if ((scriptColour & 0xFF000000u) == ScriptSystemColour)
        return static_cast<TColor>(SettingSystemColour | (scriptColour & 0xFFu));
    return static_cast<TColor>(scriptColour);
}

QIcon Swatch(TColor value, const QPalette &palette, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(palette.color(QPalette::WindowText));
    const QRect box(1, 1, size - 3, size - 3);
    const QColor colour = ToQColor(value, palette);
    // No colour of its own: an empty box, crossed for none.
    if (colour.isValid() && static_cast<std::uint32_t>(value) != ColourDefault)
        painter.setBrush(colour);
    painter.drawRect(box);
    if (value == clNone)
        painter.drawLine(box.topLeft(), box.bottomRight());
    return QIcon(pixmap);
}

QString HexText(TColor value)
{
    // A "$" followed by eight zero-padded upper-case hex digits: 0xFF8000 reads "$00FF8000".
    return QStringLiteral("$%1").arg(static_cast<std::uint32_t>(value), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

TColorBox::TColorBox(TNoColour noColour, QWidget *parent) : QComboBox(parent)
{
    const int size = fontMetrics().height();
    setIconSize(QSize(size, size));
    setMaxVisibleItems(20);
    if (noColour == TNoColour::Unspecified)
        addItem(Swatch(clNone, palette(), size), QStringLiteral("<無指定>"), QVariant(static_cast<int>(clNone)));
    for (const TColourName &name : ColourNames()) {
        // None and default appear only with Named; Unspecified puts its own first entry for clNone
        // instead.
        if ((name.Value == ColourNone || name.Value == ColourDefault) && noColour != TNoColour::Named)
            continue;
        const TColor value = SettingColour(name.Value);
        addItem(Swatch(value, palette(), size), QString::fromUtf8(name.Name.data(), static_cast<qsizetype>(name.Name.size())),
                QVariant(static_cast<int>(value)));
    }
    addItem(QStringLiteral("その他の色..."));
    m_customIndex = count() - 1;
    // This is the clNone entry when there is one, else the first; the connections are made
    // afterwards, so building emits nothing.
    m_last = std::max(IndexOf(clNone), 0);
    setCurrentIndex(m_last);
    connect(this, &QComboBox::activated, this, &TColorBox::Chosen);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The dialog entry is left to Chosen, and a return to m_last, as after a cancel, is no
        // change.
        if (index >= 0 && index != m_customIndex && index != m_last) {
            m_last = index;
            emit ValueChanged(Value());
        }
    });
}

TColor TColorBox::Value() const
{
    const QVariant value = itemData(m_last);
    return value.isValid() ? static_cast<TColor>(value.toInt()) : clNone;
}

void TColorBox::SetValue(TColor value)
{
    const TColor before = Value();
    {
        // Inserting an entry moves the current index too; only the final change is told.
        const QSignalBlocker blocker(this);
        int index = IndexOf(value);
        if (index < 0)
            index = SetOwnEntry(value);
        // m_last is set here because the blocked signal does not reach the lambda that would
        // update it.
        m_last = index;
        setCurrentIndex(index);
    }
    if (value != before)
        emit ValueChanged(value);
}

int TColorBox::IndexOf(TColor value) const
{
    for (int i = 0; i < count(); ++i) {
        if (i != m_customIndex && itemData(i).isValid() && static_cast<TColor>(itemData(i).toInt()) == value)
            return i;
    }
    return -1;
}

int TColorBox::SetOwnEntry(TColor value)
{
    const QIcon icon = Swatch(value, palette(), iconSize().width());
    // There is one own entry, rewritten in place, so a second unnamed colour replaces the first.
    if (m_ownIndex >= 0) {
        setItemIcon(m_ownIndex, icon);
        setItemText(m_ownIndex, HexText(value));
        setItemData(m_ownIndex, QVariant(static_cast<int>(value)));
        return m_ownIndex;
    }
    // Just above the entry that opens the dialog.
    insertItem(m_customIndex, icon, HexText(value), QVariant(static_cast<int>(value)));
    // The dialog entry moves down one, and the new entry takes its old index.
    m_ownIndex = m_customIndex++;
    return m_ownIndex;
}

void TColorBox::Chosen(int index)
{
    if (index != m_customIndex)
        return;
    const QColor start = ToQColor(Value(), palette());
    // White is the starting colour when the value gives no valid QColor.
    const QColor colour = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::white), this);
    if (!colour.isValid()) {
        const QSignalBlocker blocker(this);
        // A cancel shows m_last again with signals blocked, since the value never changed.
        setCurrentIndex(m_last);
        return;
    }
    // Packed as 0x00BBGGRR: red 0x12, green 0x34 and blue 0x56 give 0x563412, which selects a
    // named entry with that value or else the own entry.
    SetValue(static_cast<TColor>(colour.red() | (colour.green() << 8) | (colour.blue() << 16)));
}
