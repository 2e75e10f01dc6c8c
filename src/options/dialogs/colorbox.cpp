#include "colorbox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include "colornames.h"
#include "qtcolor.h"

namespace {

// colornames writes system colours with the high byte 0xFF, the settings files with 0x80.
constexpr std::uint32_t ScriptSystemColour = 0xFF000000u;
constexpr std::uint32_t SettingSystemColour = 0x80000000u;

QIcon Swatch(TColor value, const QPalette &palette)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor colour = ToQColor(value, palette);
    painter.setPen(Qt::black);
    if (colour.isValid())
        painter.setBrush(colour);
    painter.drawRect(0, 0, 15, 11);
    if (!colour.isValid())
        painter.drawLine(0, 11, 15, 0);
    return QIcon(pixmap);
}

QString HexText(TColor value)
{
    return QStringLiteral("$%1").arg(static_cast<std::uint32_t>(value), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

TColorBox::TColorBox(bool allowNone, QWidget *parent) : QComboBox(parent)
{
    setIconSize(QSize(16, 12));
    if (allowNone)
        AddEntry(QStringLiteral("<無指定>"), clNone);
    for (const TColourName &name : ColourNames()) {
        if (name.Value == ColourNone || name.Value == ColourDefault)
            continue;
        std::uint32_t value = name.Value;
        if ((value & 0xFF000000u) == ScriptSystemColour)
            value = SettingSystemColour | (value & 0xFFu);
        AddEntry(QString::fromUtf8(name.Name.data(), static_cast<qsizetype>(name.Name.size())),
                 static_cast<TColor>(value));
    }
    addItem(QStringLiteral("その他の色..."));
    m_customIndex = count() - 1;
    setMaxVisibleItems(20);
    m_last = 0;
    connect(this, &QComboBox::activated, this, &TColorBox::Chosen);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index != m_customIndex) {
            m_last = index;
            emit ValueChanged(Value());
        }
    });
}

TColor TColorBox::Value() const
{
    const int index = m_last;
    return index >= 0 ? static_cast<TColor>(itemData(index).toInt()) : clNone;
}

void TColorBox::SetValue(TColor value)
{
    int index = IndexOf(value);
    if (index < 0)
        index = AddEntry(HexText(value), value, m_customIndex);
    setCurrentIndex(index);
    m_last = index;
}

int TColorBox::IndexOf(TColor value) const
{
    for (int i = 0; i < count(); ++i) {
        if (i != m_customIndex && itemData(i).isValid() && static_cast<TColor>(itemData(i).toInt()) == value)
            return i;
    }
    return -1;
}

int TColorBox::AddEntry(const QString &text, TColor value, int at)
{
    const int index = at < 0 ? count() : at;
    insertItem(index, Swatch(value, palette()), text, QVariant(static_cast<int>(value)));
    if (m_customIndex >= index)
        ++m_customIndex;
    return index;
}

void TColorBox::Chosen(int index)
{
    if (index != m_customIndex)
        return;
    const QColor start = ToQColor(Value(), palette());
    const QColor colour = QColorDialog::getColor(start.isValid() ? start : Qt::white, this);
    if (!colour.isValid()) {
        setCurrentIndex(m_last);
        return;
    }
    const auto value = static_cast<TColor>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
    SetValue(value);
    emit ValueChanged(value);
}
