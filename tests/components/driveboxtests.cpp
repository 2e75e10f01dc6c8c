// The drive box: its rows against the system's volumes, the choice of a folder's volume.
#include "zqdrivecombobox.h"
#include "zqdrivelist.h"

#include <QDir>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(DriveBox, RowsAreTheReadyVolumesWithoutPseudoFileSystems)
{
    TZQDriveComboBox box;
    QSignalSpy loaded(&box, &TZQDriveComboBox::DrivesLoaded);
    box.show(); // the query starts with the first showing, on a thread of its own
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(10000));

    QStringList expected;
    // Expected rows are the mounted volumes that are valid, ready and not pseudo, each root taken
    // once, so a root mounted twice counts as one row.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !IsPseudoFileSystem(volume.fileSystemType(), volume.rootPath()) &&
            !expected.contains(volume.rootPath()))
            expected.append(volume.rootPath());
    QStringList roots;
    for (const TZQDriveItem &drive : box.Drives()) {
        roots.append(drive.Root);
        EXPECT_FALSE(drive.DisplayName.isEmpty()) << drive.Root.toStdString();
    }
    // Each drive item must have exactly one row in the box.
    EXPECT_EQ(roots.size(), box.count());
    ASSERT_FALSE(roots.isEmpty());
    // Order matters only here: "/" leads the box's rows, while the comparison below sorts both
    // lists first.
    EXPECT_EQ(roots.front(), QStringLiteral("/"));
    std::sort(roots.begin(), roots.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(roots, expected);
    EXPECT_FALSE(roots.contains(QStringLiteral("/proc")));

    // The volume of a folder is selected by its mount point.
    QTemporaryDir folder;
    // The root is the mount point holding the temporary folder, for example "/tmp" where that is
    // its own mount, otherwise "/".
    const QString root = QStorageInfo(folder.path()).rootPath();
    box.SetDrive(root);
    EXPECT_EQ(box.currentText(), root);
    EXPECT_EQ(box.Drive(), root);
    // A root without a row leaves the current drive as it was.
    box.SetDrive(QStringLiteral("/no/such/mount"));
    EXPECT_EQ(box.Drive(), root) << "no row, no change";
}

TEST(DriveBox, PseudoAndRuntimeFileSystems)
{
    // Type and root decide together: tmpfs is pseudo under /run/user and /dev/shm but not at /tmp.
    struct TCase
    {
        const char *Type;
        const char *Root;
        bool Pseudo;
    } cases[] = {
        {"proc", "/proc", true},        {"sysfs", "/sys", true},         {"cgroup2", "/sys/fs/cgroup", true},
        {"devpts", "/dev/pts", true},   {"tmpfs", "/run/user/1000", true}, {"tmpfs", "/dev/shm", true},
        {"ext4", "/", false},           {"tmpfs", "/tmp", false},        {"overlay", "/", false},
        {"vfat", "/run/media/u/STICK", false}, {"nfs4", "/mnt/share", false},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(IsPseudoFileSystem(c.Type, QString::fromLatin1(c.Root)), c.Pseudo) << c.Type << ' ' << c.Root;
}

TEST(DriveBox, ChoiceBeforeTheRowsArriveIsKept)
{
    TZQDriveComboBox box;
    QSignalSpy loaded(&box, &TZQDriveComboBox::DrivesLoaded);
    // The choice is made while the box has no rows yet; Refill starts the load without showing the
    // box.
    box.SetDrive(QStringLiteral("/"));
    box.Refill();
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(box.currentText(), QStringLiteral("/"));

    // A choice of the user tells the root.
    QSignalSpy changed(&box, &TZQDriveComboBox::Changed);
    // Emitting activated for row 0 stands for the user's pick, and Changed must carry that row's
    // root.
    box.activated(0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().front().toString(), box.Drives().front().Root);
}

} // namespace
