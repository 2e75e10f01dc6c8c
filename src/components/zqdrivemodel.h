/*
 * Declares the list model behind the drive box. It holds the drive rows and a parallel vector of
 * icons, and SetDrives replaces both together.
 */
#pragma once

#include <QAbstractListModel>
#include <QIcon>

#include <vector>

#include "zqdriveitem.h"

// The rows of the drive box.
class TZQDriveModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void SetDrives(std::vector<TZQDriveItem> drives, std::vector<QIcon> icons);
    const std::vector<TZQDriveItem> &Drives() const { return m_drives; }
    const TZQDriveItem *Drive(int row) const;
    QIcon Icon(int row) const;

private:
    // Indexed by the same row as m_icons.
    std::vector<TZQDriveItem> m_drives;
    // Icon n belongs to drive n.
    std::vector<QIcon> m_icons;
};
