/*
 * Offers a menu of checks on one storage device, chosen by the caller and kept for the whole menu.
 * Detection, protection and power go straight to the file-access object, which all choices share.
 * The two choices that need a mounted medium follow the same path: create the private mount point,
 * mount, work, unmount, then remove the folder. Only the system calls made here translate the path
 * with hostPath; the file-access object is given it untranslated.
 */
#include "testconsole/nxstoragetest.h"

#include "testconsole/nxconsoleinput.h"

#include "nxhostpath.h"

#include <QDebug>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace NxTestConsole {

namespace {
// Sizes are divided by this in whole numbers, so the remainder is dropped: 8589934592 bytes show
// as 8192, and 1500000 bytes as 1.
constexpr quint64 tc_c_bytesPerMiB = 1048576;
} // namespace

// Not "/tmp" itself: a medium mounted there would hide every mount point below it.
const char* const NxStorageTest::M_mountPoint = "/tmp/mount_testpoint";
// Must stay below M_mountPoint, otherwise the open would reach a file outside the mounted medium.
const char* const NxStorageTest::M_testFile = "/tmp/mount_testpoint/test_file";

NxStorageTest::NxStorageTest(NxConsoleInput& input) : m_input(input) {}

// Loops until the choice leaves the menu. A letter without an entry prints nothing and brings the
// menu back.
void NxStorageTest::menuStorage(e_storagedevice device)
{
    for (;;) {
        qDebug() << "\n=> a - Detection\n=> b - Write Protection\n=> c - Enable\n=> d - Disable\n=> e - "
                    "Functions\n=> f - Free space\n=> x - Quit";
        const NxConsoleChoice choice = m_input.readChoice();
        if (choice.leaves())
            return;
        if (choice.is('a')) {
            qDebug() << (m_access.isDeviceInserted(device) ? "Device is inserted" : "Device not inserted");
        } else if (choice.is('b')) {
            qDebug() << (m_access.isDeviceWriteProtected(device) ? "Write Protection is ON"
                                                                 : "Write Protection is OFF");
        } else if (choice.is('c')) {
            qDebug() << (m_access.enableDevice(device, true) < 0 ? "Failed to enable device" : "Enable device");
        } else if (choice.is('d')) {
            qDebug() << (m_access.enableDevice(device, false) < 0 ? "Failed to disable device" : "Disable device");
        } else if (choice.is('e')) {
            functions(device);
        } else if (choice.is('f')) {
            freeSpace(device);
        }
    }
}

void NxStorageTest::printDeviceInfo(e_storagedevice device)
{
    // Zeroed first, so a field that the call does not fill prints as 0 rather than as stack
    // content.
    devinfo info{};
    m_access.getDeviceInfo(device, &info);
    const quint64 capacity = info.capacity;
    const quint64 partitionSize = info.firstPartitionSize;
    qDebug() << "Capacity:" << capacity << "octets," << capacity / tc_c_bytesPerMiB << "Mo";
    qDebug() << "Number of partitions:" << info.partitions;
    qDebug() << "First readable parition size:" << partitionSize << "bytes," << partitionSize / tc_c_bytesPerMiB
             << "Mo";
}

void NxStorageTest::functions(e_storagedevice device)
{
    printDeviceInfo(device);
    if (!prepareMountPoint())
        return;
    // Mounted, written and unmounted again: the medium is left as it was found.
    if (m_access.mountDevice(device, M_mountPoint, OPEN_READWRITE) == 0) {
        const int fd = m_access.openFile(M_testFile, OPEN_READWRITE);
        // The file is closed before the unmount, because an open file keeps a file system busy.
        if (fd >= 0)
            m_access.closeFile(fd);
        m_access.unmountDevice(device);
    }
    // Reached whether or not the mount succeeded, since the folder was made before it. It has to
    // follow the unmount: rmdir fails on a folder that is still a mount point.
    removeMountPoint();
}

void NxStorageTest::freeSpace(e_storagedevice device)
{
    if (!m_access.isDeviceInserted(device)) {
        qDebug() << "Device not inserted!";
        return;
    }
    devinfo info{};
    m_access.getDeviceInfo(device, &info);
    // Checked before the mount point is made, so a medium without partitions leaves no folder to
    // remove.
    if (info.partitions == 0) {
        qDebug() << "No partition available !";
        return;
    }
    if (!prepareMountPoint()) {
        qDebug() << "Fail to get free space";
        return;
    }
    // Releases a mount the device may already have, so that it can be mounted read-only here. The
    // result is ignored, as a device that was not mounted is no obstacle.
    m_access.unmountDevice(device);
    m_access.mountDevice(device, M_mountPoint, OPEN_READONLY);
    int status = 0;
    // 64 bits: a medium has more than 2 GiB free.
    const qint64 free = m_access.getFreeSpace(M_mountPoint, &status);
    // The divisor is unsigned, and its cast keeps the division signed: -1048576 would give -1 and
    // not a huge positive number.
    if (status < 0)
        qDebug() << "Fail to get free space";
    else
        qDebug() << "Free space on device is:" << free << "bytes," << free / qint64(tc_c_bytesPerMiB) << "Mo";
    m_access.unmountDevice(device);
    removeMountPoint();
}

bool NxStorageTest::prepareMountPoint()
{
    const std::string host = NxPlatform::hostPath(std::string(M_mountPoint));
    if (::mkdir(host.c_str(), 0700) == 0)
        return true;
    // errno is read directly after the failed mkdir, before another call can change it. An
    // existing folder is the one failure that is looked at further, for instance one left by an
    // interrupted run.
    if (errno != EEXIST)
        return false;
    struct stat st {};
    // lstat describes a link itself rather than its target, so a link to a folder fails the
    // S_ISDIR test. The owner must be the effective user, the same one mkdir would have given the
    // folder to.
    return ::lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// rmdir takes only an empty folder, so files found in it are never deleted. A failure goes
// unreported, and the next prepareMountPoint accepts the remaining folder.
void NxStorageTest::removeMountPoint()
{
    ::rmdir(NxPlatform::hostPath(std::string(M_mountPoint)).c_str());
}

} // namespace NxTestConsole
