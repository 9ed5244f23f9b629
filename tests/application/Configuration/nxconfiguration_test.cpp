/*
 * Tests the whole configuration object. The first part covers its sections, the 64-bit mask that
 * records which of them were changed, the two ways to copy a configuration, and access from
 * several threads through a locked locator. The second part works on real profile files below a
 * temporary root: a scan fills a list from two folders, one profile of the list is the edited one,
 * and copying, renaming, removing and stepping through the list move that choice.
 */
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/nxconfiguration.h"
#include "nxtestprofile.h"
#include "nxtestroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

using NxConf::NxConfiguration;
using NxConf::NxConfigurationWithoutMonitorMgnt;

// Passing true to an accessor marks the section as changed, whether or not a value is then set;
// false only hands out the pointer. The bits add up until resetConfigurationChanged().
TEST(NxConfiguration, AccessorsSetTheirBit)
{
    NxConfiguration conf;
    EXPECT_EQ(conf.getConfigurationChanged(), 0u);
    EXPECT_NE(conf.lcd(false), nullptr);
    EXPECT_EQ(conf.getConfigurationChanged(), 0u);
    conf.lcd(true);
    EXPECT_EQ(conf.getConfigurationChanged(), 0x8u);
    conf.motor(true);
    // The motor mask is bit 45; the lcd bit 3 set before must still be there.
    EXPECT_EQ(conf.getConfigurationChanged(), 0x8u | 0x0000200000000000ull);
    conf.resetConfigurationChanged();
    conf.trend(2, true);
    EXPECT_EQ(conf.getConfigurationChanged(), 1ull << 13);
    EXPECT_NE(conf.trend(0, false), conf.trend(3, false));

    struct Case {
        // The accessors return different section types, and void* lets them share one table. Each
        // lambda runs only when called, so its bit is set after the reset in the loop and can be
        // compared alone.
        std::function<void*()> access;
        int bit;
    };
    const Case cases[] = {
        {[&] { return conf.language(true); }, 0},
        {[&] { return conf.dateTime(true); }, 1},
        {[&] { return conf.rtValues(true); }, 4},
        {[&] { return conf.flagging(true); }, 12},
        {[&] { return conf.transientQuickstart(true); }, 24},
        {[&] { return conf.monitorExtra(true); }, 26},
        {[&] { return conf.profile(true); }, 29},
        {[&] { return conf.ssi(true); }, 32},
        {[&] { return conf.updating(true); }, 33},
        {[&] { return conf.ethernet(true); }, 35},
        {[&] { return conf.wifi(true); }, 39},
        {[&] { return conf.memoryCard(true); }, 40},
        {[&] { return conf.memoryCampaign(true); }, 43},
        {[&] { return conf.system(true); }, 44},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.bit);
        conf.resetConfigurationChanged();
        EXPECT_NE(c.access(), nullptr);
        EXPECT_EQ(conf.getConfigurationChanged(), 1ull << c.bit);
    }
}

TEST(NxConfiguration, MediaPagesKnowTheirDeviceAndModel)
{
    NxConfiguration conf;
    EXPECT_EQ(conf.memoryCard(false)->device(), 0);
    EXPECT_EQ(conf.usbMemory(false)->device(), 1);
    EXPECT_EQ(conf.memoryCard(false)->modelCode(), QStringLiteral("6103"));
    EXPECT_EQ(conf.memoryCard(false)->parent(), &conf);
}

namespace {
// The accessors are called with false so that the source's own mask stays at 0, which the
// assignment test relies on. Each value differs from its default, otherwise a copied section could
// not be told from an untouched one.
void changeEverything(NxConfiguration& c)
{
    c.rtValues(false)->setFlagging(false); // shown by default
    c.dateTime(false)->setNtpServer(QStringLiteral("pool.ntp.org"));
    c.profile(false)->setCurrentProfile(NxConf::PROFILE_USER2);
    c.ethernet(false)->setEnable(true);
    c.wifi(false)->setEnable(true);
    c.wifi(false)->setSsid(QStringLiteral("Site"));
    c.wap(false)->setEnable(true);
    c.email(false)->setRecipient(QStringLiteral("ops@example.com"));
    c.system(false)->setPassword(QStringLiteral("secret"));
    c.ssi(false)->setInstrumentModel(0x6107);
}
} // namespace

