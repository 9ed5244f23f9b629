// The recording controllers alive: the context manager and its controllers drive the
// measurement object on the simulated board, whose processors record on the card and report
// back to the manager, as on the instrument (the measurement thread's requests queued).
#include "nxrecordingboard.h"

#include <gtest/gtest.h>

namespace NxRecordingControllersBoardTestCases {

using namespace NxCtx;
using namespace NxRecordingBoard;

class RecordingControllersBoardTest : public RecordingBoardTest {};

TEST_F(RecordingControllersBoardTest, SessionStartedByItsControllerStopsManuallyAtPowerOff)
{
    m_root.writeFile("/tmp/User_part/monitor_profiles/Session.mup", NxTest::monitorProfile(setSessionAlarm));
    unsigned usersCycles = 0;
    {
        auto c = Live::get();
        c->scanMonitorConfigFiles(false);
        usersCycles = c->transient(false)->nbCyclesBeforeTrigger();
    }
    // As the monitoring screen does before the start.
    ASSERT_EQ(m_mgr->contextProfile()->loadMonitorConfiguration(QStringLiteral("Session")), 0);
    ASSERT_EQ(m_mgr->contextMonitorRecording()->startMonitor(), 0);
    EXPECT_EQ(status(&NxContextStateMachines::monitorState), RECORDING_STANDBY);

    // Code 0 of the session: its controller starts the three, which record inside its folder.
    ASSERT_TRUE(waitFor([&] { return requests.size() >= 4; }));
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{REQUEST_MONITOR_START, NxConf::STOP_TYPE_DATE_REACHED},
                                                          {REQUEST_ALARM_START, NxConf::STOP_TYPE_DATE_REACHED},
                                                          {REQUEST_TRANSIENT_START, NxConf::STOP_TYPE_DATE_REACHED},
                                                          {REQUEST_TREND_START, NxConf::STOP_TYPE_DATE_REACHED}}));
    // The folders are made by the measurement thread and the storage manager after the requests.
    const auto folders = [&] {
        for (char const* kind : {"Alarm", "Transient", "Trend"})
            if (!QFileInfo(m_session + kind).isDir())
                return false;
        return true;
    };
    EXPECT_TRUE(waitFor(folders)) << qPrintable(m_session);

    ASSERT_TRUE(runUntil([] { return sessionAt(RECORDING_IN_PROGRESS); }));
    runTo(boardNow() + 3.0);
    for (char const* kind : {"Alarm", "Transient", "Trend"})
        EXPECT_EQ(QDir(m_session + kind).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1) << kind;

    requests.clear();
    m_mgr->stopAllRecInprogress();
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{REQUEST_ALARM_STOP, NxConf::STOP_TYPE_MANUAL},
                                                          {REQUEST_TRANSIENT_STOP, NxConf::STOP_TYPE_MANUAL},
                                                          {REQUEST_TREND_STOP, NxConf::STOP_TYPE_MANUAL}}));
    ASSERT_TRUE(runUntil([&] {
        return allIdle() &&
               m_measure->findChild<NxAcquisition::NxProcessorMonitor*>()->statusMonitor() == NxAcquisition::RecIdle &&
               QFileInfo::exists(m_session + "MONIT01_stop.mss");
    }));
    EXPECT_EQ(requests.size(), 3u) << "the session ended by itself";

    // Every stop document through its own reader.
    NxConf::NxConfProgMonitor session;
    ASSERT_EQ(session.read(json(m_session + "MONIT01_stop.mss")), 0);
    EXPECT_EQ(session.getStatusStop().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(session.getAlarmStatusStop().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(session.getTransientStatusStop().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(session.getTrendStatusStop().value(), NxConf::STOP_TYPE_MANUAL);
    struct Reader {
        const char* folder;
        const char* pattern;
        std::function<int(QJsonObject const&, NxConf::StopType&)> read;
    };
    const Reader readers[] = {
        {"Alarm", "*_stop.acs",
         [](QJsonObject const& o, NxConf::StopType& t) {
             NxConf::NxConfProgAlarm p;
             const int rc = p.read(o);
             t = p.getStatusStop().value();
             return rc;
         }},
        {"Transient", "*_stop.tss",
         [](QJsonObject const& o, NxConf::StopType& t) {
             NxConf::NxConfProgTransient p;
             const int rc = p.read(o);
             t = p.getStatusStop().value();
             return rc;
         }},
        {"Trend", "*_stop.trs",
         [](QJsonObject const& o, NxConf::StopType& t) {
             NxConf::NxConfProgTrend p;
             const int rc = p.read(o);
             t = p.getStatusStop().value();
             return rc;
         }},
    };
    for (Reader const& reader : readers) {
        const QStringList stops = found(m_session + reader.folder, reader.pattern);
        ASSERT_EQ(stops.size(), 1) << reader.folder;
        NxConf::StopType type = NxConf::STOP_TYPE_NONE;
        EXPECT_EQ(reader.read(json(stops.front()), type), 0) << reader.folder;
        EXPECT_EQ(type, NxConf::STOP_TYPE_MANUAL) << reader.folder;
    }
    // The session's end gave the user's own settings back.
    EXPECT_EQ(Live::get()->transient(false)->nbCyclesBeforeTrigger(), usersCycles);
    EXPECT_TRUE(m_mgr->getGlobalWarnings().isEmpty());
}

TEST_F(RecordingControllersBoardTest, TrendWithAnOpenErrorRaisesTheWarningAndStopsOnTheError)
{
    ASSERT_EQ(m_mgr->contextTrendRecording()->startTrend(), 0);
    ASSERT_TRUE(runUntil([] { return status(&NxContextStateMachines::trendState) == RECORDING_IN_PROGRESS; }));
    // The storage thread writes the start document in its own time.
    ASSERT_TRUE(runUntil([&] { return found(sd("6103/Trend"), "*_start.trs").size() == 1; }));
    const QStringList starts = found(sd("6103/Trend"), "*_start.trs");

    // As the trend processor reports a file it could not open.
    QCoreApplication::postEvent(m_mgr.get(), new Nx::NxEvent(starts.front(), Nx::MODE_TREND, Nx::SUBMODE_ERROR, -3, 0,
                                                             nullptr, Nx::NxTimeSpec()));
    ASSERT_TRUE(runUntil([] { return status(&NxContextStateMachines::trendState) == RECORDING_IDLE; }));
    EXPECT_EQ(m_mgr->getGlobalWarnings(), QVector<short>{WARNING_SD_CARD_ERROR});
    EXPECT_FALSE(Machines::get()->recordAllowed());
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{REQUEST_TREND_START, NxConf::STOP_TYPE_DATE_REACHED},
                                                          {REQUEST_TREND_STOP, NxConf::STOP_TYPE_ERROR}}));
    // The trend processor ends a campaign stopped on an error without its stop documents.
    runTo(boardNow() + 1.0);
    EXPECT_TRUE(found(sd("6103/Trend"), "*_stop.trs").isEmpty());
    EXPECT_TRUE(found(sd("6103/Trend"), "*.tre").isEmpty());
    // A refused start: recording stays forbidden while the warning stands.
    EXPECT_EQ(m_mgr->contextTrendRecording()->startTrend(), 5);
}

} // namespace NxRecordingControllersBoardTestCases
