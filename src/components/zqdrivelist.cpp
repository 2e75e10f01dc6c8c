/*
 * Turns Qt's list of mounted volumes into drive-box rows. QueryDrives drops invalid, unready and
 * pseudo mounts and repeated mount points. It then classifies each remaining volume by file-system
 * type and mount folder, names it, and sorts with the root first. A type must equal a listed
 * string exactly to match.
 */
#include "zqdrivelist.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

bool IsNetworkFileSystem(const QByteArray &type)
{
    static constexpr std::array<std::string_view, 13> network = {
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "sshfs", "9p", "afs", "ceph", "glusterfs",
        "fuse.glusterfs", "davfs"};
    const std::string_view name(type.constData(), static_cast<size_t>(type.size()));
    return std::find(network.begin(), network.end(), name) != network.end();
}

// Matches the folder itself or anything below it, but not a sibling that shares the prefix:
// "/media" and "/media/usb" match "/media", but "/mediafiles" does not.
bool Under(const QString &root, const char *folder)
{
    const QString prefix = QString::fromLatin1(folder);
    return root == prefix || root.startsWith(prefix + u'/');
}

} // namespace

bool IsPseudoFileSystem(const QByteArray &type, const QString &root)
{
    static constexpr std::array<std::string_view, 24> pseudo = {
        "proc",     "sysfs",      "cgroup",    "cgroup2",     "devpts",  "devtmpfs", "securityfs", "debugfs",
        "tracefs",  "pstore",     "bpf",       "mqueue",      "hugetlbfs", "configfs", "fusectl",  "binfmt_misc",
        "autofs",   "efivarfs",   "rpc_pipefs", "nsfs",       "selinuxfs", "ramfs",   "nfsd",      "fuse.gvfsd-fuse"};
    const std::string_view name(type.constData(), static_cast<size_t>(type.size()));
    // A listed type excludes the mount wherever it is mounted; any other type is judged only by
    // its location.
    if (std::find(pseudo.begin(), pseudo.end(), name) != pseudo.end())
        return true;
    // System folders hold only runtime mounts; a tmpfs elsewhere (/tmp) is a place for files.
    return Under(root, "/proc") || Under(root, "/sys") || Under(root, "/dev") ||
           (Under(root, "/run") && !Under(root, "/run/media"));
}

std::vector<TZQDriveItem> QueryDrives(bool getVolumeInformation)
{
    std::vector<TZQDriveItem> drives;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        const QByteArray type = volume.fileSystemType();
        if (IsPseudoFileSystem(type, root))
            continue;
        // Only the first volume listed for a given mount point is kept.
        if (std::any_of(drives.begin(), drives.end(), [&root](const TZQDriveItem &d) { return d.Root == root; }))
            continue; // a folder mounted twice is one place
        TZQDriveItem item;
        item.Root = root;
        // The order of checks sets precedence: a network type wins over a removable folder, and a
        // read-only volume outside /media, /run/media and /mnt is ReadOnly. Anything else stays
        // Local.
        if (IsNetworkFileSystem(type))
            item.DriveType = TZQDriveType::Network;
        else if (Under(root, "/media") || Under(root, "/run/media") || Under(root, "/mnt"))
            item.DriveType = TZQDriveType::Removable;
        else if (volume.isReadOnly())
            item.DriveType = TZQDriveType::ReadOnly;
        item.DisplayName = volume.name();
        // Without a volume label, the row shows the last folder of the mount point ("/media/usb"
        // gives "usb"), or "/" for the root.
        if (item.DisplayName.isEmpty())
            item.DisplayName = root == u"/" ? QStringLiteral("/") : QDir(root).dirName();
        if (getVolumeInformation)
            item.FileSystemName = QString::fromLatin1(type);
        drives.push_back(item);
    }
    // The first comparison puts "/" before every other root; the rest follow QString order, so
    // "/boot" comes before "/home".
    std::sort(drives.begin(), drives.end(), [](const TZQDriveItem &a, const TZQDriveItem &b) {
        if ((a.Root == u"/") != (b.Root == u"/"))
            return a.Root == u"/";
        return a.Root < b.Root;
    });
    return drives;
}
