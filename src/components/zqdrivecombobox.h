#pragma once

#include <QComboBox>
#include <QIcon>

#include <memory>
#include <vector>

#include "zqdriveitem.h"

class TZQDriveModel;

// The drive box: the mounted volumes with their icons and names. The volumes are queried on
// a thread of their own, so that a volume that does not answer never blocks the window; the
// rows arrive when the query ends (DrivesLoaded).
class TZQDriveComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TZQDriveComboBox(QWidget *parent = nullptr);
    ~TZQDriveComboBox() override;

    // Selects the row of the volume whose mount point is root; no such row, no change.
    // Before the rows arrive, the choice is kept and made when they do.
    void SetDrive(const QString &root);
    QString Drive() const { return m_drive; }

    bool NoGetVolumeInformation() const { return m_noVolumeInformation; }
    void SetNoGetVolumeInformation(bool on) { m_noVolumeInformation = on; }
    bool DrawVolumeName() const { return m_drawVolumeName; }
    void SetDrawVolumeName(bool on);
    int DrawVolumeMargin() const { return m_drawVolumeMargin; }
    void SetDrawVolumeMargin(int margin);

    // Queries the volumes again (done once when the box is first shown).
    void Refill();
    const std::vector<TZQDriveItem> &Drives() const;
    bool IsLoaded() const { return m_loaded; }

    static QIcon DriveIcon(TZQDriveType type, const QWidget *widget);

signals:
    // The user chose a volume (OnChange): its mount point.
    void Changed(const QString &root);
    // The rows of a query arrived.
    void DrivesLoaded();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void SetRows(std::vector<TZQDriveItem> drives);
    void SelectDrive();

    TZQDriveModel *m_model = nullptr;
    QString m_drive;
    bool m_noVolumeInformation = true;
    bool m_drawVolumeName = true;
    int m_drawVolumeMargin = 45;
    bool m_filled = false;
    bool m_loaded = false;
    // Tells a query still running that its box is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
