#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "zqdriveitem.h"

// Whether a mount is a pseudo or runtime file system (proc, sysfs, cgroup, devpts, a tmpfs
// under /run ...) that the drive box leaves out.
bool IsPseudoFileSystem(const QByteArray &type, const QString &root);

// The mounted volumes that are valid and ready, pseudo file systems left out, "/" first and
// the others by mount point. May block on a volume that does not answer (a hung network
// mount): call it off the user-interface thread. Without getVolumeInformation the file-system
// name stays empty.
std::vector<TZQDriveItem> QueryDrives(bool getVolumeInformation);
