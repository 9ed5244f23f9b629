// The recording controllers alive: the context manager and its controllers drive the
// measurement object on the simulated board, whose processors record on the card and report
// back to the manager, as on the instrument (the measurement thread's requests queued).
#include "../../Configuration/nxtestprofile.h"
#include "../../WriterReaderStorage/nxstoragetestfixture.h"

#include "Acquisition/Monitor/nxprocessormonitor.h"
#include "Acquisition/nxacqmeasure.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxalarmparameters.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "Container/nxlivedisplay.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Recording/nxcontextalarmrecording.h"
#include "Context/Recording/nxcontextinrushrecording.h"
#include "Context/Recording/nxcontextmonitorrecording.h"
#include "Context/Recording/nxcontexttransientrecording.h"
#include "Context/Recording/nxcontexttrendrecording.h"
#include "Context/Services/nxglobalwarnings.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxtestbus.h"

#include <QDirIterator>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace NxRecordingControllersBoardTestCases {

using namespace NxCtx;
using Machines = Nx::NxLocatorMt<NxContextStateMachines>;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr int64_t tc_c_boardNs = 1000000000LL;
constexpr int64_t tc_c_boardTick = 200000000LL;
constexpr int64_t tc_c_boardT0 = 7200LL * 100000; // board seconds, a 2-hour boundary
// The order in which the board writes the frames of one instant (SoC types).
const int tc_c_boardOrder[] = {1, 2, 3, 4, 20, 5, 6, 7, 8, 24, 23, 21, 22};

// "Vrms" of V1 above 250 V on the 10/12-cycle values, the session's alarm.
void setSessionAlarm(NxConf::NxConfigurationWithoutMonitorMgnt& c)
{
    NxConf::NxAlarmParameters vrms;
    vrms.setEnable(true);
    vrms.setType(NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VRMS));
    vrms.setFrameType(NxConf::NxPeriod(NxConf::PERIOD_10_12C));
    vrms.setChannelConfig(NxConf::NxAlarmTarget(NxConf::AlarmTarget(1)));
    vrms.setComparatorType(NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER));
    vrms.setTriggeringThreshold(250.0f);
    vrms.setTriggeringThresholdPrefix(NxConf::NxUnitPrefix(NxConf::UNIT_PREFIX_UNIT));
    vrms.setHysteresis(NxConf::NxAlarmHysteresis(NxConf::ALARM_HYSTERESIS_2));
    c.alarm(false)->setAlarmParameters(0, vrms);
}

class RecordingControllersBoardTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        m_root.makeDir("/tmp/User_part/user1_profile");
        Machines::provide(std::make_unique<NxContextStateMachines>());
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(1) << 36);
        {
            auto c = Live::get();
            c->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
            c->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ));
            setSessionAlarm(*c);
            ASSERT_EQ(c->progTrend(false)->setAggregationPeriod(NxConf::AGGREGATION_1S), 0);
            c->progTransient(false)->setCount(10);
            c->progTransient(false)->setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_TRANSIENT));
        }
        programFrom(tc_c_boardT0 - 10);
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
        ASSERT_TRUE(NxSim::ScenarioFile::write(NxSim::Scenario::defaults(0)));

        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), nullptr, nullptr);
        m_measure = std::make_unique<NxAcquisition::NxAcqMeasure>(-1, &m_screen, &m_signal, m_mgr.get());
        // The measurement thread hears the manager through a queued connection.
        QObject::disconnect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest, m_measure.get(),
                            &NxAcquisition::NxAcqMeasure::newAcquisitionRequest);
        QObject::connect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest, m_measure.get(),
                         &NxAcquisition::NxAcqMeasure::newAcquisitionRequest, Qt::QueuedConnection);
        QObject::connect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest,
                         [this](NxAcquisitionRequest r, NxConf::NxStopType t) {
                             requests.push_back({r, t.value()});
                         });
        Machines::get()->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        for (NxContext* controller : std::initializer_list<NxContext*>{
                 m_mgr->contextTrendRecording(), m_mgr->contextAlarmRecording(), m_mgr->contextInrushRecording(),
                 m_mgr->contextTransientRecording(), m_mgr->contextMonitorRecording()})
            controller->activate();
    }
    void TearDown() override
    {
        m_measure.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_mgr.reset();
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
        NxFileSystem::NxFileSystem().resetOffset(NxFileSystem::SD_CARD);
        StorageTest::TearDown();
        Live::provide(nullptr);
        Machines::provide(nullptr);
    }
    void programFrom(int64_t boardSeconds)
    {
        const Nx::NxAdvancedTimeSpec start(Nx::NxTimeSpec(unsigned(boardSeconds), 0), 0);
        const Nx::NxAdvancedTimeSpec stop(Nx::NxTimeSpec(unsigned(boardSeconds + 3600), 0), 0);
        {
            auto c = Live::get();
            for (NxConf::NxConfProgRec* programmed : std::initializer_list<NxConf::NxConfProgRec*>{
                     c->progMonitor(false), c->progAlarm(false), c->progTransient(false), c->progTrend(false)}) {
                programmed->setStart(start);
                programmed->setStopProgrammed(stop);
            }
        }
        m_session = NxAcquisition::NxRecordingCampaign::campaignFolder(sd("6103/Monitoring/"), start);
    }
    void produce(int socType)
    {
        std::deque<std::vector<unsigned char>>& ring = m_buffers[socType];
        ring.emplace_back(NxSim::Soc::frameSize(socType));
        if (ring.size() > 60)
            ring.pop_front();
        NxSim::FrameProducer::instance().fill(socType, ring.back().data(), unsigned(ring.back().size()));
        m_measure->receiveFrame(ring.back().data(), socType - 1);
    }
    // Every 200 ms instant up to the board time, the frames in the order the SoC hands them.
    void runTo(double offset)
    {
        NxSim::FrameProducer& board = NxSim::FrameProducer::instance();
        while (m_instant < tc_c_boardT0 * tc_c_boardNs + int64_t(offset * 1e9)) {
            m_instant += tc_c_boardTick;
            board.advanceTo(m_instant);
            for (int t : tc_c_boardOrder) {
                const int64_t period = NxSim::Soc::periodMs(t) * 1000000LL;
                if (period > 0 && m_instant % period == 0)
                    produce(t);
            }
            for (int t = 9; t <= 19; ++t)
                if (board.eventFrameDue(t))
                    produce(t);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Runs the board on until the condition holds.
    bool runUntil(std::function<bool()> const& done)
    {
        double until = double(m_instant / tc_c_boardNs - tc_c_boardT0);
        return waitFor([&] {
            runTo(until += 0.2);
            return done();
        });
    }
    static NxRecordingStatus status(NxRecordingState* (NxContextStateMachines::*state)())
    {
        return ((*Machines::get()).*state)()->status();
    }
    static bool allIdle()
    {
        auto sm = Machines::get();
        for (NxRecordingState* s :
             {sm->trendState(), sm->alarmState(), sm->inrushState(), sm->transientState(), sm->monitorState()})
            if (s->status() != RECORDING_IDLE)
                return false;
        return true;
    }
    static QStringList found(QString const& dir, QString const& pattern)
    {
        QStringList out;
        QDirIterator it(dir, {pattern}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }
    static QJsonObject json(QString const& path) { return QJsonDocument::fromJson(readAll(path)).object(); }

    NxTest::PrivateSystemBus m_bus;
    NxContainer::NxLiveDisplay m_screen;
    NxContainer::NxLiveDisplay m_signal;
    std::unique_ptr<NxContextMgr> m_mgr;
    std::unique_ptr<NxAcquisition::NxAcqMeasure> m_measure;
    std::map<int, std::deque<std::vector<unsigned char>>> m_buffers;
    int64_t m_instant = tc_c_boardT0 * tc_c_boardNs;
    QString m_session;
    std::vector<std::pair<int, int>> requests;
};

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

    ASSERT_TRUE(runUntil([] {
        auto sm = Machines::get();
        return sm->monitorState()->status() == RECORDING_IN_PROGRESS &&
               sm->alarmState()->status() == RECORDING_IN_PROGRESS &&
               sm->transientState()->status() == RECORDING_IN_PROGRESS &&
               sm->trendState()->status() == RECORDING_IN_PROGRESS;
    }));
    runTo(double(m_instant / tc_c_boardNs - tc_c_boardT0) + 3.0);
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
    runTo(double(m_instant / tc_c_boardNs - tc_c_boardT0) + 1.0);
    EXPECT_TRUE(found(sd("6103/Trend"), "*_stop.trs").isEmpty());
    EXPECT_TRUE(found(sd("6103/Trend"), "*.tre").isEmpty());
    // A refused start: recording stays forbidden while the warning stands.
    EXPECT_EQ(m_mgr->contextTrendRecording()->startTrend(), 5);
}

} // namespace NxRecordingControllersBoardTestCases
