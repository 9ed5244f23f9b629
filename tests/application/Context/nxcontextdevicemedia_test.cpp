/*
 * Takes an SD card and a USB key through insertion, settling and removal, with files under a test
 * root in place of real media. A presence slot called with true starts a settle timer, and the
 * end-of-delay slot then has the medium's Nx-update folder listed on a pool thread. The outcome
 * shows in two places: the mounted signals caught by spies, and the package source numbers
 * collected by the settings record. The last two tests use the folder reader without a device.
 */
#include "Context/Device/nxcontextdevice.h"
#include "nxdevicetesthelpers.h"
#include "nxsimboard.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QtConcurrent>
#include <gtest/gtest.h>

#include <future>

using NxCtx::NxContextDevice;

namespace {

// The device context over the simulated media: the card inserted and mounted, the key
// absent, no board manager needed for the presence slots.
class DeviceMedia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        // Installed before the device is built, because its construction already reports a package
        // source. The spies can attach only afterwards, so they miss what the constructor emits.
        m_settings.install();
        m_device = std::make_unique<NxContextDevice>();
        m_sd = std::make_unique<QSignalSpy>(m_device.get(), &NxContextDevice::setSdCardMounted);
        m_usb = std::make_unique<QSignalSpy>(m_device.get(), &NxContextDevice::setUsbKeyMounted);
    }
    // The medium is the folder name under /tmp, "SD" or "USB". A name with a slash makes a
    // subfolder, which the folder-as-package case relies on.
    void files(const char* medium, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            m_root.writeFile(QStringLiteral("/tmp/%1/Nx-update/%2").arg(QLatin1String(medium), QLatin1String(name)),
                             "x");
    }
    // Ends the settle delay without waiting for it, and waits for the folder's listing.
    void settleAndScan(e_storagedevice device)
    {
        QTimer& settle = device == STORAGE_SD ? m_device->sdSettleTimer() : m_device->usbSettleTimer();
        ASSERT_TRUE(settle.isActive());
        ASSERT_EQ(settle.interval(), 3000);
        // Stopped by hand so that its own timeout does not come on top of the direct call below.
        settle.stop();
        // Both spies exist before the scan starts, so a quick answer is not missed. Either outcome
        // ends the wait.
        QSignalSpy answered(&m_device->updateFolderReader(device), &NxCtx::NxUpdateFolderReader::closeSync);
        QSignalSpy failed(&m_device->updateFolderReader(device), &NxCtx::NxUpdateFolderReader::errorRead);
        if (device == STORAGE_SD)
            m_device->EndOfSdcardTimerSlot();
        else
            m_device->EndOfUsbKeyTimerSlot();
        ASSERT_TRUE(NxTest::waitFor([&] { return answered.count() + failed.count() > 0; }));
    }

    // The declaration order matters: members are destroyed in reverse, so the spies go first, then
    // the device, and only then the settings, root and bus it works with.
    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    NxTest::SettingsRecord m_settings;
    std::unique_ptr<NxContextDevice> m_device;
    std::unique_ptr<QSignalSpy> m_sd;
    std::unique_ptr<QSignalSpy> m_usb;
};

TEST_F(DeviceMedia, StartUpAnnouncesTheAbsentKeyAndSettlesTheCard)
{
    // The key is absent: package source 1 at once.
    EXPECT_FALSE(m_device->usbKeyMounted());
    EXPECT_FALSE(m_device->usbSettleTimer().isActive());
    EXPECT_EQ(m_settings.sources, std::vector<int>({1}));
    // The card was mounted at start-up and still goes through its settle delay.
    EXPECT_TRUE(m_device->sdcardIsMounted());
    EXPECT_TRUE(m_device->sdSettleTimer().isActive());
    // The mounted state is already true while the signal is held back until the delay ends.
    EXPECT_EQ(m_sd->count(), 0);
}

TEST_F(DeviceMedia, CardWithAnUpdatePackage)
{
    files("SD", {"Nx-firmware", "Nx-firmware-version"});
    m_settings.sources.clear();
    m_device->slotSdcard(true);
    settleAndScan(STORAGE_SD);
    ASSERT_EQ(m_sd->count(), 1);
    EXPECT_TRUE(m_sd->at(0).at(0).toBool());
    // A complete package on the card is source 2; the same files on the key give source 3.
    EXPECT_EQ(m_settings.sources, std::vector<int>({2}));
    EXPECT_FALSE(m_device->sdcardIsWriteProtected());
}

TEST_F(DeviceMedia, NamesAreExact)
{
    files("USB", {"nx-firmware", "Nx-firmware-version"});
    m_settings.sources.clear();
    m_device->slotUsbKey(true);
    settleAndScan(STORAGE_USB);
    EXPECT_TRUE(m_device->usbKeyMounted());
    EXPECT_TRUE(m_settings.sources.empty());
}

TEST_F(DeviceMedia, AFolderNamedLikeAPackageFileIsNone)
{
    files("USB", {"Nx-firmware/Nx-firmware", "Nx-firmware-version"});
    m_settings.sources.clear();
    m_device->slotUsbKey(true);
    settleAndScan(STORAGE_USB);
    EXPECT_TRUE(m_device->usbKeyMounted());
    EXPECT_TRUE(m_settings.sources.empty()) << "no package: its firmware is a folder";
}

