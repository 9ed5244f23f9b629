/*
 * Tests the pool of monitor profiles on real files under a private instrument root: what a scan
 * lists, how names are looked up, and when an edited profile reaches its file. The directory
 * decides whether a profile is read-only, and the helpers readOnly and editable put files in one
 * or the other before a pool scans them. The pool keeps one current profile in memory; a change to
 * it is written by a scan called with true, by an explicit write or by the destructor. The tests
 * compare file bytes before and after, often closing a block first so that the destructor has run.
 */
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Serializers/nxconfserializer.h"
#include "Configuration/nxconfigurationwithoutmonitormgnt.h"
#include "Configuration/nxmonitorconfigpool.h"
#include "nxtestprofile.h"
#include "nxtestroot.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <unistd.h>

#include <utility>
#include <vector>

namespace {

using namespace NxConf;

// A slot that passes the alarm check.
NxAlarmParameters urmsAlarm()
{
    // The tests store this slot, read it back and compare it with a fresh urmsAlarm(), so the
    // function must give equal parameters at each call.
    NxAlarmParameters p;
    p.setEnable(true);
    p.setType(NxAlarmMeasurement(ALARM_MEAS_URMS));
    p.setFrameType(NxPeriod(Period(2)));
    return p;
}

// A profile document with these slot texts in place of its own.
QByteArray profileWithSlots(std::vector<std::pair<int, QJsonValue>> const& slotTexts)
{
    // Starts from a complete valid profile and replaces single slots, so a test that finds a slot
    // refused knows that the rest of the document is not the cause.
    QJsonObject root = QJsonDocument::fromJson(NxTest::monitorProfile()).object();
    QJsonObject alarm = root.value(QLatin1String(NxConfSerializer::ALARM)).toObject();
    for (auto const& slot : slotTexts)
        alarm.insert(NxConfAlarm::slotKey(slot.first + 1), slot.second);
    root.insert(QLatin1String(NxConfSerializer::ALARM), alarm);
    return QJsonDocument(root).toJson();
}

// The JSON a slot is stored as. It serves both to build profile files and as the expected text
// when a written file is read again.
QJsonValue slotText(NxAlarmParameters const& p)
{
    QJsonObject text;
    p.write(text);
    return text;
}

class NxMonitorConfigPoolTest : public NxTest::InstrumentRootTest {
protected:
    // Both directories exist before a test adds files, so the empty pool test scans real but empty
    // directories.
    void SetUp() override
    {
        m_root.makeDir(QStringLiteral("/tmp/Monitor_part"));
        m_root.makeDir(QStringLiteral("/tmp/User_part/monitor_profiles"));
    }
    // The returned path is the one on the host, so it can go straight to contents() or be compared
    // with a listed path.
    QString readOnly(const char* name, QByteArray const& content = NxTest::monitorProfile())
    {
        return m_root.writeFile(QStringLiteral("/tmp/Monitor_part/%1").arg(QString::fromUtf8(name)), content);
    }
    QString editable(const char* name, QByteArray const& content = NxTest::monitorProfile())
    {
        return m_root.writeFile(QStringLiteral("/tmp/User_part/monitor_profiles/%1").arg(QString::fromUtf8(name)), content);
    }
    static QByteArray contents(QString const& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty, so a profile that has vanished fails the
        // comparisons that expect its former bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(NxMonitorConfigPoolTest, ListingOrderAndNeighbours)
{
    readOnly("A.mup");
    readOnly("B.mup");
    editable("C.mup");
    // This and the next three entries must stay out of the list: another suffix, the suffix in
    // capitals, a directory and a symbolic link. The link points to an existing profile, so it is
    // left out for being a link and not for being broken.
    editable("notes.txt");
    editable("upper.MUP");
    m_root.makeDir(QStringLiteral("/tmp/User_part/monitor_profiles/folder.mup"));
    ASSERT_EQ(::symlink(QFile::encodeName(m_root.host(QStringLiteral("/tmp/Monitor_part/A.mup"))).constData(),
                        QFile::encodeName(m_root.host(QStringLiteral("/tmp/User_part/monitor_profiles/link.mup")))
                            .constData()),
              0);
    NxMonitorConfigPool pool;
    pool.monitorConfigPoolScan(false);
    const std::vector<NxMonitorConfigInfo> list = pool.configList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].getReadOnly());
    EXPECT_TRUE(list[1].getReadOnly());
    EXPECT_EQ(NxMonitorConfigPool::baseName(list[2].getPathname()), "C");
    EXPECT_FALSE(list[2].getReadOnly());
    // Read-only profiles come before editable ones, but the order of A and B is not fixed here, so
    // the first name is taken from the list itself.
    const QString first = NxMonitorConfigPool::baseName(list[0].getPathname());
    // The neighbours form a ring: after the last profile comes the first, and the other way round.
    // An unknown name counts as being outside the ring, so next gives the first profile and
    // previous the last.
    EXPECT_EQ(pool.getNextConfigInPool("C"), first);
    EXPECT_EQ(pool.getPreviousConfigInPool(first), "C");
    EXPECT_EQ(pool.getNextConfigInPool("nothing"), first);
    EXPECT_EQ(pool.getPreviousConfigInPool("nothing"), "C");
    EXPECT_EQ(pool.getNumberOfEditableConfigs(), 1);
}

TEST_F(NxMonitorConfigPoolTest, EveryProfileFileIsListedWhateverItsName)
{
    // Names that the pages would not let a user make are still the names of files put there.
    const char* names[] = {"EN50160_LV_long_profile_name.mup", "with blank.mup", "dotted.v2.mup", "\xc3\xa9t\xc3\xa9.mup"};
    for (const char* name : names)
        editable(name);
    NxMonitorConfigPool pool;
    pool.monitorConfigPoolScan(false);
    QStringList listed;
    for (NxMonitorConfigInfo const& info : pool.configList())
        listed << QFileInfo(info.getPathname()).fileName();
    // Both lists are sorted because only the set of names matters here, not the scan order.
    listed.sort();
    QStringList expected;
    for (const char* name : names)
        expected << QString::fromUtf8(name);
    expected.sort();
    EXPECT_EQ(listed, expected);
    // A long name is found and read like any other.
    pool.setConfigBeingEditable(QStringLiteral("EN50160_LV_long_profile_name"));
    QString name;
    ASSERT_TRUE(pool.getNameConfigBeingEditable(name));
    EXPECT_EQ(name, "EN50160_LV_long_profile_name");
    EXPECT_TRUE(pool.readEditableConfigMonitor());
    // Names from outside keep their rule.
    EXPECT_FALSE(NxMonitorConfigPool::isValidProfileName(QStringLiteral("../x")));
    // The same name that was just listed and read is refused here: the rule is for names given
    // from outside and must not be used to filter the files of a scan.
    EXPECT_FALSE(NxMonitorConfigPool::isValidProfileName(QStringLiteral("EN50160_LV_long_profile_name")));
}

TEST_F(NxMonitorConfigPoolTest, LookupsAndEmptyPool)
{
    NxMonitorConfigPool empty;
    empty.monitorConfigPoolScan(false);
    EXPECT_EQ(empty.getNextConfigInPool("x"), "");
    // A failed lookup must leave the caller's object as it was, which the path "keep" makes
    // visible.
    NxMonitorConfigInfo untouched(QStringLiteral("keep"), true, QDateTime());
    EXPECT_FALSE(empty.getConfigMonitorByName("x", &untouched));
    EXPECT_EQ(untouched.getPathname(), "keep");
    // Starts as false to show that the call sets it: without a current profile it returns false
    // but still reports read-only, so a caller that ignores the result does not take the profile
    // for editable.
    bool ro = false;
    EXPECT_FALSE(empty.getRoAttrConfigBeingEditable(ro));
    EXPECT_TRUE(ro);
    empty.setConfigBeingEditable("x");
    QString name;
    EXPECT_FALSE(empty.getNameConfigBeingEditable(name));
    EXPECT_FALSE(empty.readEditableConfigMonitor());

    // The same base name in both directories: a lookup by name finds the read-only profile, which
    // is listed first.
    const QString shared = readOnly("S.mup");
    editable("S.mup");
    NxMonitorConfigPool pool;
    pool.monitorConfigPoolScan(false);
    NxMonitorConfigInfo info(QString(), false, QDateTime());
    EXPECT_TRUE(pool.getConfigMonitorByName("S", &info));
    EXPECT_EQ(info.getPathname(), QFileInfo(shared).absoluteFilePath());
    EXPECT_TRUE(info.getReadOnly());
    EXPECT_FALSE(pool.getConfigMonitorByName("T", &info));
    // Choosing a name that is not in the list does not leave the pool without a current profile.
    pool.setConfigBeingEditable("unlisted");
    ASSERT_TRUE(pool.getNameConfigBeingEditable(name));
    EXPECT_EQ(name, "S");
}

TEST_F(NxMonitorConfigPoolTest, ChangedProfileIsWrittenBackOnlyWhenAllowed)
{
    const QString path = editable("mine.mup");
    const QByteArray before = contents(path);
    {
        NxMonitorConfigPool pool;
        pool.monitorConfigPoolScan(false);
        pool.setConfigBeingEditable("mine");
        // Only the extra parameters: nothing to write.
        pool.getEditableConfigMonitor()->monitorExtra(true)->setObject(QJsonObject{{"k", 1}});
        EXPECT_FALSE(pool.writeEditableConfigMonitor());
        ASSERT_EQ(pool.getEditableConfigMonitor()->alarm(true)->setAlarmParameters(2, urmsAlarm()), 0);
        // A scan with false drops the pending change and reads the file again; the file keeps its
        // bytes.
        pool.monitorConfigPoolScan(false);
        EXPECT_EQ(contents(path), before);
        // The scan re-read the file: the change is gone, so make it again.
        ASSERT_EQ(pool.getEditableConfigMonitor()->alarm(true)->setAlarmParameters(2, urmsAlarm()), 0);
        pool.monitorConfigPoolScan(true);
        EXPECT_NE(contents(path), before);
        // No temporary file may stay beside the profile after a write.
        EXPECT_FALSE(QFile::exists(path + ".tmp"));
    }
    // A second pool reads the file into a separate configuration, so the result comes from the
    // disk and not from the memory of the pool that wrote it.
    NxConfigurationWithoutMonitorMgnt back;
    NxMonitorConfigPool reader;
    ASSERT_TRUE(reader.getConfigFromFile(path, &back));
    EXPECT_TRUE(back.alarm(false)->getAlarmParameters(2) == urmsAlarm());
}

TEST_F(NxMonitorConfigPoolTest, DestructionWritesBackAChange)
{
    const QString path = editable("mine.mup");
    const QByteArray before = contents(path);
    {
        NxMonitorConfigPool pool;
        pool.monitorConfigPoolScan(false);
        // No profile was chosen by name: after the scan the only one listed is already current.
        // The change is left pending, so only the destructor at the end of the block can write it.
        pool.getEditableConfigMonitor()->trend(0, true)->setSelectedMeas(NxGlobalType(GlobalType(3)), true);
    }
    EXPECT_NE(contents(path), before);
}

TEST_F(NxMonitorConfigPoolTest, ReadOnlyAndUnreadableProfilesAreNeverWritten)
{
    const QString ro = readOnly("EN50160_LV.mup");
    const QByteArray roBefore = contents(ro);
    {
        NxMonitorConfigPool pool;
        pool.monitorConfigPoolScan(false);
        pool.setConfigBeingEditable("EN50160_LV");
        // The change is accepted in memory, with result 0, even for a read-only profile; the
        // refusal comes at the write. The end of the block checks that the destructor does not
        // write it either.
        ASSERT_EQ(pool.getEditableConfigMonitor()->alarm(true)->setAlarmParameters(0, urmsAlarm()), 0);
        EXPECT_FALSE(pool.writeEditableConfigMonitor());
    }
    EXPECT_EQ(contents(ro), roBefore);

    const QString broken = editable("broken.mup", "{ not json");
    {
        NxMonitorConfigPool pool;
        pool.monitorConfigPoolScan(false);
        pool.setConfigBeingEditable("broken");
        EXPECT_FALSE(pool.readEditableConfigMonitor());
        // The file could not be read, so what is in memory does not come from it. Writing that
        // would replace the user's content, so the change must not reach the file.
        ASSERT_EQ(pool.getEditableConfigMonitor()->alarm(true)->setAlarmParameters(0, urmsAlarm()), 0);
        EXPECT_FALSE(pool.writeEditableConfigMonitor());
    }
    EXPECT_EQ(contents(broken), QByteArray("{ not json"));
}

TEST_F(NxMonitorConfigPoolTest, ProfileKeepsTheInactiveTransientFamily)
{
    const QString path =
        editable("tr.mup", NxTest::monitorProfile([](NxConfigurationWithoutMonitorMgnt& c) {
                     // The value is put into the profile before it becomes a document, and must
                     // come back after the pool has read the file. 321 differs from the 0 that
                     // value starts with, so a value that was not read shows.
                     c.transient(true)->setThresholdU(321, NxMeasurementUnit(MEASUREMENT_UNIT_V), 1, false);
                 }));
    NxMonitorConfigPool pool;
    pool.monitorConfigPoolScan(false);
    ASSERT_TRUE(pool.readEditableConfigMonitor());
    uint16_t value = 0;
    NxMeasurementUnit unit;
    pool.getEditableConfigMonitor()->transient(false)->thresholdU(value, unit, 1);
    EXPECT_EQ(value, 321);
}

// A profile holding alarm slots the instrument refuses, as stored before (a slot on the
// neutral's DC, one of another software's quantity), stepped to from a profile whose slot 02 is
// taken: the slot is empty, not the other profile's. Stepping back and forth, scans with their
// write-back and the pool's end leave both files byte for byte; so does a file written anew by
// someone else meanwhile. A change of its user writes the profile, the refused slots keeping
// their stored texts until he changes them too.
TEST_F(NxMonitorConfigPoolTest, ARefusedSlotIsLeftEmptyAndAProfileWrittenOnlyWhenItsUserChangesIt)
{
    NxAlarmParameters vrms = urmsAlarm();
    vrms.setType(NxAlarmMeasurement(ALARM_MEAS_VRMS));
    vrms.setTriggeringThreshold(260.0f);
    NxAlarmParameters neutralDc;
    neutralDc.setType(NxAlarmMeasurement(ALARM_MEAS_VDC));
    neutralDc.setFrameType(NxPeriod(PERIOD_200MS));
    neutralDc.setChannelConfig(NxAlarmTarget(ALARM_TARGET_N));
    // A valid slot text with just its type replaced by an unknown one, so the type alone causes
    // the refusal.
    QJsonObject foreign = slotText(vrms).toObject();
    foreign.insert(QStringLiteral("AlarmType"), QJsonObject{{"Value", "Vxyz"}});
    const QString a = editable("MYA.mup", profileWithSlots({{1, slotText(vrms)}}));
    const QString b = editable("MYB.mup", profileWithSlots({{1, slotText(neutralDc)}, {3, foreign}}));
    const QByteArray aBytes = contents(a);
    QByteArray bBytes = contents(b);
    const NxAlarmParameters empty;
    {
        NxMonitorConfigPool pool;
        pool.monitorConfigPoolScan(false);
        pool.setConfigBeingEditable("MYA");
        ASSERT_TRUE(pool.getEditableConfigMonitor()->alarm(false)->getAlarmParameters(1) == vrms);
        // With two profiles, three steps go from MYA to MYB, back to MYA and to MYB again, so each
        // is entered after the other. Slot 1 must then be vrms on MYA and empty on MYB; a value
        // left over from MYA would show there.
        for (int step = 0; step < 3; ++step) {
            ASSERT_TRUE(pool.useNextConfigInPoolForEditing());
            QString name;
            pool.getNameConfigBeingEditable(name);
            const bool onB = name == "MYB";
            EXPECT_TRUE(pool.getEditableConfigMonitor()->alarm(false)->getAlarmParameters(1) == (onB ? empty : vrms))
                << name.toStdString();
            EXPECT_TRUE(pool.getEditableConfigMonitor()->alarm(false)->getAlarmParameters(3) == empty);
            // Stepping changes nothing on behalf of the user, so this scan has nothing to write
            // back and the explicit write returns false.
            pool.monitorConfigPoolScan(true);
            EXPECT_FALSE(pool.writeEditableConfigMonitor());
        }
        EXPECT_EQ(contents(a), aBytes);
        EXPECT_EQ(contents(b), bBytes);

        // Written anew meanwhile: not written over with what was read before.
        bBytes = profileWithSlots({{1, slotText(neutralDc)}, {3, foreign}, {5, slotText(urmsAlarm())}});
        // MYB is current at this point, as the loop ended on it, so the pool holds an older
        // reading of the file. The scan must take in the new bytes, which slot 5 confirms, and
        // must not write the old ones.
        m_root.writeFile(QStringLiteral("/tmp/User_part/monitor_profiles/MYB.mup"), bBytes);
        pool.monitorConfigPoolScan(true);
        pool.getNumberOfEditableConfigs();
        EXPECT_EQ(contents(b), bBytes);
        EXPECT_TRUE(pool.getEditableConfigMonitor()->alarm(false)->getAlarmParameters(5) == urmsAlarm());
    }
    // Checked again after the block, since the destructor is one more chance to write.
    EXPECT_EQ(contents(a), aBytes);
    EXPECT_EQ(contents(b), bBytes);

    // Parses the file at each call, so a result shows what the last write left on disk.
    const auto stored = [&](int slot) {
        return QJsonDocument::fromJson(contents(b))
            .object()
            .value(QLatin1String(NxConfSerializer::ALARM))
            .toObject()
            .value(NxConfAlarm::slotKey(slot + 1));
    };
    NxMonitorConfigPool pool;
    pool.monitorConfigPoolScan(false);
    pool.setConfigBeingEditable("MYB");
    // Its user changes another slot: the refused ones keep their stored texts.
    ASSERT_EQ(pool.getEditableConfigMonitor()->alarm(true)->setAlarmParameters(7, vrms), 0);
    pool.monitorConfigPoolScan(true);
    EXPECT_NE(contents(b), bBytes);
    EXPECT_EQ(stored(7), slotText(vrms));
    EXPECT_EQ(stored(1), slotText(neutralDc));
    EXPECT_EQ(stored(3), QJsonValue(foreign));
    // In memory the refused slot is still empty, although its text was kept in the file. The text
    // written for it thus comes from the stored document and not from the empty parameters.
    EXPECT_TRUE(pool.getEditableConfigMonitor()->alarm(false)->getAlarmParameters(1) == empty);
    // Then the refused slot itself: his choice goes in.
    ASSERT_EQ(pool.getEditableConfigMonitor()->alarm(true)->setAlarmParameters(1, urmsAlarm()), 0);
    pool.monitorConfigPoolScan(true);
    EXPECT_EQ(stored(1), slotText(urmsAlarm()));
    // Replacing one refused slot must not affect the other, which still has its stored text.
    EXPECT_EQ(stored(3), QJsonValue(foreign));
}

} // namespace
