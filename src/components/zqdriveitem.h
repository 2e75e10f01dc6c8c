#pragma once

#include <QString>

#include <cstdint>

// How a volume of the drive box is reached.
enum class TZQDriveType { Local, Removable, Network, ReadOnly };

// One row of the drive box: a mounted volume.
struct TZQDriveItem
{
    QString Root;        // the mount point ("/", "/media/usb")
    TZQDriveType DriveType = TZQDriveType::Local;
    QString DisplayName; // the volume's name, else the mount point's own name
    std::uint32_t SerialNumber = 0;    // not known here: 0
    std::uint32_t FileSystemFlags = 0; // not known here: 0
    QString FileSystemName;            // "ext4", "nfs4"; empty without the volume query
};
