/*
 * Implements the drive box: a combo box whose rows come from a worker thread calling QueryDrives,
 * with both the popup rows and the closed field painted by DrawDrive. Refill starts the query on
 * first show or when called. The result is posted to the application's event loop, where SetRows
 * installs drives and icons in the model, reselects the remembered mount point and emits
 * DrivesLoaded. m_drive holds the chosen root across reloads; SetDrive, the user's choice or the
 * volume of the current working folder sets it.
 */
#include "zqdrivecombobox.h"

#include "zqdrivelist.h"
#include "zqdrivemodel.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QStorageInfo>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <thread>

namespace {

// Rows are the font height plus 4 pixels, but never less than 20.
int RowHeightFor(const QWidget &widget) { return std::max(20, widget.fontMetrics().height() + 4); }

// Draws one volume: its icon, its mount point and its name in brackets.
void DrawDrive(QPainter &painter, const QRect &row, const TZQDriveItem &drive, const QIcon &icon, bool selected,
               const TZQDriveComboBox &box)
{
    const QPalette &palette = box.palette();
    painter.fillRect(row, palette.color(QPalette::Base));
    // The first 21 pixels stay in the base colour, so the highlight starts just after the 16-pixel
    // icon drawn at x+2.
    if (selected)
        painter.fillRect(QRect(row.left() + 21, row.top(), row.width() - 21, row.height()),
                         palette.color(QPalette::Highlight));
    // A selected or hovered row draws its icon at half opacity.
    painter.setOpacity(selected ? 0.5 : 1.0);
    icon.paint(&painter, QRect(row.left() + 2, row.top() + (row.height() - 16) / 2, 16, 16));
    painter.setOpacity(1.0);
    painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetrics metrics = box.fontMetrics();
    const QRect textRect(row.left() + 23, row.top(), row.width() - 23, row.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, drive.Root);
    if (box.DrawVolumeName() && !drive.DisplayName.isEmpty() && drive.DisplayName != drive.Root) {
        // Mount points are longer than drive letters: the name never covers the root.
        const int x = std::max(box.DrawVolumeMargin(), 23 + metrics.horizontalAdvance(drive.Root) + 8);
        painter.drawText(QRect(row.left() + x, row.top(), std::max(0, row.width() - x), row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         u'[' + drive.DisplayName + u']');
    }
}

class TZQDriveDelegate : public QStyledItemDelegate
{
public:
    TZQDriveDelegate(TZQDriveComboBox &box, TZQDriveModel &model) : QStyledItemDelegate(&box), m_box(box), m_model(model) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (const TZQDriveItem *drive = m_model.Drive(index.row())) {
            painter->save();
            // A hovered row is painted exactly like a selected one. A row with no drive paints
            // nothing.
            DrawDrive(*painter, option.rect, *drive, m_model.Icon(index.row()),
                      option.state & (QStyle::State_Selected | QStyle::State_MouseOver), m_box);
            painter->restore();
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const TZQDriveItem *drive = m_model.Drive(index.row());
        // The width follows DrawDrive's layout: 23 for the icon, the root plus 8, raised to the
        // margin, then the bracketed name plus 8. The name is counted whether or not it is drawn.
        int width = 23;
        if (drive) {
            width += m_box.fontMetrics().horizontalAdvance(drive->Root) + 8;
            width = std::max(width, m_box.DrawVolumeMargin());
            width += m_box.fontMetrics().horizontalAdvance(u'[' + drive->DisplayName + u']') + 8;
        }
        return {width, RowHeightFor(m_box)};
    }

private:
    TZQDriveComboBox &m_box;
    TZQDriveModel &m_model;
};

} // namespace

TZQDriveComboBox::TZQDriveComboBox(QWidget *parent) : QComboBox(parent), m_model(new TZQDriveModel(this))
{
    setModel(m_model);
    setItemDelegate(new TZQDriveDelegate(*this, *m_model));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    // Only a user's activation emits Changed; SetDrive and SetRows change the row without it.
    connect(this, &QComboBox::activated, this, [this](int row) {
        if (const TZQDriveItem *drive = m_model->Drive(row)) {
            m_drive = drive->Root;
            emit Changed(drive->Root);
        }
    });
}

TZQDriveComboBox::~TZQDriveComboBox() = default;

const std::vector<TZQDriveItem> &TZQDriveComboBox::Drives() const { return m_model->Drives(); }

void TZQDriveComboBox::SetDrawVolumeName(bool on)
{
    m_drawVolumeName = on;
    update();
}

void TZQDriveComboBox::SetDrawVolumeMargin(int margin)
{
    m_drawVolumeMargin = margin;
    update();
}

QIcon TZQDriveComboBox::DriveIcon(TZQDriveType type, const QWidget *widget)
{
    struct TIconName
    {
        const char *Theme;
        QStyle::StandardPixmap Fallback;
    };
    TIconName name{"drive-harddisk", QStyle::SP_DriveHDIcon};
    switch (type) {
    case TZQDriveType::Local: break;
    case TZQDriveType::Removable: name = {"drive-removable-media", QStyle::SP_DriveFDIcon}; break;
    case TZQDriveType::Network: name = {"folder-remote", QStyle::SP_DriveNetIcon}; break;
    case TZQDriveType::ReadOnly: name = {"drive-optical", QStyle::SP_DriveCDIcon}; break;
    }
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(name.Theme));
    return themed.isNull() ? widget->style()->standardIcon(name.Fallback, nullptr, widget) : themed;
}

