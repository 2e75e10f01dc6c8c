/*
 * Holds the drive rows and their icons as a flat list model, replaced as a whole by SetDrives
 * inside a model reset. Drive and Icon return null or an empty icon for a row outside their own
 * vector, so the two vectors may differ in length.
 */
#include "zqdrivemodel.h"

int TZQDriveModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_drives.size());
}

QVariant TZQDriveModel::data(const QModelIndex &index, int role) const
{
    const TZQDriveItem *drive = Drive(index.row());
    if (!drive || index.parent().isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return drive->Root;
    case Qt::DecorationRole: return Icon(index.row());
    case Qt::ToolTipRole:
        // The tooltip is the display name, followed by the file-system type in parentheses when it
        // is known, as in "usb (vfat)".
        return drive->FileSystemName.isEmpty() ? drive->DisplayName
                                               : drive->DisplayName + QStringLiteral(" (") + drive->FileSystemName + u')';
    default: return {};
    }
}

void TZQDriveModel::SetDrives(std::vector<TZQDriveItem> drives, std::vector<QIcon> icons)
{
    beginResetModel();
    m_drives = std::move(drives);
    m_icons = std::move(icons);
    endResetModel();
}

const TZQDriveItem *TZQDriveModel::Drive(int row) const
{
    return row >= 0 && row < static_cast<int>(m_drives.size()) ? &m_drives[static_cast<size_t>(row)] : nullptr;
}

QIcon TZQDriveModel::Icon(int row) const
{
    return row >= 0 && row < static_cast<int>(m_icons.size()) ? m_icons[static_cast<size_t>(row)] : QIcon();
}
