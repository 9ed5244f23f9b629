/*
 * Drives the NxFaccess storage calls against a simulated board and checks them from two sides: the
 * values the library returns and the folders and files on the host. The nxsim tool changes the
 * state of the media, and m_root turns a board path such as /tmp/SD into the host path behind it.
 * The tests start from the state the first one checks, with the SD card in and mounted and no USB
 * stick. Steps inside a test build on earlier ones, so their order matters.
 */
#include "nxfaccess.h"
#include "nxsimtestsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace NxSimTest;

namespace {
// Takes a host path, not a board path, and gives -1 when the query fails. Both factors are widened
// before the multiplication, so a product above 4 GiB survives where the fields have 32 bits.
int64_t statvfsFree(const QString& path)
{
    struct statvfs v {};
    if (::statvfs(path.toLocal8Bit().constData(), &v) != 0)
        return -1;
    return int64_t(uint64_t(v.f_bavail) * uint64_t(v.f_bsize));
}
} // namespace

TEST_F(BoardTest, MediaAtPowerOn)
{
    NxFaccess fa;
    EXPECT_TRUE(fa.isDeviceInserted(STORAGE_SD));
    EXPECT_TRUE(fa.isMounted(STORAGE_SD));
    EXPECT_FALSE(fa.isDeviceWriteProtected(STORAGE_SD));
    EXPECT_FALSE(fa.isDeviceInserted(STORAGE_USB));
    EXPECT_FALSE(fa.isMounted(STORAGE_USB));
    EXPECT_TRUE(fa.isMounted(STORAGE_EMMC));
    EXPECT_FALSE(fa.isDeviceInserted(e_storagedevice(3)));
}

TEST_F(BoardTest, InsertionRemovalAndProtectionFollowTheTool)
{
    NxFaccess fa;
    ASSERT_EQ(nxsim({"media", "insert", "usb"}).exitCode, 0);
    EXPECT_TRUE(fa.isDeviceInserted(STORAGE_USB));
    EXPECT_TRUE(fa.isMounted(STORAGE_USB));
    EXPECT_TRUE(QFileInfo(m_root.host("/tmp/USB")).isDir());

    // Nothing has made a.bin yet, so opening for read and write has to create it. The read-only
    // open under protection needs this file later.
    const int fd = fa.openFile("/tmp/USB/a.bin", OPEN_READWRITE);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "abc", 3), 3);
    EXPECT_EQ(fa.syncFile(fd), 0);
    EXPECT_EQ(fa.closeFile(fd), 0);

    ASSERT_EQ(nxsim({"media", "protect", "usb"}).exitCode, 0);
    EXPECT_TRUE(fa.isDeviceWriteProtected(STORAGE_USB));
    EXPECT_LT(fa.openFile("/tmp/USB/b.bin", OPEN_READWRITE), 0);
    // errno is checked straight after the failed open, before another library call can change it.
    EXPECT_EQ(errno, EROFS);
    // Protection blocks writing only: a file already on the medium still opens for reading.
    const int rd = fa.openFile("/tmp/USB/a.bin", OPEN_READONLY);
    EXPECT_GE(rd, 0);
    fa.closeFile(rd);
    ASSERT_EQ(nxsim({"media", "unprotect", "usb"}).exitCode, 0);
    EXPECT_FALSE(fa.isDeviceWriteProtected(STORAGE_USB));

    ASSERT_EQ(nxsim({"media", "remove", "usb"}).exitCode, 0);
    EXPECT_FALSE(fa.isDeviceInserted(STORAGE_USB));
    EXPECT_FALSE(fa.isMounted(STORAGE_USB));
    EXPECT_LT(fa.openFile("/tmp/USB/a.bin", OPEN_READONLY), 0);
    devinfo info{};
    EXPECT_NE(fa.getDeviceInfo(STORAGE_USB, &info), 0);
    EXPECT_EQ(info.capacity, 0u);
}

