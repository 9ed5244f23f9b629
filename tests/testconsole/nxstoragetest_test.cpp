// The storage menu on the simulated media.
#include "nxconsoletestsupport.h"
#include "testconsole/nxstoragetest.h"

#include "nxfaccess.h"
#include "nxhostpath.h"
#include "nxsimboard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace NxConsoleTest;
using NxTestConsole::NxConsoleInput;
using NxTestConsole::NxStorageTest;

namespace {

class StorageTests : public ConsoleTest {
protected:
    QStringList storage(const QByteArray& input, e_storagedevice device = STORAGE_SD)
    {
        return results(run(input, [device](NxConsoleInput& in) { NxStorageTest(in).menuStorage(device); }));
    }
    QString mountPoint() const { return m_root.host(QStringLiteral("/tmp/mount_testpoint")); }
    static QString mediumFolder(int device) { return QString::fromStdString(NxSim::Media::folder(device)); }
};

TEST_F(StorageTests, PresenceProtectionAndPower)
{
    EXPECT_EQ(storage("a\nb\nz\n\nx\n"), (QStringList{"Device is inserted", "Write Protection is OFF"}));
    NxSim::Media::setWriteProtected(STORAGE_SD, true);
    EXPECT_EQ(storage("b\nd\na\nc\na\n"), (QStringList{"Write Protection is ON", "Disable device",
                                                       "Device not inserted", "Enable device", "Device is inserted"}));
    EXPECT_EQ(storage("A\nf\n", STORAGE_USB), (QStringList{"Device not inserted", "Device not inserted!"}));
    EXPECT_FALSE(QFileInfo::exists(mountPoint()));
}

TEST_F(StorageTests, FreeSpaceInBytesAndMiB)
{
    struct Case {
        long long bytes;
        const char* line;
    };
    const Case cases[] = {{3145728, "Free space on device is: 3145728 bytes, 3 Mo"},
                          {1048575, "Free space on device is: 1048575 bytes, 0 Mo"},
                          {5368709120LL, "Free space on device is: 5368709120 bytes, 5120 Mo"}};
    for (const Case& c : cases) {
        NxSim::Media::setInserted(STORAGE_SD, true);
        NxSim::Media::setFreeLimit(STORAGE_SD, c.bytes);
        EXPECT_EQ(storage("f\nx\n"), QStringList{c.line});
        // Mounted read-only on the console's own mount point, then unmounted and removed.
        EXPECT_FALSE(QFileInfo::exists(mountPoint()));
        EXPECT_FALSE(QFileInfo(mountPoint()).isSymLink());
        EXPECT_FALSE(NxFaccess().isMounted(STORAGE_SD));
    }
}

TEST_F(StorageTests, NoPartitionLeavesTheMountPointUncreated)
{
    NxSim::board().setInt("media_sd", "partitions", 0);
    EXPECT_EQ(storage("f\n"), QStringList{"No partition available !"});
    EXPECT_FALSE(QFileInfo::exists(mountPoint()));
    EXPECT_TRUE(NxFaccess().isMounted(STORAGE_SD));
}

TEST_F(StorageTests, AMountPointThatIsNotAFolderOfOursIsNotUsed)
{
    const QString elsewhere = m_root.makeDir(QStringLiteral("/elsewhere"));
    m_root.makeDir(QStringLiteral("/tmp"));
    ASSERT_TRUE(QFile::link(elsewhere, mountPoint()));
    const QStringList out = storage("f\ne\n");
    ASSERT_EQ(out.count(), 4);
    EXPECT_EQ(out.at(0), "Fail to get free space");
    EXPECT_TRUE(out.at(1).startsWith("Capacity:"));
    EXPECT_TRUE(QFileInfo(mountPoint()).isSymLink());
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    // The card stays where it was.
    EXPECT_TRUE(NxFaccess().isMounted(STORAGE_SD));
    EXPECT_EQ(NxSim::board().value("media_sd", "mount_point", "/tmp/SD"), "/tmp/SD");
}

TEST_F(StorageTests, FunctionsWriteTheTestFileOnTheMediumNeverOverTmp)
{
    NxSim::board().setInt("media_usb", "capacity", 5368709120LL);
    NxSim::Media::setInserted(STORAGE_USB, true);
    ASSERT_EQ(NxFaccess().unmountDevice(STORAGE_USB), 0);
    const QStringList out = storage("e\nx\n", STORAGE_USB);
    EXPECT_EQ(out, (QStringList{"Capacity: 5368709120 octets, 5120 Mo", "Number of partitions: 1",
                                "First readable parition size: 5368709120 bytes, 5120 Mo"}));
    EXPECT_TRUE(QFileInfo::exists(mediumFolder(STORAGE_USB) + QStringLiteral("/test_file")));
    EXPECT_FALSE(QFileInfo::exists(m_root.host(QStringLiteral("/tmp/test_file"))));
    EXPECT_FALSE(QFileInfo(m_root.host(QStringLiteral("/tmp"))).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(mountPoint()));
    EXPECT_FALSE(NxFaccess().isMounted(STORAGE_USB));
    // A medium already mounted elsewhere is left there.
    NxSim::board().setInt("media_sd", "capacity", 1048576);
    EXPECT_EQ(storage("e\n"), (QStringList{"Capacity: 1048576 octets, 1 Mo", "Number of partitions: 1",
                                           "First readable parition size: 1048576 bytes, 1 Mo"}));
    EXPECT_TRUE(NxFaccess().isMounted(STORAGE_SD));
    EXPECT_EQ(NxSim::board().value("media_sd", "mount_point", "/tmp/SD"), "/tmp/SD");
    EXPECT_FALSE(QFileInfo::exists(mediumFolder(STORAGE_SD) + QStringLiteral("/test_file")));
    EXPECT_FALSE(QFileInfo::exists(mountPoint()));
}

} // namespace
