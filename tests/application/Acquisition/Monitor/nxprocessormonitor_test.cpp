#include "../../WriterReaderStorage/nxstoragetestfixture.h"

#include "Acquisition/Monitor/nxprocessormonitor.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "nxtestroot.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace NxProcessorMonitorTestCases {

using namespace NxAcquisition;
using NxConf::NxStopType;

// 2024-03-05 14:07:09 UTC, the programmed start of the sessions below.
constexpr unsigned int tc_c_monitorStart = 1709647629u;

class MonitorEventSink : public QObject {
public:
    std::vector<Nx::NxEvent> events;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        events.push_back(*static_cast<Nx::NxEvent*>(e));
        return true;
    }
    int count(Nx::NxSubMode subMode, int code) const
    {
        int n = 0;
        for (auto const& e : events)
            n += e.subMode() == subMode && e.first() == code;
        return n;
    }
    bool has(Nx::NxSubMode subMode, int code, QString const& name) const
    {
        for (auto const& e : events)
            if (e.subMode() == subMode && e.first() == code && e.name() == name)
                return true;
        return false;
    }
};

using MonitorReport = void (NxProcessorMonitor::*)(NxStatusRec, NxConf::NxConfProgRec const&);
const MonitorReport tc_c_monitorReports[] = {&NxProcessorMonitor::newStatusRecAlarm,
                                             &NxProcessorMonitor::newStatusRecTransient,
                                             &NxProcessorMonitor::newStatusRecTrend};
enum MonitorSub { ALARM, TRANSIENT, TREND };

class ProcessorMonitorTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_programmed.setStart(Nx::NxAdvancedTimeSpec(int(tc_c_monitorStart), 0));
        m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(int(tc_c_monitorStart + 3600), 0));
        ASSERT_TRUE(QDir().mkpath(sd("6103")));
        m_folder = sd("6103/Monitoring/");
        m_dir = m_folder + "2024-03-05_14h07m09+00h00/";
        m_processor = std::make_unique<NxProcessorMonitor>(nullptr, nullptr, &m_sink);
    }
    void TearDown() override
    {
        m_processor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StorageTest::TearDown();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    // A sub-recording's status report with its programme's stop time and type.
    void report(MonitorSub sub, NxStatusRec status, NxConf::StopType type = NxConf::STOP_TYPE_MANUAL,
                unsigned int stopSecond = 0)
    {
        NxConf::NxConfProgRec programmed;
        programmed.setStopType(NxStopType(type));
        programmed.setStop(Nx::NxAdvancedTimeSpec(int(tc_c_monitorStart + stopSecond), 0));
        switch (sub) {
        case ALARM:
            m_processor->newStatusRecAlarm(status, programmed);
            break;
        case TRANSIENT:
            m_processor->newStatusRecTransient(status, programmed);
            break;
        case TREND:
            m_processor->newStatusRecTrend(status, programmed);
            break;
        }
    }
    void settle() { QCoreApplication::sendPostedEvents(&m_sink); }
    bool finished()
    {
        return waitFor([&] {
            settle();
            return m_processor->statusMonitor() == RecIdle &&
                   m_sink.count(Nx::SUBMODE_STATUS, StatusRecordingStopped) > 0;
        });
    }
    QString n(QString const& suffix) const { return m_dir + "MONIT01" + suffix; }
    // A room held from the start, in the kind folder under the session folder's name.
    QString room(QString const& suffix) const { return m_dir.chopped(1) + suffix; }
    // The start files and the stop's room, each closed.
    bool startFilesWritten()
    {
        return waitFor([&] {
            settle();
            for (char const* s : {".icp", ".ssi", "_start.mss", ".msup"})
                if (!m_sink.has(Nx::SUBMODE_FILE_DONE, FileWritten, n(s)))
                    return false;
            return m_sink.has(Nx::SUBMODE_FILE_DONE, FileWritten, room("_stop.mss.tmp"));
        });
    }
    // The rooms for the stop and the start documents are on the card.
    bool roomsHeld()
    {
        return waitFor([&] {
            settle();
            return QFileInfo(room("_stop.mss.tmp")).size() > 0 && QFileInfo(room("_start.mss.tmp")).size() > 0;
        });
    }
    // No room file is left in the kind folder nor in the session's.
    void noRoomLeft()
    {
        EXPECT_TRUE(QDir(m_folder).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(QDir(m_dir).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
    }
    // Started, the three sub-recordings recording, the start files on the card.
    void running()
    {
        ASSERT_TRUE(m_processor->startMonitor(m_programmed, m_folder, nullptr));
        for (MonitorSub sub : {ALARM, TRANSIENT, TREND})
            report(sub, RecWaiting);
        for (MonitorSub sub : {ALARM, TRANSIENT, TREND})
            report(sub, RecRunning);
        ASSERT_EQ(m_processor->statusMonitor(), RecRunning);
        ASSERT_TRUE(startFilesWritten());
    }
    QJsonObject json(QString const& path) { return QJsonDocument::fromJson(readAll(path)).object(); }
    static QString text(QJsonObject const& o, char const* key)
    {
        return o.value(key).toObject().value("Value").toString();
    }
    // The stop state through the programme's own reader.
    bool readStop(NxConf::NxConfProgMonitor& out) { return out.read(json(n("_stop.mss"))) == 0; }

    NxConf::NxConfProgMonitor m_programmed;
    MonitorEventSink m_sink;
    QString m_folder;
    QString m_dir;
    std::unique_ptr<NxProcessorMonitor> m_processor;
};

TEST(ProcessorMonitorStopTypeTest, MoreSevereOfTwo)
{
    using namespace NxConf;
    struct Case {
        StopType a, b, expected;
    };
    const Case cases[] = {
        {STOP_TYPE_MANUAL, STOP_TYPE_MAX_NUMBER_CAMPAIGN, STOP_TYPE_MAX_NUMBER_CAMPAIGN},
        {STOP_TYPE_ERROR, STOP_TYPE_AUTOMATIC_SHUTDOWN, STOP_TYPE_AUTOMATIC_SHUTDOWN},
        {STOP_TYPE_DATE_REACHED, STOP_TYPE_MANUAL, STOP_TYPE_MANUAL},
        {STOP_TYPE_MAX_NUMBER_CAMPAIGN, STOP_TYPE_MEMORY_FULL, STOP_TYPE_MEMORY_FULL},
        {STOP_TYPE_MEMORY_FULL, STOP_TYPE_ERROR, STOP_TYPE_ERROR},
        {STOP_TYPE_DATE_REACHED, STOP_TYPE_DATE_REACHED, STOP_TYPE_DATE_REACHED},
        {STOP_TYPE_NONE, STOP_TYPE_MANUAL, STOP_TYPE_MANUAL},
        {STOP_TYPE_NONE, STOP_TYPE_NONE, STOP_TYPE_DATE_REACHED},
        {StopType(7), STOP_TYPE_NONE, STOP_TYPE_DATE_REACHED},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(NxProcessorMonitor::cmpStopType(NxStopType(c.a), NxStopType(c.b)).value(), c.expected)
            << int(c.a) << " " << int(c.b);
        EXPECT_EQ(NxProcessorMonitor::cmpStopType(NxStopType(c.b), NxStopType(c.a)).value(), c.expected)
            << int(c.b) << " " << int(c.a);
    }
}

TEST_F(ProcessorMonitorTest, DocumentsAppearOnceASubRecordingRuns)
{
    ASSERT_TRUE(m_processor->startMonitor(m_programmed, m_folder, nullptr));
    EXPECT_EQ(m_processor->statusMonitor(), RecWaiting);
    EXPECT_TRUE(QFileInfo(m_dir).isDir()) << "the campaign folder exists once the start is accepted";
    ASSERT_TRUE(waitFor([&] {
        settle();
        return m_sink.count(Nx::SUBMODE_FILE_DONE, FileWritten) == 3;
    }));
    EXPECT_TRUE(m_sink.has(Nx::SUBMODE_FILE_DONE, FileWritten, m_folder + "Monitoring.icp"));
    EXPECT_TRUE(m_sink.has(Nx::SUBMODE_FILE_DONE, FileWritten, room("_stop.mss.tmp")));
    EXPECT_TRUE(m_sink.has(Nx::SUBMODE_FILE_DONE, FileWritten, room("_start.mss.tmp")));
    EXPECT_TRUE(m_sink.has(Nx::SUBMODE_FILE_DONE, FileFolderCreated, sd("6103/Monitoring")));
    EXPECT_TRUE(m_sink.has(Nx::SUBMODE_STATUS, StatusStartAccepted, "MONIT01"));
    EXPECT_EQ(m_sink.count(Nx::SUBMODE_STATUS, StatusRecordingStarted), 0);

    report(ALARM, RecWaiting);
    report(TREND, RecWaiting);
    EXPECT_EQ(m_processor->statusMonitor(), RecWaiting);
    EXPECT_EQ(QDir(m_dir).entryList(QDir::Files).size(), 0) << "nothing inside before a sub-recording records";
    ASSERT_TRUE(roomsHeld());

    report(TREND, RecRunning);
    EXPECT_EQ(m_processor->statusMonitor(), RecRunning);
    ASSERT_TRUE(startFilesWritten());
    EXPECT_TRUE(m_sink.has(Nx::SUBMODE_STATUS, StatusRecordingStarted, "MONIT01"));
    EXPECT_TRUE(m_sink.has(Nx::SUBMODE_FILE_DONE, FileFolderCreated, m_dir.chopped(1)));
    EXPECT_TRUE(readAll(n(".icp")).startsWith("AppName="));
    NxConf::NxConfProgMonitor start;
    EXPECT_EQ(start.read(json(n("_start.mss"))), 0);
    EXPECT_EQ(start.getName(), "MONIT01");
    EXPECT_TRUE(json(n(".ssi")).contains("SystemStaticInformation"));
    EXPECT_FALSE(json(n(".msup")).isEmpty());
    EXPECT_GE(QFileInfo(n("_stop.mss.tmp")).size(), 3 * QFileInfo(n("_start.mss")).size())
        << "the stop's room went into the session's folder";
    EXPECT_FALSE(QFileInfo::exists(room("_stop.mss.tmp")));
    EXPECT_FALSE(QFileInfo::exists(room("_start.mss.tmp")));
    EXPECT_FALSE(QFileInfo::exists(n("_stop.mss")));
}

// A session started on a card with no room: its documents and its stop's reservation are
// refused as full, and it ends as full, without a card error for the reservation it never had.
TEST_F(ProcessorMonitorTest, ASessionOnAFullCardEndsAsFullWithoutACardError)
{
    NxFileSystem::NxFileSystem::setRoomHook(
        [](e_storagedevice device, int64_t) { return device != NxFileSystem::SD_CARD; });
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 1000);
    ASSERT_TRUE(m_processor->startMonitor(m_programmed, m_folder, nullptr));
    for (MonitorSub sub : {ALARM, TRANSIENT, TREND})
        report(sub, RecWaiting);
    for (MonitorSub sub : {ALARM, TRANSIENT, TREND})
        report(sub, RecRunning);
    ASSERT_TRUE(waitFor([&] {
        settle();
        return m_sink.count(Nx::SUBMODE_ERROR, ErrorMemoryFull) > 0;
    }));
    // As the recording controllers do on it.
    m_processor->stopMonitor(NxStopType(NxConf::STOP_TYPE_MEMORY_FULL));
    for (MonitorSub sub : {ALARM, TRANSIENT, TREND})
        report(sub, RecIdle, NxConf::STOP_TYPE_MEMORY_FULL);
    const bool ended = finished();
    NxFileSystem::NxFileSystem::setRoomHook(nullptr);
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
    ASSERT_TRUE(ended);
    for (auto const& e : m_sink.events)
        if (e.subMode() == Nx::SUBMODE_ERROR)
            EXPECT_EQ(e.first(), int(ErrorMemoryFull)) << e.name().toStdString();
    EXPECT_FALSE(QFileInfo::exists(n("_stop.mss.tmp")));
    noRoomLeft();
}

// Another file fills the card between the session's start and its first record: the room
// held at the start takes the session's documents and its stop, and it is listed.
TEST_F(ProcessorMonitorTest, FullBeforeTheFirstRecordStopsAsFullWithTheSessionListed)
{
    // What a cut left of an earlier session's room goes at the start.
    ASSERT_TRUE(QDir().mkpath(m_folder));
    QFile stale(m_folder + "2024-03-05_13h00m00+00h00_start.mss.tmp");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left by a cut");
    stale.close();
    std::atomic<int64_t> capacity{-1};
    const QString card = sd("");
    NxFileSystem::NxFileSystem::setRoomHook([&](e_storagedevice device, int64_t bytes) {
        const int64_t room = capacity;
        return device != NxFileSystem::SD_CARD || room < 0 || NxTest::bytesUnder(card) + bytes <= room;
    });
    ASSERT_TRUE(m_processor->startMonitor(m_programmed, m_folder, nullptr));
    const bool held = roomsHeld() && waitFor([&] { return QFileInfo(m_folder + "Monitoring.icp").size() > 0; });
    capacity = NxTest::bytesUnder(card);
    for (MonitorSub sub : {ALARM, TRANSIENT, TREND})
        report(sub, RecWaiting);
    report(TREND, RecRunning);
    const bool written = startFilesWritten();
    // The card refuses the recordings' records: they stop as full, the session with them.
    for (MonitorSub sub : {ALARM, TRANSIENT, TREND}) {
        report(sub, RecStopping, NxConf::STOP_TYPE_MEMORY_FULL, 30);
        report(sub, RecIdle, NxConf::STOP_TYPE_MEMORY_FULL, 30);
    }
    const bool ended = finished();
    NxFileSystem::NxFileSystem::setRoomHook(nullptr);
    EXPECT_TRUE(held) << "the rooms are held before the first record";
    ASSERT_TRUE(ended);
    EXPECT_TRUE(written);
    for (auto const& e : m_sink.events) {
        EXPECT_NE(e.subMode(), Nx::SUBMODE_ERROR) << e.first() << " " << e.name().toStdString();
    }
    EXPECT_TRUE(readAll(n(".icp")).startsWith("AppName="));
    EXPECT_TRUE(json(n(".ssi")).contains("SystemStaticInformation"));
    EXPECT_FALSE(json(n(".msup")).isEmpty());
    NxConf::NxConfProgMonitor start;
    EXPECT_EQ(start.read(json(n("_start.mss"))), 0);
    NxConf::NxConfProgMonitor stop;
    ASSERT_TRUE(readStop(stop));
    EXPECT_EQ(text(json(n("_stop.mss")), "StatusStop"), "Memory Full");
    noRoomLeft();
}

// A sub-recording's status reports, in order; the monitoring stops at the step marked.
struct MonitorStep {
    MonitorSub sub;
    NxStatusRec status;
    NxConf::StopType type;
    unsigned int stopSecond;
    bool stopsHere;
};

TEST_F(ProcessorMonitorTest, StopsWhenTheLastSubRecordingStopsWithTheMostSevereStopType)
{
    using namespace NxConf;
    struct Case {
        const char* what;
        std::vector<MonitorStep> steps;
        const char* statusStop;
        unsigned int alarmStop;
        StopType alarmType;
    };
    const Case cases[] = {
        {"alarm at 4 while transient and trend are at 5",
         {{TRANSIENT, RecStopping, STOP_TYPE_MEMORY_FULL, 20, false},
          {TRANSIENT, RecIdle, STOP_TYPE_MEMORY_FULL, 20, false},
          {TREND, RecStopping, STOP_TYPE_MANUAL, 30, false},
          {TREND, RecIdle, STOP_TYPE_MANUAL, 30, false},
          {ALARM, RecStopping, STOP_TYPE_MANUAL, 40, true},
          {ALARM, RecIdle, STOP_TYPE_MANUAL, 40, false}},
         "Memory Full",
         40,
         STOP_TYPE_MANUAL},
        {"two at 4 and one at 5: nothing until one more reaches 5",
         {{ALARM, RecStopping, STOP_TYPE_MANUAL, 10, false},
          {ALARM, RecIdle, STOP_TYPE_MANUAL, 10, false},
          {TRANSIENT, RecStopping, STOP_TYPE_MANUAL, 20, false},
          {TREND, RecStopping, STOP_TYPE_MAX_NUMBER_CAMPAIGN, 30, false},
          {TRANSIENT, RecIdle, STOP_TYPE_MANUAL, 20, true},
          {TREND, RecIdle, STOP_TYPE_MAX_NUMBER_CAMPAIGN, 30, false}},
         "Max Number Campaign",
         10,
         STOP_TYPE_MANUAL},
        {"a repeated status changes nothing, not even the copied stop time",
         {{ALARM, RecStopping, STOP_TYPE_MANUAL, 10, false},
          {ALARM, RecStopping, STOP_TYPE_AUTOMATIC_SHUTDOWN, 99, false},
          {TRANSIENT, RecStopping, STOP_TYPE_MANUAL, 20, false},
          {TRANSIENT, RecIdle, STOP_TYPE_MANUAL, 20, false},
          {TREND, RecStopping, STOP_TYPE_DATE_REACHED, 30, false},
          {TREND, RecIdle, STOP_TYPE_DATE_REACHED, 30, true},
          {ALARM, RecIdle, STOP_TYPE_AUTOMATIC_SHUTDOWN, 99, false}},
         "Manual",
         10,
         STOP_TYPE_MANUAL},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_sink.events.clear();
        running();
        for (MonitorStep const& step : c.steps) {
            const NxStatusRec before = m_processor->statusMonitor();
            report(step.sub, step.status, step.type, step.stopSecond);
            if (step.stopsHere) {
                EXPECT_EQ(before, RecRunning);
                EXPECT_EQ(m_processor->statusMonitor(), RecStopping);
            }
        }
        ASSERT_TRUE(finished());
        NxConf::NxConfProgMonitor stop;
        ASSERT_TRUE(readStop(stop)) << readAll(n("_stop.mss")).toStdString();
        EXPECT_EQ(text(json(n("_stop.mss")), "StatusStop"), c.statusStop);
        EXPECT_EQ(stop.getAlarmStopTime().toTimeSpec(), Nx::NxTimeSpec(tc_c_monitorStart + c.alarmStop, 0));
        EXPECT_EQ(stop.getAlarmStatusStop().value(), c.alarmType);
        EXPECT_FALSE(QFileInfo::exists(n("_stop.mss.tmp"))) << "the reservation gave its place to the stop state";
        QDir(m_dir).removeRecursively();
    }
}

// Every recording ends on the programmed end, each when its own side sees it: the session
// waits for the last one, then ends on its date by itself and goes back to idle.
TEST_F(ProcessorMonitorTest, SessionReachingItsProgrammedEndStopsOnItsDate)
{
    using namespace NxConf;
    struct Case {
        const char* what;
        std::vector<MonitorStep> steps;
    };
    const Case cases[] = {
        {
            "alarm and transient at the end, the trend a poll later",
            {{ALARM, RecStopping, STOP_TYPE_DATE_REACHED, 120, false},
             {TRANSIENT, RecStopping, STOP_TYPE_DATE_REACHED, 120, false},
             {ALARM, RecIdle, STOP_TYPE_DATE_REACHED, 120, false},
             {TRANSIENT, RecIdle, STOP_TYPE_DATE_REACHED, 120, false},
             {TREND, RecStopping, STOP_TYPE_DATE_REACHED, 120, true},
             {TREND, RecIdle, STOP_TYPE_DATE_REACHED, 120, false}},
        },
        {
            "all three stopping before any is done",
            {{TREND, RecStopping, STOP_TYPE_DATE_REACHED, 120, false},
             {ALARM, RecStopping, STOP_TYPE_DATE_REACHED, 120, false},
             {TRANSIENT, RecStopping, STOP_TYPE_DATE_REACHED, 120, false},
             {TREND, RecIdle, STOP_TYPE_DATE_REACHED, 120, false},
             {ALARM, RecIdle, STOP_TYPE_DATE_REACHED, 120, true},
             {TRANSIENT, RecIdle, STOP_TYPE_DATE_REACHED, 120, false}},
        },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_sink.events.clear();
        running();
        for (MonitorStep const& step : c.steps) {
            const NxStatusRec before = m_processor->statusMonitor();
            report(step.sub, step.status, step.type, step.stopSecond);
            if (step.stopsHere) {
                EXPECT_EQ(before, RecRunning);
                EXPECT_EQ(m_processor->statusMonitor(), RecStopping);
            } else if (before == RecRunning) {
                EXPECT_EQ(m_processor->statusMonitor(), RecRunning) << "a recording still going keeps it open";
            }
        }
        ASSERT_TRUE(finished());
        EXPECT_EQ(m_processor->statusMonitor(), RecIdle);
        EXPECT_TRUE(m_sink.has(Nx::SUBMODE_STATUS, StatusRecordingStopped, "MONIT01"));
        const QJsonObject stopState = json(n("_stop.mss"));
        EXPECT_EQ(text(stopState, "StatusStop"), "Date_Reached");
        for (char const* sub : {"StopAlarm", "StopTransient", "StopTrend"})
            EXPECT_EQ(text(stopState.value(sub).toObject(), "StatusStop"), "Date_Reached") << sub;
        NxConf::NxConfProgMonitor stop;
        ASSERT_TRUE(readStop(stop));
        EXPECT_EQ(stop.getTrendStopTime().toTimeSpec(), Nx::NxTimeSpec(tc_c_monitorStart + 120, 0));
        EXPECT_FALSE(QFileInfo::exists(n("_stop.mss.tmp")));
        QDir(m_dir).removeRecursively();
    }
}

TEST_F(ProcessorMonitorTest, StopBeforeAnySubRecordingRanRemovesTheFolderThenFinishes)
{
    ASSERT_TRUE(m_processor->startMonitor(m_programmed, m_folder, nullptr));
    report(ALARM, RecWaiting);
    ASSERT_TRUE(roomsHeld());
    // What a sub-recording leaves at its start: its kind folder and marker.
    ASSERT_TRUE(QDir().mkpath(m_dir + "Alarm"));
    QFile marker(m_dir + "Alarm/Alarm.icp");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    EXPECT_TRUE(m_processor->stopMonitor(NxStopType(NxConf::STOP_TYPE_MANUAL)));
    EXPECT_EQ(m_processor->statusMonitor(), RecStopping);
    report(ALARM, RecStopping);
    EXPECT_TRUE(QFileInfo(m_dir).isDir()) << "removed only once every sub-recording has ended";
    report(ALARM, RecIdle);
    ASSERT_TRUE(finished());
    EXPECT_FALSE(QFileInfo::exists(m_dir));
    EXPECT_TRUE(QFileInfo::exists(m_folder + "Monitoring.icp"));
    EXPECT_EQ(m_sink.count(Nx::SUBMODE_ERROR, ErrorRemove), 0);
    noRoomLeft();

    // After the finished event a further stop posts it again.
    EXPECT_FALSE(m_processor->stopMonitor(NxStopType(NxConf::STOP_TYPE_MANUAL)));
    settle();
    EXPECT_EQ(m_sink.count(Nx::SUBMODE_STATUS, StatusRecordingStopped), 2);
}

TEST_F(ProcessorMonitorTest, PlainFileAtTheFolderPathIsReportedAndTheSessionStillFinishes)
{
    ASSERT_TRUE(QDir().mkpath(m_folder));
    QFile plain(m_dir.chopped(1));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("not a folder");
    plain.close();

    EXPECT_TRUE(m_processor->startMonitor(m_programmed, m_folder, nullptr));
    settle();
    EXPECT_TRUE(m_sink.has(Nx::SUBMODE_ERROR, ErrorDirectory, m_dir));
    EXPECT_EQ(m_processor->statusMonitor(), RecWaiting);

    EXPECT_TRUE(m_processor->stopMonitor(NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(finished());
    EXPECT_EQ(m_sink.count(Nx::SUBMODE_ERROR, ErrorRemove), 1);
    EXPECT_EQ(readAll(m_dir.chopped(1)), "not a folder");
}

TEST_F(ProcessorMonitorTest, FolderFoundAtTheStartIsLeftInPlaceByAnEarlyStop)
{
    ASSERT_TRUE(QDir().mkpath(m_dir + "Trend"));
    QFile earlier(m_dir + "Trend/earlier.trd");
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("recorded before");
    earlier.close();

    EXPECT_TRUE(m_processor->startMonitor(m_programmed, m_folder, nullptr));
    settle();
    EXPECT_TRUE(m_sink.has(Nx::SUBMODE_STATUS, StatusStartAccepted, "MONIT01"));
    ASSERT_TRUE(roomsHeld());
    EXPECT_TRUE(m_processor->stopMonitor(NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(finished());
    EXPECT_EQ(readAll(m_dir + "Trend/earlier.trd"), "recorded before");
    EXPECT_EQ(m_sink.count(Nx::SUBMODE_ERROR, ErrorRemove), 0);
    noRoomLeft();
}

TEST_F(ProcessorMonitorTest, FolderMarkerIsWrittenOncePerFolder)
{
    ASSERT_TRUE(m_processor->startMonitor(m_programmed, m_folder, nullptr));
    EXPECT_TRUE(m_processor->stopMonitor(NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(finished());
    const QString marker = m_folder + "Monitoring.icp";
    ASSERT_TRUE(readAll(marker).startsWith("AppName="));
    QFile edited(marker);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edited.write("kept");
    edited.close();

    m_sink.events.clear();
    m_programmed.setStart(Nx::NxAdvancedTimeSpec(int(tc_c_monitorStart + 60), 0));
    ASSERT_TRUE(m_processor->startMonitor(m_programmed, m_folder, nullptr));
    EXPECT_TRUE(QFileInfo(m_folder + "2024-03-05_14h08m09+00h00").isDir());
    EXPECT_TRUE(m_processor->stopMonitor(NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(finished());
    EXPECT_EQ(readAll(marker), "kept");
    EXPECT_FALSE(m_sink.has(Nx::SUBMODE_FILE_DONE, FileWritten, marker));
    EXPECT_FALSE(m_sink.has(Nx::SUBMODE_FILE_DONE, FileFolderCreated, sd("6103/Monitoring")))
        << "the folder was there already";
}

TEST_F(ProcessorMonitorTest, StopWhileTheStartDocumentsAreBuiltLeavesNoReservationBehind)
{
    ASSERT_TRUE(m_processor->startMonitor(m_programmed, m_folder, nullptr));
    report(TREND, RecWaiting);
    report(TREND, RecRunning);
    // The build's end is still queued: the stop comes first.
    EXPECT_TRUE(m_processor->stopMonitor(NxStopType(NxConf::STOP_TYPE_MANUAL)));
    report(TREND, RecStopping, NxConf::STOP_TYPE_MANUAL, 50);
    report(TREND, RecIdle, NxConf::STOP_TYPE_MANUAL, 50);
    ASSERT_TRUE(finished());
    NxConf::NxConfProgMonitor stop;
    ASSERT_TRUE(readStop(stop));
    EXPECT_EQ(stop.getTrendStopTime().toTimeSpec(), Nx::NxTimeSpec(tc_c_monitorStart + 50, 0));
    EXPECT_TRUE(QFileInfo::exists(n("_start.mss")));
    EXPECT_FALSE(QFileInfo::exists(n("_stop.mss.tmp")));
    noRoomLeft();
    EXPECT_EQ(QDir(m_dir).entryList(QDir::Files | QDir::Hidden).size(), 5) << "no temporary beside the documents";
}

// The reservation's close and its removal are both under way when the start files are
// built after the stop: the session ends with the removal, not with that close.
TEST_F(ProcessorMonitorTest, SessionEndsOnlyOnceTheReservationIsRemoved)
{
    ASSERT_TRUE(m_processor->startMonitor(m_programmed, m_folder, nullptr));
    NxTest::CompletionHold hold(NxWriterReaderStorage::REMOVE);
    for (QObject* writer : m_processor->findChildren<NxWriterReaderStorage::NxWriter*>())
        hold.watch(writer);
    report(TREND, RecWaiting);
    report(TREND, RecRunning);
    EXPECT_TRUE(m_processor->stopMonitor(NxStopType(NxConf::STOP_TYPE_MANUAL)));
    report(TREND, RecStopping, NxConf::STOP_TYPE_MANUAL, 50);
    report(TREND, RecIdle, NxConf::STOP_TYPE_MANUAL, 50);
    // Every start document and the reservation's close are done; only the removal's word is
    // out, and the stop state waits for its room.
    ASSERT_TRUE(waitFor([&] {
        settle();
        for (char const* suffix : {".icp", ".ssi", "_start.mss", ".msup"})
            if (!m_sink.has(Nx::SUBMODE_FILE_DONE, FileWritten, n(suffix)))
                return false;
        return m_sink.has(Nx::SUBMODE_FILE_DONE, FileWritten, room("_stop.mss.tmp")) && hold.held() == 1;
    }));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_processor->statusMonitor(), RecStopping);
    EXPECT_EQ(m_sink.count(Nx::SUBMODE_STATUS, StatusRecordingStopped), 0);
    EXPECT_FALSE(m_sink.has(Nx::SUBMODE_FILE_DONE, FileWritten, n("_stop.mss")));
    hold.release();
    ASSERT_TRUE(finished());
    EXPECT_FALSE(QFileInfo::exists(n("_stop.mss.tmp")));
    noRoomLeft();
    EXPECT_TRUE(QFileInfo::exists(n("_stop.mss")));
}

TEST_F(ProcessorMonitorTest, ErrorStopWritesNoStopState)
{
    running();
    EXPECT_TRUE(m_processor->stopMonitor(NxStopType(NxConf::STOP_TYPE_ERROR)));
    for (MonitorSub sub : {ALARM, TRANSIENT, TREND}) {
        report(sub, RecStopping, NxConf::STOP_TYPE_ERROR);
        report(sub, RecIdle, NxConf::STOP_TYPE_ERROR);
    }
    ASSERT_TRUE(finished());
    EXPECT_FALSE(QFileInfo::exists(n("_stop.mss")));
    EXPECT_TRUE(QFileInfo::exists(n("_start.mss")));
    EXPECT_FALSE(QFileInfo::exists(n("_stop.mss.tmp"))) << "the room held for the state is given back all the same";
    noRoomLeft();
}

TEST_F(ProcessorMonitorTest, RefusedStartLeavesTheRunningSessionAlone)
{
    running();
    NxConf::NxConfProgMonitor other;
    other.setStart(Nx::NxAdvancedTimeSpec(1800000000, 0));
    EXPECT_FALSE(m_processor->startMonitor(other, sd("elsewhere/"), nullptr));
    settle();
    EXPECT_TRUE(m_sink.has(Nx::SUBMODE_ERROR, ErrorBusy, QString()));
    EXPECT_EQ(m_processor->statusMonitor(), RecRunning);
    EXPECT_EQ(m_processor->getConfProgStart().toTimeSpec(), Nx::NxTimeSpec(tc_c_monitorStart, 0));
    EXPECT_FALSE(QFileInfo::exists(sd("elsewhere")));
    EXPECT_TRUE(m_processor->stopMonitor(NxStopType(NxConf::STOP_TYPE_MANUAL)));
    for (MonitorSub sub : {ALARM, TRANSIENT, TREND})
        report(sub, RecIdle);
    ASSERT_TRUE(finished());
    EXPECT_TRUE(QFileInfo::exists(n("_stop.mss"))) << "the running session's own stop";
}

// The half-cycle frames of the root give the session's stop time.
TEST_F(ProcessorMonitorTest, HalfCycleFramesGiveTheStopTime)
{
    class Root : public NxProcessorSrcBase {};
    Root root;
    ASSERT_TRUE(m_processor->startMonitor(m_programmed, m_folder, &root));
    ASSERT_EQ(root.sinks(NxFrameRaw::FRAME_1B).size(), 1);
    for (MonitorSub sub : {ALARM, TRANSIENT, TREND})
        report(sub, RecRunning);
    std::vector<unsigned char> data(6000, 0);
    const uint32_t stamp[2] = {tc_c_monitorStart + 77, 500000000u};
    std::memcpy(data.data() + 5660, stamp, sizeof stamp);
    NxFrame half(NxFrameRaw::FRAME_1B, data.data(), &NxFrame::nofree);
    EXPECT_TRUE(root.push(half));
    NxFrame other(NxFrameRaw::FRAME_1A, data.data(), &NxFrame::nofree);
    EXPECT_FALSE(m_processor->process(other));

    ASSERT_TRUE(startFilesWritten());
    EXPECT_TRUE(m_processor->stopMonitor(NxStopType(NxConf::STOP_TYPE_MANUAL)));
    EXPECT_TRUE(root.sinks(NxFrameRaw::FRAME_1B).isEmpty());
    EXPECT_FALSE(m_processor->process(half)) << "no frame taken once stopping";
    for (MonitorSub sub : {ALARM, TRANSIENT, TREND})
        report(sub, RecIdle);
    ASSERT_TRUE(finished());
    NxConf::NxConfProgMonitor stop;
    ASSERT_TRUE(readStop(stop));
    EXPECT_EQ(stop.getStop().toTimeSpec(), Nx::NxTimeSpec(tc_c_monitorStart + 77, 500000000u));
}

TEST_F(ProcessorMonitorTest, ShutdownHookFinishesAnIdleSessionAtOnceAndStopsARunningOne)
{
    auto* idle = new NxProcessorMonitor(nullptr, nullptr, &m_sink);
    QPointer<NxProcessorMonitor> idleGone(idle);
    QSignalSpy idleFinished(idle, &NxConnectFinished::finished);
    idle->connectFinished();
    EXPECT_EQ(idleFinished.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(idleGone.isNull());

    running();
    QPointer<NxProcessorMonitor> gone(m_processor.release());
    gone->connectFinished();
    EXPECT_EQ(gone->statusMonitor(), RecStopping);
    for (auto report : tc_c_monitorReports) {
        NxConf::NxConfProgRec programmed;
        programmed.setStopType(NxStopType(NxConf::STOP_TYPE_MANUAL));
        (gone.data()->*report)(RecIdle, programmed);
    }
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return gone.isNull();
    }));
    EXPECT_EQ(text(json(n("_stop.mss")), "StatusStop"), "Automatic shutdown");
}

} // namespace NxProcessorMonitorTestCases