TEST_F(BoardTest, FreeSpaceIsTheFoldersUnlessAFigureIsSet)
{
    NxFaccess fa;
    const QString sd = m_root.makeDir("/tmp/SD");
    // Starts at 1 so that the 0 expected below proves the call has written it.
    int status = 1;
    const int64_t real = fa.getFreeSpace("/tmp/SD", &status);
    EXPECT_EQ(status, 0);
    // Other processes write meanwhile: the same file system, give or take 64 MiB.
    EXPECT_NEAR(double(real), double(statvfsFree(sd)), 64.0 * 1024 * 1024);
    EXPECT_GT(real, 0);

    ASSERT_EQ(nxsim({"media", "free", "sd", "123456"}).exitCode, 0);
    EXPECT_EQ(fa.getFreeSpace("/tmp/SD", &status), 123456);
    EXPECT_EQ(status, 0);
    // The test never makes sub/dir; the figure set for the card has to answer for a path below its
    // mount point too.
    EXPECT_EQ(fa.getFreeSpace("/tmp/SD/sub/dir", &status), 123456);

    // Pre-allocation cannot go beyond the figure.
    const int fd = fa.openFile("/tmp/SD/big.bin", OPEN_READWRITE);
    ASSERT_GE(fd, 0);
    // 100000 bytes fit in the figure of 123456, 200000 do not. The size read after closing shows
    // that the refused call did not grow the file.
    EXPECT_EQ(fa.fileAllocate(fd, 0, 100000), 0);
    EXPECT_NE(fa.fileAllocate(fd, 0, 200000), 0);
    fa.closeFile(fd);
    EXPECT_EQ(QFileInfo(sd + "/big.bin").size(), 100000);

    ASSERT_EQ(nxsim({"media", "free", "sd", "real"}).exitCode, 0);
    EXPECT_NEAR(double(fa.getFreeSpace("/tmp/SD", &status)), double(statvfsFree(sd)), 64.0 * 1024 * 1024);

    ASSERT_EQ(nxsim({"media", "remove", "sd"}).exitCode, 0);
    EXPECT_EQ(fa.getFreeSpace("/tmp/SD", &status), -1);
    EXPECT_LT(status, 0);
}

TEST_F(BoardTest, DeviceInformation)
{
    NxFaccess fa;
    devinfo info{};
    ASSERT_EQ(fa.getDeviceInfo(STORAGE_SD, &info), 0);
    EXPECT_GT(info.capacity, 0u);
    EXPECT_EQ(info.partitions, 1u);
    EXPECT_EQ(info.firstPartitionSize, info.capacity);
    // With no partition the first partition's size must be 0 whatever the capacity is. The
    // capacity set next is above 4294967295, so it also shows that the value is not cut to 32
    // bits.
    ASSERT_EQ(nxsim({"set", "media_sd", "partitions", "0"}).exitCode, 0);
    ASSERT_EQ(nxsim({"set", "media_sd", "capacity", "8000000000"}).exitCode, 0);
    ASSERT_EQ(fa.getDeviceInfo(STORAGE_SD, &info), 0);
    EXPECT_EQ(info.capacity, 8000000000u);
    EXPECT_EQ(info.partitions, 0u);
    EXPECT_EQ(info.firstPartitionSize, 0u);
}

