#pragma once

#include <QString>

namespace NxFileSystem {

enum e_storagedevice { SD_CARD = 0, USB_KEY = 1, USER_PART = 2, STORAGE_DEVICE_COUNT = 3 };

// File API over the three storage devices.
class NxFileSystem {
public:
    NxFileSystem() = delete;

    static void setMountDir(e_storagedevice device, QString const& dir);
    static QString mountDir(e_storagedevice device);
};

} // namespace NxFileSystem
