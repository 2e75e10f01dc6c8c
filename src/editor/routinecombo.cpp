/*
 * Fills a combo box with the script's routines and section headers to jump to. Fill scans the text
 * and the line list into code items and stores each item's line as the entry's data. Choosing an
 * entry emits LineChosen with that line. Opening the drop-down first emits AboutToDropDown, then
 * shows the list.
 */
#include "routinecombo.h"

#include <QPainter>
#include <QPixmap>

#include "codescan.h"
#include "linelist.h"

namespace {

QString FromUtf8(const std::string &text)
{
    // The length is passed explicitly, so the whole std::string is converted, including any
    // embedded zero bytes.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The entry text: "function Name(a; b); Result;" or "procedure Name(a);", and for a
// section header the line followed by "セクション".
QString EntryText(const TINOCodeItem &item)
{
    // Section headers are told apart by their item type, not by a flag.
    if (dynamic_cast<const TINOCodeItemForSetup *>(&item))
        return FromUtf8(item.Name) + QStringLiteral("セクション");
    // For example, a function Name with params "a" and "b" returning "Integer" gives "function
    // Name(a; b); Integer;", and a procedure with no params gives "procedure Name();".
    QString text = item.IsFunction ? QStringLiteral("function ") : QStringLiteral("procedure ");
    text += FromUtf8(item.Name) + QLatin1Char('(');
    for (size_t i = 0; i < item.Params.size(); ++i) {
        if (i > 0)
            text += QStringLiteral("; ");
        text += FromUtf8(item.Params[i]);
    }
    text += QLatin1Char(')');
    if (item.IsFunction)
        text += QStringLiteral("; ") + FromUtf8(item.ResultType) + QLatin1Char(';');
    else
        text += QLatin1Char(';');
    return text;
}

// Small marks telling sections, functions and procedures apart.
QIcon EntryIcon(QChar letter, const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(letter));
    return QIcon(pixmap);
}

} // namespace

TRoutineCombo::TRoutineCombo(QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("ScriptCombo"));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(10);
    connect(this, &QComboBox::activated, this, [this](int index) {
        const int line = EntryLine(index);
        if (line >= 0)
            emit LineChosen(line);
    });
}

void TRoutineCombo::Fill(std::string_view text, const TLineList &lines)
{
    // The icons are built once, on the first Fill, and reused by later calls.
    static const QIcon sectionIcon = EntryIcon(QLatin1Char('S'), QColor(0x3a, 0x6e, 0xa5));
    static const QIcon functionIcon = EntryIcon(QLatin1Char('F'), QColor(0x2e, 0x8b, 0x57));
    static const QIcon procedureIcon = EntryIcon(QLatin1Char('P'), QColor(0xb0, 0x6a, 0x1e));

    TCodeItemList items;
    ScanCodeRoutines(text, items);
    ListSectionHeaders(lines, items);
    // Cleared only after scanning, then refilled in the order of the items.
    clear();
    for (const auto &item : items) {
        const bool section = dynamic_cast<const TINOCodeItemForSetup *>(item.get()) != nullptr;
        const QIcon &icon = section ? sectionIcon : item->IsFunction ? functionIcon : procedureIcon;
        addItem(icon, EntryText(*item), item->Line - 1);
    }
    // Leaves no entry current after a refill.
    setCurrentIndex(-1);
}

int TRoutineCombo::EntryLine(int index) const
{
    // Gives -1 for an index out of range or data that is not an int; the activated handler then
    // emits nothing.
    if (index < 0 || index >= count())
        return -1;
    bool ok = false;
    const int line = itemData(index).toInt(&ok);
    return ok ? line : -1;
}

void TRoutineCombo::showPopup()
{
    // Emitted before the base class opens the list, so a directly connected handler that refills
    // the entries has its result shown.
    emit AboutToDropDown();
    QComboBox::showPopup();
}
