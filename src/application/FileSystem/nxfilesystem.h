#pragma once

#include <QString>

namespace NxFileSystem {

// Outcome of a file operation.
enum NxFileSystemERROR : int {
    FS_NO_ERROR = 0,
    FS_NOT_ENOUGH_SPACE = 1,
    FS_OPEN_FAILED = 2,
    FS_WRITE_FAILED = 4,
    FS_DEVICE_ABSENT = 8,
    FS_WRITE_PROTECTED = 9,
    FS_NOT_MOUNTED = 10
};

enum e_storagedevice { SD_CARD = 0, USB_KEY = 1, USER_PART = 2, STORAGE_DEVICE_COUNT = 3 };

// File API over the three storage devices.
class NxFileSystem {
public:
    NxFileSystem() = delete;

    static void setMountDir(e_storagedevice device, QString const& dir);
    static QString mountDir(e_storagedevice device);
};

} // namespace NxFileSystem
