#include "nxfilesystem.h"

#include <array>

namespace NxFileSystem {

namespace {
std::array<QString, STORAGE_DEVICE_COUNT>& mountDirs()
{
    static std::array<QString, STORAGE_DEVICE_COUNT> dirs;
    return dirs;
}
} // namespace

void NxFileSystem::setMountDir(e_storagedevice device, QString const& dir)
{
    if (device >= 0 && device < STORAGE_DEVICE_COUNT)
        mountDirs()[device] = dir;
}

QString NxFileSystem::mountDir(e_storagedevice device)
{
    return (device >= 0 && device < STORAGE_DEVICE_COUNT) ? mountDirs()[device] : QString();
}

} // namespace NxFileSystem