TEST(NxConfiguration, MainParametersLeaveNetworkAndSystem)
{
    NxConfiguration source;
    changeEverything(source);
    NxConfiguration target;
    // The spy sits on the target's section before the copy. It can count the change because
    // copying writes into the existing section objects, so listeners stay connected.
    QSignalSpy flagging(target.rtValues(false), &NxConf::NxConfRtValues::newFlagging);
    target.setMainParametersOnly(source);
    // The mask has bits 0 to 33, 40 to 43, 45 to 47 and 49. Bits 34 to 39, where ethernet (35) and
    // wifi (39) lie, and bit 44 of the system section stay clear.
    EXPECT_EQ(target.getConfigurationChanged(), 0x0002EF03FFFFFFFFull);
    EXPECT_FALSE(target.rtValues(false)->flagging());
    EXPECT_EQ(flagging.count(), 1);
    EXPECT_EQ(target.dateTime(false)->ntpServer(), QStringLiteral("pool.ntp.org"));
    EXPECT_EQ(target.profile(false)->currentProfile(), NxConf::PROFILE_USER2);
    EXPECT_EQ(target.ssi(false)->instrumentModel(), 0x6107);
    EXPECT_FALSE(target.ethernet(false)->enable());
    EXPECT_FALSE(target.wifi(false)->enable());
    EXPECT_FALSE(target.wap(false)->enable());
    EXPECT_TRUE(target.email(false)->recipient().isEmpty());
    // Each configuration draws its own random password, so different passwords mean that this
    // section was not copied.
    EXPECT_NE(target.hrx(false)->devicePassword(), source.hrx(false)->devicePassword());
    EXPECT_TRUE(target.system(false)->password().isEmpty());
}

TEST(NxConfiguration, AssignmentAddsTheNetworkButNeverTheSystem)
{
    NxConfiguration source;
    changeEverything(source);
    NxConfiguration target;
    target = source;
    // The second mask adds bits 34 to 39 and bit 44. The system bit is thus set although the
    // password below stays empty, so a set bit does not tell that the values of that section were
    // copied.
    EXPECT_EQ(target.getConfigurationChanged(), 0x0002EF03FFFFFFFFull | 0x000010FC00000000ull);
    EXPECT_FALSE(target.rtValues(false)->flagging());
    EXPECT_TRUE(target.ethernet(false)->enable());
    EXPECT_TRUE(target.wifi(false)->enable());
    EXPECT_TRUE(target.wap(false)->enable());
    EXPECT_EQ(target.email(false)->recipient(), QStringLiteral("ops@example.com"));
    EXPECT_EQ(target.hrx(false)->devicePassword(), source.hrx(false)->devicePassword());
    EXPECT_EQ(target.wifi(false)->ssid(), QStringLiteral("Site"));
    EXPECT_TRUE(target.system(false)->password().isEmpty());
    // Copying reads the source without marking anything in it.
    EXPECT_EQ(source.getConfigurationChanged(), 0u);
}

TEST(NxConfiguration, UsbConnectedIsSignalledOnly)
{
    NxConfiguration conf;
    QSignalSpy spy(&conf, &NxConfigurationWithoutMonitorMgnt::usbConnectedSignal);
    // The USB state is passed on as a signal and is no section, so the mask must not move.
    conf.setUsbConnected(true);
    conf.setUsbConnected(false);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(spy.at(1).at(0).toBool());
    EXPECT_EQ(conf.getConfigurationChanged(), 0u);
}

namespace {
// Takes the configuration lock in its own thread whenever the flagging changes.
class LockingListener : public QObject {
public:
    // The semaphore lets the test thread wait without an event loop. It is released after value is
    // written, so the test may read value once it has acquired it.
    QSemaphore seen;
    // Starts as true so that false can only come from the listener reading the changed
    // configuration.
    bool value = true;
    void onFlagging(bool)
    {
        // get() returns an object that holds the lock until the end of the slot. If the slot ran
        // in the thread that already holds the lock, it would wait for itself.
        auto conf = Nx::NxLocatorMt<NxConfiguration>::get();
        value = conf->rtValues(false)->flagging();
        seen.release();
    }
};
} // namespace

TEST(NxConfiguration, ListenerTakingTheLockIsReachedQueued)
{
    // The locator is shared by the whole process, so the test provides its own configuration here
    // and takes it away again at the end.
    Nx::NxLocatorMt<NxConfiguration>::provide(std::make_unique<NxConfiguration>());
    QThread thread;
    LockingListener listener;
    // The listener must belong to the other thread, because a queued call runs in the event loop
    // of the receiver's thread.
    listener.moveToThread(&thread);
    thread.start();
    {
        auto conf = Nx::NxLocatorMt<NxConfiguration>::get();
        // Queued means that the signal only posts the call: setFlagging() returns at once,
        // although the listener needs the lock held here.
        QObject::connect(conf->rtValues(false), &NxConf::NxConfRtValues::newFlagging, &listener,
                         &LockingListener::onFlagging, Qt::QueuedConnection);
        conf->rtValues(true)->setFlagging(false);
        // Still holding the lock: the listener waits for it rather than deadlocking us.
        EXPECT_FALSE(listener.seen.tryAcquire(1, 50));
    }
    // The lock went with the end of the block, so the waiting slot can go on. Five seconds is an
    // upper limit, not a delay.
    EXPECT_TRUE(listener.seen.tryAcquire(1, 5000));
    EXPECT_FALSE(listener.value);
    // Both objects live on this stack. The thread has to be finished before they are destroyed,
    // and before the configuration that its slot uses is withdrawn.
    thread.quit();
    thread.wait();
    Nx::NxLocatorMt<NxConfiguration>::provide(nullptr);
}