void TZQDriveComboBox::Refill()
{
    m_filled = true;
    // The thread holds only a weak copy of m_alive. When the box is destroyed its shared pointer
    // goes with it, and lock() in the posted call returns null.
    const std::weak_ptr<int> alive = m_alive;
    // The setting is read now, so changing it while a query runs does not affect that query.
    const bool volumeInformation = !m_noVolumeInformation;
    // Detached: a volume that never answers keeps only this thread waiting; its result then
    // finds the box gone and is dropped.
    std::thread([this, alive, volumeInformation] {
        std::vector<TZQDriveItem> drives = QueryDrives(volumeInformation);
        // The call is posted to qApp with a queued connection, so SetRows runs on the main thread,
        // and the posted call still runs after the box is gone. Each finished query replaces the
        // rows, so when two overlap the one that ends last wins.
        QMetaObject::invokeMethod(
            qApp,
            [this, alive, drives = std::move(drives)]() mutable {
                if (alive.lock())
                    SetRows(std::move(drives));
            },
            Qt::QueuedConnection);
    }).detach();
}

void TZQDriveComboBox::SetRows(std::vector<TZQDriveItem> drives)
{
    std::vector<QIcon> icons;
    // Icons are made on the main thread, one per drive, so the model's drive and icon vectors
    // share indices.
    for (const TZQDriveItem &drive : drives)
        icons.push_back(DriveIcon(drive.DriveType, this));
    m_model->SetDrives(std::move(drives), std::move(icons));
    m_loaded = true;
    // With no drive chosen yet, the volume holding the current working folder is chosen.
    if (m_drive.isEmpty())
        m_drive = QStorageInfo(QDir::currentPath()).rootPath();
    SelectDrive();
    // When the remembered root is not among the rows, the first row becomes current.
    if (currentIndex() < 0 && count() > 0)
        setCurrentIndex(0);
    emit DrivesLoaded();
}

void TZQDriveComboBox::SetDrive(const QString &root)
{
    // Before the rows arrive, the root is only stored, and SetRows selects it later. Afterwards,
    // an unknown root leaves both m_drive and the current row unchanged.
    if (!m_loaded) {
        m_drive = root;
        return;
    }
    const auto &drives = m_model->Drives();
    for (size_t row = 0; row < drives.size(); ++row)
        if (drives[row].Root == root) {
            m_drive = root;
            setCurrentIndex(static_cast<int>(row));
            return;
        }
}

void TZQDriveComboBox::SelectDrive()
{
    const auto &drives = m_model->Drives();
    for (size_t row = 0; row < drives.size(); ++row)
        if (drives[row].Root == m_drive) {
            setCurrentIndex(static_cast<int>(row));
            return;
        }
}

void TZQDriveComboBox::showEvent(QShowEvent *event)
{
    QComboBox::showEvent(event);
    // m_filled is set by Refill itself, so only the first show starts a query automatically.
    if (!m_filled)
        Refill();
}

void TZQDriveComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared so the style draws only frame and arrow. DrawDrive then paints the
    // current row, unselected, into the edit field.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (const TZQDriveItem *drive = m_model->Drive(currentIndex()))
        DrawDrive(painter, field, *drive, m_model->Icon(currentIndex()), false, *this);
}