TEST_F(BoardTest, MountingElsewhereShowsTheSameFiles)
{
    NxFaccess fa;
    m_root.writeFile("/tmp/SD/campaign/state.json", "{}");
    EXPECT_EQ(fa.mountDevice(STORAGE_SD, "/tmp/mount_testpoint", OPEN_READONLY), -2); // already mounted
    ASSERT_EQ(fa.unmountDevice(STORAGE_SD), 0);
    EXPECT_FALSE(fa.isMounted(STORAGE_SD));
    EXPECT_NE(fa.unmountDevice(STORAGE_SD), 0);

    // One path climbs out with "..", the other is not absolute; both get -3 and must leave the
    // card unmounted.
    EXPECT_EQ(fa.mountDevice(STORAGE_SD, "/tmp/../../elsewhere", OPEN_READWRITE), -3);
    EXPECT_EQ(fa.mountDevice(STORAGE_SD, "tmp/relative", OPEN_READWRITE), -3);
    EXPECT_FALSE(fa.isMounted(STORAGE_SD));
    QDir().mkpath(m_root.host("/tmp/mount_testpoint"));
    ASSERT_EQ(fa.mountDevice(STORAGE_SD, "/tmp/mount_testpoint", OPEN_READONLY), 0);
    EXPECT_TRUE(fa.isMounted(STORAGE_SD));
    EXPECT_TRUE(QFile::exists(m_root.host("/tmp/mount_testpoint/campaign/state.json")));
    EXPECT_LT(fa.openFile("/tmp/mount_testpoint/x", OPEN_READWRITE), 0); // read-only mount
    int status = 1;
    EXPECT_GT(fa.getFreeSpace("/tmp/mount_testpoint", &status), 0);
    EXPECT_EQ(status, 0);

    ASSERT_EQ(fa.unmountDevice(STORAGE_SD), 0);
    // Unmounting takes the extra mount point away but not the card's files, which are still in the
    // host folder of /tmp/SD.
    EXPECT_FALSE(QFileInfo(m_root.host("/tmp/mount_testpoint")).exists());
    EXPECT_TRUE(QFile::exists(m_root.host("/tmp/SD/campaign/state.json")));
    ASSERT_EQ(fa.mountDevice(STORAGE_SD, "/tmp/SD", OPEN_READWRITE), 0);
    EXPECT_GE(fa.openFile("/tmp/SD/x", OPEN_READWRITE), 0);
}

TEST_F(BoardTest, FormatEmptiesOnlyTheMedium)
{
    NxFaccess fa;
    m_root.writeFile("/tmp/SD/a/b/c.bin", "1");
    // Lies beside the medium, in the folder the link below points to, so a format that followed
    // the link would delete it.
    m_root.writeFile("/tmp/keep.txt", "1");
    // A link inside the medium is removed, not followed.
    ASSERT_EQ(
        ::symlink(m_root.host("/tmp").toLocal8Bit().constData(), m_root.host("/tmp/SD/link").toLocal8Bit().constData()),
        0);
    ASSERT_EQ(nxsim({"media", "protect", "sd"}).exitCode, 0);
    EXPECT_EQ(fa.formatDevice(STORAGE_SD), -2);
    EXPECT_TRUE(QFile::exists(m_root.host("/tmp/SD/a/b/c.bin")));
    ASSERT_EQ(nxsim({"media", "unprotect", "sd"}).exitCode, 0);
    EXPECT_EQ(fa.formatDevice(STORAGE_SD), 0);
    // The Hidden and System filters matter: without them a leftover dot file or dangling link
    // would go unnoticed and the folder would count as empty.
    EXPECT_TRUE(
        QDir(m_root.host("/tmp/SD")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    EXPECT_TRUE(QFile::exists(m_root.host("/tmp/keep.txt")));
    EXPECT_FALSE(fa.isMounted(STORAGE_SD));
    // No stick was inserted here, and that gives -1, distinct from the -2 of a protected medium.
    EXPECT_EQ(fa.formatDevice(STORAGE_USB), -1);
}

TEST_F(BoardTest, DisabledDeviceIsNotThere)
{
    NxFaccess fa;
    EXPECT_EQ(fa.enableDevice(STORAGE_SD, false), 0);
    EXPECT_FALSE(fa.isDeviceInserted(STORAGE_SD));
    EXPECT_FALSE(fa.isMounted(STORAGE_SD));
    // Enabling alone brings the mount back, with no call to mountDevice.
    EXPECT_EQ(fa.enableDevice(STORAGE_SD, true), 0);
    EXPECT_TRUE(fa.isMounted(STORAGE_SD));
    EXPECT_EQ(fa.syncSystem(), 0);
}