// Starts each test with two profiles already scanned: standard.mup in the monitor folder, which
// serves as the source for copies, and mine.mup in the user folder, where copies are put.
class NxConfigurationPool : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_root.makeDir(QStringLiteral("/tmp/Monitor_part"));
        m_root.makeDir(QStringLiteral("/tmp/User_part/monitor_profiles"));
        m_source = m_root.writeFile(QStringLiteral("/tmp/Monitor_part/standard.mup"), NxTest::monitorProfile());
        m_root.writeFile(QStringLiteral("/tmp/User_part/monitor_profiles/mine.mup"), NxTest::monitorProfile());
        m_conf.scanMonitorConfigFiles(false);
    }
    // Gives the path of the profile being edited, or an empty text when the call fills in nothing.
    QString edited() const
    {
        QString path;
        m_conf.getPathConfigBeingEditable(path);
        return path;
    }
    NxConfiguration m_conf;
    QString m_source;
};

TEST_F(NxConfigurationPool, CopyOntoAnExistingNameFailsQuietly)
{
    // Created after the scan in SetUp(), so the spy counts only what the copy itself emits.
    QSignalSpy spy(&m_conf, &NxConfiguration::signalMonitorConfigListUpdated);
    EXPECT_FALSE(m_conf.copyMonitorConfigFile(m_source, QStringLiteral("mine.mup")));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(NxConfigurationPool, CopyEditsTheNewProfile)
{
    QSignalSpy spy(&m_conf, &NxConfiguration::signalMonitorConfigListUpdated);
    // The name has no extension and the file gets .mup; other tests pass the full file name, and
    // both forms are accepted.
    ASSERT_TRUE(m_conf.copyMonitorConfigFile(m_source, QStringLiteral("plain")));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(edited().endsWith(QStringLiteral("/monitor_profiles/plain.mup")));
    // Starts as the opposite of the expected answer, so a call that left it alone would be
    // noticed.
    bool readOnly = true;
    ASSERT_TRUE(m_conf.getRoAttrConfigBeingEditable(readOnly));
    EXPECT_FALSE(readOnly);
    // Two profiles from SetUp() and the new one; the list is up to date without another scan.
    EXPECT_EQ(m_conf.configList().size(), 3u);
}

TEST_F(NxConfigurationPool, ACopyOfAReadOnlyProfileIsWritable)
{
    // A plain file copy takes the permissions along, so a copy of this file would be read-only as
    // well. The owner must get write access, but others must not.
    ASSERT_TRUE(QFile::setPermissions(m_source, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(m_conf.copyMonitorConfigFile(m_source, QStringLiteral("copy")));
    const QFile::Permissions p = QFileInfo(edited()).permissions();
    EXPECT_TRUE(p & QFile::WriteOwner);
    EXPECT_FALSE(p & QFile::WriteOther);
}

TEST_F(NxConfigurationPool, AtMostFifteenEditableProfiles)
{
    // mine.mup already counts as editable, so the loop adds 14 and 1 + 14 = 15 reaches the limit.
    // The name p99 is valid and unused, which leaves the limit as the only reason to refuse it.
    for (int i = 1; i < NxConf::NxMonitorConfigPool::MAX_EDITABLE_CONFIGS; ++i)
        ASSERT_TRUE(m_conf.copyMonitorConfigFile(m_source, QStringLiteral("p%1").arg(i)));
    EXPECT_EQ(m_conf.getNumberOfEditableConfigs(), 15);
    EXPECT_FALSE(m_conf.copyMonitorConfigFile(m_source, QStringLiteral("p99")));
}

TEST_F(NxConfigurationPool, RenameKeepsTheFolder)
{
    const QString mine = m_root.host(QStringLiteral("/tmp/User_part/monitor_profiles/mine.mup"));
    // Only a new file name is passed; the folder comes from the old path, and the renamed profile
    // becomes the edited one.
    ASSERT_TRUE(m_conf.renameMonitorConfigFile(mine, QStringLiteral("yours.mup")));
    EXPECT_FALSE(QFile::exists(mine));
    EXPECT_TRUE(edited().endsWith(QStringLiteral("/monitor_profiles/yours.mup")));
    // The old path no longer exists, so a second rename from it must fail.
    EXPECT_FALSE(m_conf.renameMonitorConfigFile(mine, QStringLiteral("again.mup")));
}

TEST_F(NxConfigurationPool, NamesThatLeaveTheFolderAreRefused)
{
    // The names fail for different reasons: a path separator, a dot that does not belong to .mup,
    // or the length, as with the last one, which consists of 13 plain letters.
    for (const char* bad : {"../escape.mup", "a/b.mup", "..", "", "a.b", "thirteenchars"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(m_conf.copyMonitorConfigFile(m_source, QString::fromLatin1(bad)));
    }
    // This is where the first name would have put its file, one level above the profile folder.
    EXPECT_FALSE(QFile::exists(m_root.host(QStringLiteral("/tmp/User_part/escape.mup"))));
}

TEST_F(NxConfigurationPool, RemovingTheEditedProfileEditsAnother)
{
    ASSERT_TRUE(m_conf.copyMonitorConfigFile(m_source, QStringLiteral("temp")));
    // The path has to be kept now, because after the removal another profile is the edited one.
    const QString removed = edited();
    QSignalSpy spy(&m_conf, &NxConfiguration::signalMonitorConfigListUpdated);
    EXPECT_TRUE(m_conf.removeMonitorConfigFile(removed));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(QFile::exists(removed));
    EXPECT_NE(edited(), removed);
    // The file is gone, so the result is false, yet the signal comes again: it reports an updated
    // list, not a successful removal.
    EXPECT_FALSE(m_conf.removeMonitorConfigFile(removed));
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(NxConfigurationPool, NextAndPreviousCycleThroughBothFolders)
{
    // With exactly two profiles, two steps forward must end at the start, and one step back from
    // there must wrap round to the other one.
    ASSERT_EQ(m_conf.configList().size(), 2u);
    const QString first = edited();
    EXPECT_TRUE(m_conf.editNextMonitorConfigFile());
    EXPECT_NE(edited(), first);
    EXPECT_TRUE(m_conf.editNextMonitorConfigFile());
    EXPECT_EQ(edited(), first);
    EXPECT_TRUE(m_conf.editPreviousMonitorConfigFile());
    EXPECT_NE(edited(), first);
}

// Has no profiles and no scan of its own, because each case must set the programmed session before
// the first scan.
class NxConfigurationPoolStart : public NxTest::InstrumentRootTest {};

// The first scan edits the profile the programmed session runs, wherever the folder listing
// puts it; once a profile was chosen, a rescan keeps it.
TEST_F(NxConfigurationPoolStart, TheFirstScanEditsTheProfileOfTheProgrammedSession)
{
    m_root.makeDir(QStringLiteral("/tmp/User_part/monitor_profiles"));
    // Neither EN50160_LV nor EN50160_MV is the first of these by name, so simply taking the first
    // entry would not satisfy both cases.
    for (const char* name : {"EN50160_HV", "EN50160_LV", "EN50160_MV", "IEC62749_HV"})
        m_root.writeFile(QStringLiteral("/tmp/Monitor_part/%1.mup").arg(QLatin1String(name)), NxTest::monitorProfile());
    // A null in edited means that the running profile has no file, and the expected name is then
    // taken from the front of the list.
    struct Case {
        const char* running;
        const char* edited;
    };
    for (Case const& c : {Case{"EN50160_LV", "EN50160_LV"}, Case{"EN50160_MV", "EN50160_MV"}, Case{"GONE", nullptr}}) {
        SCOPED_TRACE(c.running);
        NxConfiguration conf;
        // The session stores the name without .mup and must have it before the scan, which looks
        // it up to choose the edited profile.
        ASSERT_EQ(conf.progMonitor(true)->setConfigFilename(QLatin1String(c.running)), 0);
        conf.scanMonitorConfigFiles(false);
        QString name;
        ASSERT_TRUE(conf.getNameConfigBeingEditable(name));
        // A profile no longer on the card: the first one listed, as the pool chooses.
        EXPECT_EQ(name,
                  c.edited ? QLatin1String(c.edited) : QFileInfo(conf.configList().front().getPathname()).baseName());
        // Moves away from the profile chosen by the first scan; otherwise a rescan that chose anew
        // would give the same name and go unnoticed.
        ASSERT_TRUE(conf.editNextMonitorConfigFile());
        QString next;
        ASSERT_TRUE(conf.getNameConfigBeingEditable(next));
        conf.scanMonitorConfigFiles(true);
        ASSERT_TRUE(conf.getNameConfigBeingEditable(name));
        EXPECT_EQ(name, next);
    }
}