TEST_F(DeviceMedia, KeyWithOnlyTheFirmware)
{
    files("USB", {"Nx-firmware"});
    m_settings.sources.clear();
    m_device->slotUsbKey(true);
    settleAndScan(STORAGE_USB);
    ASSERT_EQ(m_usb->count(), 1);
    EXPECT_TRUE(m_usb->last().at(0).toBool());
    EXPECT_TRUE(m_settings.sources.empty());

    files("USB", {"Nx-firmware-version"});
    m_device->slotUsbKey(false);
    m_device->slotUsbKey(true);
    settleAndScan(STORAGE_USB);
    // The list was not cleared in between: the removal reports 1, then the second listing finds
    // both files and reports 3.
    EXPECT_EQ(m_settings.sources, std::vector<int>({1, 3}));
}

TEST_F(DeviceMedia, RemovalClearsEverything)
{
    NxSim::Board::instance().setInt("media_sd", "write_protected", 1);
    m_device->slotSdcard(true);
    m_device->sdSettleTimer().stop();
    m_device->EndOfSdcardTimerSlot();
    EXPECT_TRUE(m_device->sdcardIsWriteProtected());
    m_settings.sources.clear();
    m_device->slotSdcard(false);
    EXPECT_FALSE(m_device->sdcardIsMounted());
    EXPECT_FALSE(m_device->sdcardIsWriteProtected());
    EXPECT_EQ(m_settings.sources, std::vector<int>({1}));
    ASSERT_GE(m_sd->count(), 2);
    EXPECT_FALSE(m_sd->last().at(0).toBool());
}

// Taken out during its settle delay: never announced as mounted.
TEST_F(DeviceMedia, RemovedWhileSettling)
{
    m_device->slotUsbKey(true);
    EXPECT_TRUE(m_device->usbSettleTimer().isActive());
    m_device->slotUsbKey(false);
    EXPECT_FALSE(m_device->usbSettleTimer().isActive());
    // Even an end of delay that was already on its way finds the key gone.
    m_device->EndOfUsbKeyTimerSlot();
    EXPECT_FALSE(m_device->usbKeyMounted());
    for (const QList<QVariant>& announced : *m_usb)
        EXPECT_FALSE(announced.at(0).toBool());
}

// Taken out while its folder was being read: the late result offers nothing.
TEST_F(DeviceMedia, RemovedWhileScanning)
{
    files("SD", {"Nx-firmware", "Nx-firmware-version"});
    m_device->slotSdcard(true);
    m_device->sdSettleTimer().stop();
    QSignalSpy answered(&m_device->updateFolderReader(STORAGE_SD), &NxCtx::NxUpdateFolderReader::closeSync);
    m_device->EndOfSdcardTimerSlot();
    m_device->slotSdcard(false);
    // Cleared after the removal, which reports a source of its own, so that an entry appearing
    // during the wait can only come from the late listing.
    m_settings.sources.clear();
    ASSERT_TRUE(NxTest::waitFor([&] { return answered.count() > 0; }));
    EXPECT_TRUE(m_settings.sources.empty());
}

// Unrelated names such as "a" are ignored and case counts: NX-FIRMWARE is no firmware, so the
// third list amounts to a version file alone.
TEST(NxUpdateFolderReader, ContentOfTheNames)
{
    using NxCtx::NxUpdateFolderReader;
    EXPECT_EQ(NxUpdateFolderReader::content({"a", "Nx-firmware", "Nx-firmware-version"}), NxCtx::UPDATE_COMPLETE);
    EXPECT_EQ(NxUpdateFolderReader::content({"Nx-firmware"}), NxCtx::UPDATE_FIRMWARE);
    EXPECT_EQ(NxUpdateFolderReader::content({"Nx-firmware-version", "NX-FIRMWARE"}), NxCtx::UPDATE_VERSION_FILE);
    EXPECT_EQ(NxUpdateFolderReader::content({}), NxCtx::UPDATE_NOTHING);
}

// A reader takes one scan at a time and refuses a second with false. A failed scan leaves it
// usable for the next one.
TEST(NxUpdateFolderReader, MissingFolderIsAnError)
{
    NxTest::InstrumentRoot root;
    NxCtx::NxUpdateFolderReader reader;
    QSignalSpy failed(&reader, &NxCtx::NxUpdateFolderReader::errorRead);
    QSignalSpy listed(&reader, &NxCtx::NxUpdateFolderReader::closeSync);
    // The pool's one thread is held, so the scan is still running when it is asked again.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::promise<void> holding;
    QFuture<void> blocker = QtConcurrent::run([gate, &holding] {
        holding.set_value();
        gate.wait();
    });
    // Fulfilled from inside the pool thread, so the blocker is known to occupy it before the scan
    // is queued behind it.
    holding.get_future().wait();
    ASSERT_TRUE(reader.scan(QStringLiteral("/tmp/SD/Nx-update"), 10));
    EXPECT_FALSE(reader.scan(QStringLiteral("/tmp/SD/Nx-update"), 10));
    release.set_value();
    blocker.waitForFinished();
    // The pool is shared by the whole process, so later tests would inherit the limit of one
    // thread.
    pool->setMaxThreadCount(threads);
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("/tmp/SD/Nx-update"));
    EXPECT_EQ(listed.count(), 0);

    for (int i = 0; i < 12; ++i)
        root.writeFile(QStringLiteral("/tmp/SD/Nx-update/f%1").arg(i), "x");
    // Twelve files against a limit of 10: the list of names stops at 10.
    ASSERT_TRUE(reader.scan(QStringLiteral("/tmp/SD/Nx-update"), 10));
    ASSERT_TRUE(listed.wait(5000));
    EXPECT_EQ(reader.names().size(), 10);
}

} // namespace
