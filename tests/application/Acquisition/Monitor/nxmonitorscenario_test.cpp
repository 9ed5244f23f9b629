// A monitoring session on the simulated board: the requests of the monitoring controller go
// through the measurement object, the alarm, transient and trend recordings record inside the
// session folder, and the session's stop state gathers their stops.
#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "../Flagging/nxlogflaggingtestsupport.h"

#include "Acquisition/Alarm/nxprocessoralarm.h"
#include "Acquisition/Monitor/nxprocessormonitor.h"
#include "Acquisition/Transient/nxprocessortransientsurge.h"
#include "Acquisition/Trend/nxprocessortrend.h"
#include "Acquisition/nxacqmeasure.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Campaign/Monitor/nxcampaignreadermonitor.h"
#include "Campaign/Trend/nxcampaignreadertrend.h"
#include "Campaign/Trend/nxcampaigntrend.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Configuration/Sections/nxalarmparameters.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/nxconfiguration.h"
#include "Container/nxlivedisplay.h"
#include "Monitor/Dashboard/nxmonitordivision.h"
#include "Monitor/Dashboard/nxmonitoringissue.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "Monitor/Factory/nxfactoryprofiles.h"
#include "Monitor/Results/nxmonitoringresult.h"
#include "Monitor/Results/nxmonitoringresults.h"
#include "Monitor/Session/nxsessionmonitoring.h"
#include "Monitor/nxmonitor.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxpowercutseed.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxslowsync.h"
#include "nxtestroot.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace NxMonitorScenarioTestCases {

using namespace NxAcquisition;

constexpr int64_t tc_c_monitorBoardNs = 1000000000LL;
constexpr int64_t tc_c_monitorBoardTick = 200000000LL;
constexpr int64_t tc_c_monitorBoardT0 = 7200LL * 100000; // board seconds, a 2-hour boundary
// The order in which the board writes the frames of one instant (SoC types).
const int tc_c_monitorBoardOrder[] = {1, 2, 3, 4, 20, 5, 6, 7, 8, 24, 23, 21, 22};
const char* const tc_c_monitorBoardCutVar = "NX_MONITOR_BOARD_POWERCUT";
// Set: the child's sessions stop their trend a second after their alarm and transient.
const char* const tc_c_monitorBoardTrendLastVar = "NX_MONITOR_BOARD_TREND_LAST";

void monitorBoardPokeFloat(uint16_t address, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    NxSim::Fpga::current()->poke(address, bits);
}

std::string monitorBoardAt(char const* kind, double offset, char const* rest)
{
    return std::string(kind) + " start=" + std::to_string(double(tc_c_monitorBoardT0) + offset) + " " + rest;
}

class MonitorScenarioTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(1) << 36);
        {
            auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            c->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
            c->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ));
            // "Vrms" of V1 above 250 V on the 10/12-cycle values.
            NxConf::NxAlarmParameters vrms;
            vrms.setEnable(true);
            vrms.setType(NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VRMS));
            vrms.setFrameType(NxConf::NxPeriod(NxConf::PERIOD_10_12C));
            vrms.setChannelConfig(NxConf::NxAlarmTarget(NxConf::AlarmTarget(1)));
            vrms.setComparatorType(NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER));
            vrms.setTriggeringThreshold(250.0f);
            vrms.setTriggeringThresholdPrefix(NxConf::NxUnitPrefix(NxConf::UNIT_PREFIX_UNIT));
            vrms.setHysteresis(NxConf::NxAlarmHysteresis(NxConf::ALARM_HYSTERESIS_2));
            ASSERT_EQ(c->alarm(false)->setAlarmParameters(0, vrms), 0);
            ASSERT_EQ(c->progTrend(false)->setAggregationPeriod(NxConf::AGGREGATION_1S), 0);
            c->progTransient(false)->setCount(10);
            c->progTransient(false)->setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_TRANSIENT));
        }
        programFrom(tc_c_monitorBoardT0 - 10);
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
        NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
        std::string error;
        // 230 V to 260 V on V1 for 2 s, then a transient on V1.
        ASSERT_TRUE(scenario.addEvent(monitorBoardAt("swell", 2.0, "duration=2 depth=13.0435 phases=1"), 0, &error))
            << error;
        ASSERT_TRUE(scenario.addEvent(monitorBoardAt("transient", 5.05, "peak=800 decay=0.0005 phases=1"), 0, &error))
            << error;
        ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
        m_measure = std::make_unique<NxAcqMeasure>(-1, &m_screen, &m_signal, nullptr);
    }
    void TearDown() override
    {
        m_measure.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
        NxFileSystem::NxFileSystem().resetOffset(NxFileSystem::SD_CARD);
        StorageTest::TearDown();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
    }
    // The programmed start of the session and of its three recordings, an hour long; the
    // session's folder follows.
    void programFrom(int64_t boardSeconds)
    {
        const Nx::NxAdvancedTimeSpec start(Nx::NxTimeSpec(unsigned(boardSeconds), 0), 0);
        const Nx::NxAdvancedTimeSpec stop(Nx::NxTimeSpec(unsigned(boardSeconds + 3600), 0), 0);
        {
            auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            for (NxConf::NxConfProgRec* programmed : std::initializer_list<NxConf::NxConfProgRec*>{
                     c->progMonitor(false), c->progAlarm(false), c->progTransient(false), c->progTrend(false)}) {
                programmed->setStart(start);
                programmed->setStopProgrammed(stop);
            }
        }
        m_session = NxRecordingCampaign::campaignFolder(sd("6103/Monitoring/"), start);
    }
    void request(NxCtx::NxAcquisitionRequest r)
    {
        m_measure->newAcquisitionRequest(r, NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        QCoreApplication::processEvents();
    }
    // The session's start, then its three recordings' as the monitoring controller asks them
    // on the start-accepted event, and the board programmed for them.
    void startSessionAndItsRecordings()
    {
        request(NxCtx::REQUEST_MONITOR_START);
        ASSERT_NE(monitor(), nullptr);
        request(NxCtx::REQUEST_ALARM_START);
        request(NxCtx::REQUEST_TRANSIENT_START);
        request(NxCtx::REQUEST_TREND_START);
        programBoard();
    }
    // What the FPGA context programs when the trend and the transient recordings start: the
    // trend of the first set-up every second, the transient capture of the voltages above 500 V.
    static void programBoard(uint32_t trendPeriodCode = 0x000100FD)
    {
        NxSim::Fpga* fpga = NxSim::Fpga::current();
        uint32_t words[4] = {};
        {
            auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfTrendMeasSelected const& selected = c->trend(0, false)->measSelected();
            words[0] = selected.getTrendMeasSelected1();
            words[1] = selected.getTrendMeasSelected2();
            words[2] = selected.getTrendMeasSelected3();
            words[3] = selected.getTrendMeasSelected4();
        }
        for (uint16_t k = 0; k < 4; ++k)
            fpga->poke(uint16_t(0x900 + k), words[k]);
        // The harmonic ranks of A, U and V as the FPGA context words them: inter-harmonics in
        // the high half, harmonics in the low one, bit 15 (31) for every rank, not only the odd.
        {
            auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfTrend const& trend = *c->trend(0, false);
            auto range = [&trend](NxConf::GlobalType inter, NxConf::GlobalType harmonic) {
                const NxConf::NxGlobalType ih(inter), h(harmonic);
                return (trend.getOddHarmonicsOnly(ih) ? 0u : 1u << 31) | uint32_t(trend.getLastHarmonic(ih)) << 23 |
                       uint32_t(trend.getFirstHarmonic(ih)) << 16 | (trend.getOddHarmonicsOnly(h) ? 0u : 1u << 15) |
                       uint32_t(trend.getLastHarmonic(h)) << 7 | uint32_t(trend.getFirstHarmonic(h));
            };
            fpga->poke(0x904, range(NxConf::GT_A_ih, NxConf::GT_A_h));
            fpga->poke(0x905, range(NxConf::GT_U_ih, NxConf::GT_U_h));
            fpga->poke(0x906, range(NxConf::GT_V_ih, NxConf::GT_V_h));
        }
        fpga->poke(0x907, trendPeriodCode);
        fpga->poke(0x90A, 1);
        for (uint16_t k = 0; k < 4; ++k)
            monitorBoardPokeFloat(uint16_t(0xA00 + k), 500.0f);
        fpga->poke(0xA0E, 1);
    }
    void produce(int socType)
    {
        std::deque<std::vector<unsigned char>>& ring = m_buffers[socType];
        ring.emplace_back(NxSim::Soc::frameSize(socType));
        // Older buffers are long given back: the graph holds a frame a few windows at most.
        if (ring.size() > 60)
            ring.pop_front();
        NxSim::FrameProducer::instance().fill(socType, ring.back().data(), unsigned(ring.back().size()));
        if (m_tap)
            m_tap(socType, ring.back().data());
        m_measure->receiveFrame(ring.back().data(), socType - 1);
    }
    // Every 200 ms instant up to the board time, the frames in the order the SoC hands them.
    void runTo(double offset)
    {
        NxSim::FrameProducer& board = NxSim::FrameProducer::instance();
        while (m_instant < tc_c_monitorBoardT0 * tc_c_monitorBoardNs + int64_t(offset * 1e9)) {
            m_instant += tc_c_monitorBoardTick;
            board.advanceTo(m_instant);
            for (int t : tc_c_monitorBoardOrder) {
                const int64_t period = NxSim::Soc::periodMs(t) * 1000000LL;
                if (period > 0 && m_instant % period == 0)
                    produce(t);
            }
            for (int t = 9; t <= 19; ++t)
                if (board.eventFrameDue(t))
                    produce(t);
            QCoreApplication::processEvents();
            // As the running event loop would: writers that finished are let go.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    NxProcessorMonitor* monitor() const { return m_measure->findChild<NxProcessorMonitor*>(); }
    // The board's trend and transient commands stop as the FPGA context stops them, and the
    // session is run on from the board time given until it has ended.
    bool boardStopsAndSessionEndsFrom(double offset)
    {
        NxSim::Fpga::current()->poke(0x90A, 0);
        NxSim::Fpga::current()->poke(0xA0E, 0);
        return waitFor([&] {
            runTo(offset += 0.2);
            return monitor()->statusMonitor() == RecIdle;
        });
    }
    // The session opened into the monitoring model as the monitoring context's loading step
    // runs it, its campaign listed from start to stop (UTC seconds) in that zone; check looks
    // at the model while it holds the session.
    void openIntoModel(int64_t start, int64_t stop, QString const& zone,
                       std::function<void(NxMonit::NxMonitor&, NxCamp::NxCampaignMonitor const&)> const& check)
    {
        Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(std::make_unique<NxMonit::NxMonitor>());
        {
            NxCamp::NxCampaignMonitor campaign;
            campaign.setDirectory(m_session);
            campaign.setStart(QDateTime::fromSecsSinceEpoch(start, Qt::UTC));
            campaign.setStop(QDateTime::fromSecsSinceEpoch(stop, Qt::UTC));
            campaign.setTimeZone(zone);
            auto model = Nx::NxLocatorMt<NxMonit::NxMonitor>::get();
            auto opened = std::make_unique<NxMonit::NxSessionMonitoring>();
            model->setCurrentCampaign(&campaign);
            ASSERT_TRUE(opened->LoadFromDir(m_session));
            model->fillMonitorDivisions(opened.get());
            model->setAllSettings(opened->getAllSettings());
            opened->clear();
            opened.reset();
            check(*model, campaign);
        }
        Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(nullptr);
    }
    // A session programmed from a minute before t0 (board seconds) and its three recordings,
    // the trend every 10 s, recorded for the given board minutes from t0, then stopped and
    // ended.
    void recordSession(int64_t t0, double minutes)
    {
        const double fromT0 = double(t0 - tc_c_monitorBoardT0);
        programFrom(t0 - 60);
        request(NxCtx::REQUEST_MONITOR_START);
        ASSERT_NE(monitor(), nullptr);
        request(NxCtx::REQUEST_ALARM_START);
        request(NxCtx::REQUEST_TRANSIENT_START);
        request(NxCtx::REQUEST_TREND_START);
        programBoard(0x000000F8); // 10 s
        // A second past the last minute, so that its records are written before the stop.
        runTo(fromT0 + minutes * 60.0 + 1.0);
        EXPECT_EQ(monitor()->statusMonitor(), RecRunning);
        for (NxCtx::NxAcquisitionRequest stop :
             {NxCtx::REQUEST_ALARM_STOP, NxCtx::REQUEST_TRANSIENT_STOP, NxCtx::REQUEST_TREND_STOP})
            request(stop);
        ASSERT_TRUE(boardStopsAndSessionEndsFrom(fromT0 + minutes * 60.0 + 1.0));
    }
    static QStringList entries(QString const& dir, QDir::Filters filters)
    {
        return QDir(dir).entryList(filters | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    static QStringList found(QString const& dir, QString const& pattern)
    {
        QStringList out;
        QDirIterator it(dir, {pattern}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }

    NxContainer::NxLiveDisplay m_screen;
    NxContainer::NxLiveDisplay m_signal;
    std::unique_ptr<NxAcqMeasure> m_measure;
    std::map<int, std::deque<std::vector<unsigned char>>> m_buffers;
    int64_t m_instant = tc_c_monitorBoardT0 * tc_c_monitorBoardNs;
    QString m_session;
    // Sees every frame the board hands, before the measurement takes it.
    std::function<void(int socType, unsigned char* data)> m_tap;
};

TEST_F(MonitorScenarioTest, SubRecordingsRecordInsideTheSessionAndItsStopGathersTheirs)
{
    request(NxCtx::REQUEST_MONITOR_START);
    ASSERT_NE(monitor(), nullptr);
    EXPECT_EQ(monitor()->statusMonitor(), RecWaiting);
    EXPECT_TRUE(QFileInfo(m_session).isDir());
    // As the monitoring controller does on the start-accepted event.
    request(NxCtx::REQUEST_ALARM_START);
    request(NxCtx::REQUEST_TRANSIENT_START);
    request(NxCtx::REQUEST_TREND_START);
    programBoard();
    for (char const* kind : {"Alarm", "Transient", "Trend"})
        EXPECT_TRUE(QFileInfo(m_session + kind).isDir()) << kind;

    runTo(8.0);
    EXPECT_EQ(monitor()->statusMonitor(), RecRunning);
    request(NxCtx::REQUEST_ALARM_STOP);
    runTo(8.4);
    request(NxCtx::REQUEST_TRANSIENT_STOP);
    runTo(8.8);
    request(NxCtx::REQUEST_TREND_STOP);
    ASSERT_TRUE(boardStopsAndSessionEndsFrom(8.8));

    const QString n = m_session + "MONIT01";
    EXPECT_EQ(entries(m_session, QDir::Files),
              QStringList({"MONIT01.icp", "MONIT01.msup", "MONIT01.ssi", "MONIT01_start.mss", "MONIT01_stop.mss"}));
    EXPECT_EQ(entries(m_session, QDir::Dirs), QStringList({"Alarm", "Transient", "Trend"}));
    EXPECT_TRUE(QFileInfo(sd("6103/Monitoring/Monitoring.icp")).isFile());
    for (char const* outside : {"6103/Alarm", "6103/Transient", "6103/Trend"})
        EXPECT_FALSE(QFileInfo::exists(sd(outside))) << outside;

    const QStringList logs = found(m_session + "Alarm", "*.kx");
    EXPECT_EQ(logs.size(), 1);
    for (QString const& log : logs)
        EXPECT_GT(QFileInfo(log).size(), 0) << log.toStdString();
    EXPECT_FALSE(found(m_session + "Transient", "*.ctw").isEmpty()) << "a transient capture";
    EXPECT_FALSE(found(m_session + "Trend", "*.trd").isEmpty()) << "trend records";

    NxConf::NxConfProgMonitor stop;
    ASSERT_EQ(stop.read(QJsonDocument::fromJson(readAll(n + "_stop.mss")).object()), 0);
    EXPECT_EQ(stop.getStatusStop().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(stop.getAlarmStatusStop().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(stop.getTransientStatusStop().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(stop.getTrendStatusStop().value(), NxConf::STOP_TYPE_MANUAL);
    const long long t0 = tc_c_monitorBoardT0 * tc_c_monitorBoardNs;
    const long long alarmStop = stop.getAlarmStopTime().toNanoSeconds();
    const long long transientStop = stop.getTransientStopTime().toNanoSeconds();
    const long long trendStop = stop.getTrendStopTime().toNanoSeconds();
    EXPECT_GT(alarmStop, t0 + 7 * tc_c_monitorBoardNs);
    EXPECT_LE(alarmStop, transientStop + tc_c_monitorBoardNs) << "stopped one after the other";
    EXPECT_LE(transientStop, trendStop + tc_c_monitorBoardNs);
    EXPECT_LT(trendStop, t0 + 12 * tc_c_monitorBoardNs);
    EXPECT_EQ(QJsonDocument::fromJson(readAll(n + "_stop.mss"))
                  .object()
                  .value("StatusStop")
                  .toObject()
                  .value("Value")
                  .toString(),
              "Manual");
}

// A session taken on a card with a byte more than its estimate asks (a trend of the session's
// length at one second, with all the session writes from its acceptance by the writers' own
// sizes): the session and its three recordings record, every room and document finding its
// place, and each ends as asked; the card's writes never pass the room it had.
TEST_F(MonitorScenarioTest, ASessionTakenAByteAboveItsEstimateRecordsItsThreeRecordings)
{
    uint64_t need = 0;
    {
        NxConf::NxConfProgTrend programme;
        NxConf::NxConfTrend trend;
        {
            // The trend's programme and set-up the session records with, over its dates.
            auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            programme = *c->progTrend(false);
            programme.setStart(c->progMonitor(false)->getStart());
            programme.setStopProgrammed(c->progMonitor(false)->getStopProgrammed());
            trend = *c->trend(static_cast<signed char>(programme.getTrendConfigurationId()), false);
        }
        programme.setAggregationPeriod(NxConf::AGGREGATION_1S);
        NxProcessorTrend::DuringToSize(programme, trend, &need, nullptr,
                                       NxProcessorMonitor::sessionStartBytes(programme, trend));
    }
    ASSERT_GT(need, 10000000u);
    ASSERT_LT(need, 20000000u);
    const int64_t room = int64_t(need) + 1;
    const int64_t before = NxTest::bytesUnder(sd("6103"));
    std::atomic<int64_t> peak{0};
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, room);
    // The card holds no more than it had free, the trend's reservation spoken for (a write
    // into it counted twice: a little harder than a card).
    NxFileSystem::NxFileSystem::setRoomHook(
        [&](e_storagedevice device, int64_t bytes) {
            if (device != NxFileSystem::SD_CARD)
                return true;
            const int64_t used = NxTest::bytesUnder(sd("6103")) - before + bytes +
                                 NxFileSystem::NxFileSystem().getOffset(NxFileSystem::SD_CARD);
            peak = std::max<int64_t>(peak, used);
            return used <= room;
        },
        true);
    ASSERT_NO_FATAL_FAILURE(startSessionAndItsRecordings());
    runTo(8.0);
    EXPECT_EQ(monitor()->statusMonitor(), RecRunning);
    EXPECT_EQ(m_measure->findChild<NxProcessorAlarm*>()->statusAlarm(), RecRunning);
    EXPECT_EQ(m_measure->findChild<NxProcessorTransientSurge*>()->statusTransient(), RecRunning);
    EXPECT_EQ(m_measure->findChild<NxProcessorTrend*>()->statusTrend(), RecRunning);
    for (NxCtx::NxAcquisitionRequest stop :
         {NxCtx::REQUEST_ALARM_STOP, NxCtx::REQUEST_TRANSIENT_STOP, NxCtx::REQUEST_TREND_STOP})
        request(stop);
    const bool ended = boardStopsAndSessionEndsFrom(8.0);
    NxFileSystem::NxFileSystem::setRoomHook(nullptr);
    ASSERT_TRUE(ended);
    EXPECT_LE(peak.load(), room);
    NxConf::NxConfProgMonitor stop;
    ASSERT_EQ(stop.read(QJsonDocument::fromJson(readAll(m_session + "MONIT01_stop.mss")).object()), 0);
    EXPECT_EQ(stop.getStatusStop().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(stop.getAlarmStatusStop().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(stop.getTransientStatusStop().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(stop.getTrendStatusStop().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_FALSE(found(m_session + "Trend", "*.trd").isEmpty()) << "trend records";
    EXPECT_FALSE(found(m_session + "Trend", "*_stop.trs").isEmpty()) << "the trend's stop";
    EXPECT_FALSE(found(m_session + "Transient", "*_stop.tss").isEmpty()) << "the transient's stop";
    EXPECT_FALSE(found(m_session + "Alarm", "*_stop.acs").isEmpty()) << "the alarm's stop";
}

// The session just recorded, as the monitoring record list finds it: listed with its stop and
// the folders of its three sub-recordings, whose trend campaign the trend reader reads back.
TEST_F(MonitorScenarioTest, TheRecordedSessionIsListedWithItsSubRecordings)
{
    request(NxCtx::REQUEST_MONITOR_START);
    request(NxCtx::REQUEST_ALARM_START);
    request(NxCtx::REQUEST_TRANSIENT_START);
    request(NxCtx::REQUEST_TREND_START);
    programBoard();
    runTo(6.0);
    for (NxCtx::NxAcquisitionRequest stop :
         {NxCtx::REQUEST_ALARM_STOP, NxCtx::REQUEST_TRANSIENT_STOP, NxCtx::REQUEST_TREND_STOP})
        request(stop);
    ASSERT_TRUE(boardStopsAndSessionEndsFrom(6.0));

    NxCamp::NxCampaignParser parser(m_root.host("/tmp/SD"));
    NxCamp::NxCampaignRemover remover;
    NxCamp::NxCampaignReaderMonitor reader(&parser, &remover);
    QList<bool> statuses;
    int errors = 0;
    QObject::connect(&reader, &NxCamp::NxCampaignReader::newDataStatus, [&](bool s) { statuses << s; });
    QObject::connect(&reader, &NxCamp::NxCampaignReader::parsingError, [&] { ++errors; });
    ASSERT_TRUE(reader.startParsing("/6103/Monitoring", 3, true, true, false));
    ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty() && statuses.last() && !reader.isParsing(); }));
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(reader.getCampaignCount(), 1);
    auto* session = qobject_cast<NxCamp::NxCampaignMonitor*>(reader.getCampaign(0));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->getError(), NxCamp::CampaignNoError);
    EXPECT_EQ(session->state(), NxCamp::CampaignStopped);
    EXPECT_EQ(session->name(), "MONIT01");
    EXPECT_EQ(session->abort().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(session->trendAbort().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(session->directory() + "/", m_session);
    for (auto const& sub : {std::make_pair(QString("Alarm"), session->campaignAlarmPath()),
                            std::make_pair(QString("Transient"), session->campaignTransientPath()),
                            std::make_pair(QString("Trend"), session->campaignTrendPath())}) {
        const QStringList folders = entries(m_session + sub.first, QDir::Dirs);
        ASSERT_EQ(folders.size(), 1) << sub.first.toStdString();
        EXPECT_EQ(sub.second, m_session + sub.first + "/" + folders.first());
    }

    // The session's trend, through the trend reader pointed at its folder.
    NxCamp::NxCampaignReaderTrend trend(&parser, &remover);
    statuses.clear();
    QObject::connect(&trend, &NxCamp::NxCampaignReader::newDataStatus, [&](bool s) { statuses << s; });
    const QString trendFolder = session->campaignTrendPath().section('/', 0, -2).mid(m_root.host("/tmp/SD").size());
    ASSERT_TRUE(trend.startParsing(trendFolder, 3, true, true, true));
    ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty() && statuses.last() && !trend.isParsing(); }));
    ASSERT_EQ(trend.getCampaignCount(), 1);
    auto* recorded = qobject_cast<NxCamp::NxCampaignTrend*>(trend.getCampaign(0));
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->state(), NxCamp::CampaignStopped);
    EXPECT_EQ(recorded->getError(), NxCamp::CampaignNoError);
    EXPECT_NE(recorded->getTrdFileDescList(NxConf::AGGREGATION_1S), nullptr);
    EXPECT_TRUE(recorded->firstUTC().isValid());
}

// Run by the power-cut test in a child process of its own: one session after the other, as
// in the test above, until it is killed; tells its instrument root and each step on stdout.
TEST_F(MonitorScenarioTest, PowerCutChildSessionsUntilKilled)
{
    if (qEnvironmentVariable(tc_c_monitorBoardCutVar).isEmpty())
        GTEST_SKIP() << "run by MonitorBoardPowerCutTest only";
    NxTest::SlowSync::fromEnvironment();
    std::printf("root %s\n", m_root.root().toUtf8().constData());
    std::fflush(stdout);
    // Every 4 s a session: a 1 s swell of V1 and a transient inside each.
    constexpr int sessions = 100;
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    for (int k = 0; k < sessions; ++k) {
        ASSERT_TRUE(scenario.addEvent(monitorBoardAt("swell", 4.0 * k + 1.0, "duration=1 depth=13.0435 phases=1"), 0));
        ASSERT_TRUE(
            scenario.addEvent(monitorBoardAt("transient", 4.0 * k + 2.05, "peak=800 decay=0.0005 phases=1"), 0));
    }
    ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
    for (int session = 0; session < sessions; ++session) {
        const double at = 4.0 * session;
        runTo(at);
        programFrom(tc_c_monitorBoardT0 + int64_t(at) - 10);
        request(NxCtx::REQUEST_MONITOR_START);
        request(NxCtx::REQUEST_ALARM_START);
        request(NxCtx::REQUEST_TRANSIENT_START);
        request(NxCtx::REQUEST_TREND_START);
        programBoard();
        std::printf("step %d started\n", session);
        std::fflush(stdout);
        runTo(at + 3.0);
        std::printf("step %d running\n", session);
        std::fflush(stdout);
        request(NxCtx::REQUEST_ALARM_STOP);
        request(NxCtx::REQUEST_TRANSIENT_STOP);
        if (!qEnvironmentVariableIsEmpty(tc_c_monitorBoardTrendLastVar)) {
            runTo(at + 3.5);
            std::printf("trend stopping\n");
            std::fflush(stdout);
        }
        request(NxCtx::REQUEST_TREND_STOP);
        ASSERT_TRUE(boardStopsAndSessionEndsFrom(at + 3.0));
        std::printf("step %d ended\n", session);
        std::fflush(stdout);
    }
}

// The session recorded, opened by the monitoring library as the report opens it: its
// documents, and the class-A log that the flagging logger wrote on the card during it.
TEST_F(MonitorScenarioTest, TheRecordedSessionOpensWithTheClassAEventsOfItsPeriod)
{
    // A board clock after 2000 (the library counts earlier instants as no time), on a 2-hour boundary.
    constexpr int64_t t0 = 1708992000LL;
    const double fromT0 = double(t0 - tc_c_monitorBoardT0);
    m_instant = t0 * tc_c_monitorBoardNs;
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->hookUp(false)->setDistributionSystem(
        NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W));
    programFrom(t0 - 10);
    ASSERT_NO_FATAL_FAILURE(startSessionAndItsRecordings());
    runTo(fromT0 + 8.0);
    EXPECT_EQ(monitor()->statusMonitor(), RecRunning);
    for (NxCtx::NxAcquisitionRequest stop :
         {NxCtx::REQUEST_ALARM_STOP, NxCtx::REQUEST_TRANSIENT_STOP, NxCtx::REQUEST_TREND_STOP})
        request(stop);
    ASSERT_TRUE(boardStopsAndSessionEndsFrom(fromT0 + 8.0));

    // Meanwhile the event detection logged a dip and an interruption.
    using namespace NxLogFlaggingTest;
    NxLogFlaggingTest::LogFlaggingErrors errors;
    {
        LogFlaggingScenarioRun run(
            {monitorBoardAt("dip", fromT0 + 1.0, "duration=0.1 depth=34.7826 phases=1"),
             monitorBoardAt("interruption", fromT0 + 2.0, "duration=1 depth=99.1304 phases=123")},
            t0);
        auto w = std::make_unique<NxProcessorLogFlagging>(run.detector.get(), &errors, QStringLiteral("6103"), nullptr);
        w->setPeriodWrite(3600000);
        logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
        run.feedUntil(double(t0) + 5.0);
        logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
        ASSERT_TRUE(waitFor([&] { return w->getStatusSystemLog() == NxSystemLog::STATUS_STOPPED; }));
    }
    EXPECT_TRUE(errors.codes.isEmpty());
    const QString classA = sd("6103/Log/Class-A_Events");
    const QStringList logs = entries(classA, QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    ASSERT_TRUE(logs.first().endsWith(".class"));

    NxMonit::NxSessionMonitoring session;
    ASSERT_TRUE(session.LoadFromDir(m_session));
    EXPECT_EQ(session.GetDataType(), NxMonit::DataTypeMonitoring);
    EXPECT_EQ(session.GetSearchName(), "MONIT01");
    EXPECT_EQ(session.GetStartTime().nUTCSec, quint64(t0 - 10));
    EXPECT_GE(session.GetEndTime().nUTCSec, quint64(t0 + 8));
    // Its trend campaign, recorded at 1 s, loads at the campaign's own level.
    NxMonit::NxSessionTrendElement const& trend = session.GetTrendElement();
    const QStringList trendCampaigns = entries(m_session + "Trend", QDir::Dirs);
    ASSERT_EQ(trendCampaigns.size(), 1);
    EXPECT_EQ(trend.GetPathName(), m_session + "Trend/" + trendCampaigns.first() + "/");
    EXPECT_TRUE(trend.IsLevelLoaded(NxMonit::TaftIntegrationPeriod));
    EXPECT_EQ(trend.GetTrendOriginalAggregation(), NxMonit::TaftIntegrationPeriod);
    EXPECT_EQ(trend.GetTrendOriginalAggregationSeconds_0For200ms(), 1);
    EXPECT_GE(trend.GetNumDatapoints(), 5);
    EXPECT_LE(trend.GetNumDatapoints(), 9);
    // The session's default trend set-up records the time stamps and flags only: each
    // datapoint's stored stamp is the first one advanced by whole seconds.
    NxMonit::SampleAvailability available = NxMonit::SaNotAvailable;
    const NxMonit::ChanMeas flags(NxMonit::ChanPhase1, NxMonit::MeasurementType(78), 1);
    const NxMonit::NxTimeAndOffset first =
        trend.GetDatapoint(NxMonit::TaftIntegrationPeriod, 0, flags, available).timestamp();
    EXPECT_EQ(available, NxMonit::SaAvailable);
    EXPECT_GT(first.nUTCSec, trend.GetStartTime().nUTCSec);
    EXPECT_LE(first.nUTCSec, quint64(t0 + 3)) << "the board runs from t0";
    for (int n = 0; n < trend.GetNumDatapoints(); ++n) {
        const NxMonit::NxDataPoint point =
            trend.GetDatapoint(NxMonit::TaftIntegrationPeriod, unsigned(n), flags, available);
        EXPECT_EQ(point.timestamp().nUTCSec, first.nUTCSec + unsigned(n)) << n;
        EXPECT_EQ(point.timestamp().nUTCSec,
                  trend.GetTimeFieldForDatapoint(NxMonit::TaftIntegrationPeriod, unsigned(n)).nUTCSec)
            << n;
    }
    NxMonit::NxLogFolderIndexInfo const& index = session.GetLogFolderIndex();
    EXPECT_EQ(index.strClassAFolder, classA);
    ASSERT_EQ(index.logFiles.size(), 1u);
    EXPECT_EQ(index.logFiles[0].strFileName, logs.first());

    const auto near = [t0](NxMonit::NxTimeAndOffset const& t, double offset) {
        return std::abs(t.GetUTCDouble() - (double(t0) + offset)) <= 0.0105;
    };
    // The steps of the voltage also raise rapid voltage changes, which the log keeps beside them.
    const QByteArray logText = readAll(classA + "/" + logs.first());
    std::vector<NxMonit::NxClassAEvent> dips, interruptions;
    for (unsigned i = 0; i < session.GetNumEventsAll(NxMonit::ChanEnd); ++i) {
        const NxMonit::NxClassAEvent e = session.GetEventAll(i, NxMonit::ChanEnd);
        if (e.eType == NxMonit::ClassAEventType::Dip)
            dips.push_back(e);
        else if (e.eType == NxMonit::ClassAEventType::Interruption)
            interruptions.push_back(e);
        else
            EXPECT_EQ(e.eType, NxMonit::ClassAEventType::Rvc) << logText.toStdString();
    }
    // The interruption is below the dip threshold too: the detector logs a dip over its span.
    ASSERT_EQ(dips.size(), 2u) << logText.toStdString();
    ASSERT_EQ(interruptions.size(), 1u) << logText.toStdString();
    EXPECT_TRUE(near(dips[0].GetStartTime(), 1.0)) << dips[0].GetStartTime().GetUTCDouble();
    EXPECT_TRUE(near(dips[0].GetEndTime(), 1.1)) << dips[0].GetEndTime().GetUTCDouble();
    EXPECT_EQ(dips[1].GetStartTime(), interruptions[0].GetStartTime());
    EXPECT_EQ(dips[1].GetEndTime(), interruptions[0].GetEndTime());
    EXPECT_TRUE(near(interruptions[0].GetStartTime(), 2.0)) << interruptions[0].GetStartTime().GetUTCDouble();
    EXPECT_TRUE(near(interruptions[0].GetEndTime(), 3.0)) << interruptions[0].GetEndTime().GetUTCDouble();
    EXPECT_TRUE(session.GetEventAll(0, NxMonit::ChanEnd).GetStartTime() <=
                session.GetEventAll(session.GetNumEventsAll(NxMonit::ChanEnd) - 1, NxMonit::ChanEnd).GetStartTime());

    // Judged: the 100 ms dip to 150 V (653 per mil) in the EN 50160 row 2, first duration
    // column; the dip over the interruption (9 per mil, 1 s) in row 0, third column. The log
    // gives only the whole event's block: both count in the row of all channels only. The
    // interruption is one short one.
    NxMonit::NxMonitoringResults const& judged = session.GetResults();
    ASSERT_EQ(judged.GetDipsSwells(true).size(), 2u);
    EXPECT_EQ(judged.GetDipsSwells(true).begin()->extreme, 653u);
    EXPECT_EQ(judged.GetNumEventsDipsSwells(true, 2, 0, true, 3), 1);
    EXPECT_EQ(judged.GetNumEventsDipsSwells(true, 0, 2, true, 3), 1);
    EXPECT_EQ(judged.GetNumEventsDipsSwells(true, 2, 0, true, 0), 0);
    ASSERT_EQ(judged.GetNumVInterrupts(0), 1u);
    EXPECT_FALSE(judged.GetVInterrupt(0, false, true, 3, 0)->isLong);

    EXPECT_EQ(session.GetConnectionSetup(), NxMonit::SetupThreePhase5Wires);
    EXPECT_EQ(session.GetConfigProfile().GetNominalFreq_Hz(), 50);
    EXPECT_EQ(session.GetModelName(), "6103");
    // The card's log folder as it was.
    EXPECT_EQ(entries(classA, QDir::Files), logs);

    // Opened into the monitoring model as the monitoring context's loading step runs it.
    openIntoModel(t0 - 10, t0 + 8, QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"),
                  [&](NxMonit::NxMonitor& model, NxCamp::NxCampaignMonitor const& campaign) {
                      using S = NxMonit::NxMonitorDivisionStatus;
                      // The session's default trend set-up records no Vrms: the events are judged (above) but
                      // their divisions do not count as monitored and are reset; the frequency is recorded,
                      // but the default profile holds no condition that judges it: no verdict at all.
                      for (int t = 0; t < 11; ++t) {
                          NxMonit::NxMonitorDivision* d = model.getMonitorDivision(NxMonit::NxMonitorDivisionType(t));
                          EXPECT_EQ(d->status(), S::UNKNOWN) << t;
                          EXPECT_EQ(d->getIssuesModel()->rowCount(), 0) << t;
                      }
                      EXPECT_EQ(model.getGlobalStatus(), S::UNKNOWN);
                      EXPECT_EQ(model.getCampaign(), &campaign);
                      // 23:59:50 UTC, in the campaign's zone.
                      EXPECT_TRUE(model.getCampaignStart().contains("27/02/24 00:59"))
                          << model.getCampaignStart().toStdString();
                  });
}

// The board may still hand the periods of a trend programmed before the session, as one left on
// by a run that ended without switching it off did: the session's trend holds only its own,
// from the session's start on, and so does the session read back.
TEST_F(MonitorScenarioTest, TheSessionsTrendHoldsNoPeriodOfBeforeItsStart)
{
    constexpr int64_t t0 = 1708992000LL;
    const double fromT0 = double(t0 - tc_c_monitorBoardT0);
    m_instant = t0 * tc_c_monitorBoardNs;
    programFrom(t0 + 5);
    // The window the board runs with began long before: a second's period every second from t0.
    ASSERT_NO_FATAL_FAILURE(startSessionAndItsRecordings());
    std::vector<uint32_t> handed;
    m_tap = [&handed](int socType, unsigned char* data) {
        uint32_t begun = 0;
        if (socType == 9)
            std::memcpy(&begun, data + 80, sizeof begun), handed.push_back(begun);
    };
    runTo(fromT0 + 12.0);
    ASSERT_FALSE(handed.empty());
    ASSERT_LT(handed.front(), uint32_t(t0 + 5)) << "the board handed periods of before the session";
    for (NxCtx::NxAcquisitionRequest stop :
         {NxCtx::REQUEST_ALARM_STOP, NxCtx::REQUEST_TRANSIENT_STOP, NxCtx::REQUEST_TREND_STOP})
        request(stop);
    ASSERT_TRUE(boardStopsAndSessionEndsFrom(fromT0 + 12.0));

    NxConf::NxConfProgMonitor stop;
    ASSERT_EQ(stop.read(QJsonDocument::fromJson(readAll(m_session + "MONIT01_stop.mss")).object()), 0);
    EXPECT_GE(stop.getTrendStopTime().toSeconds(), t0 + 6) << "the trend ends with a period of its own";

    NxMonit::NxSessionMonitoring session;
    ASSERT_TRUE(session.LoadFromDir(m_session));
    EXPECT_EQ(session.GetStartTime().nUTCSec, quint64(t0 + 5));
    EXPECT_GE(session.GetEndTime().nUTCSec, session.GetStartTime().nUTCSec);
    NxMonit::NxSessionTrendElement const& trend = session.GetTrendElement();
    ASSERT_TRUE(trend.IsLevelLoaded(NxMonit::TaftIntegrationPeriod));
    ASSERT_GE(trend.GetNumDatapoints(), 5);
    EXPECT_LE(trend.GetNumDatapoints(), 7);
    for (int n = 0; n < trend.GetNumDatapoints(); ++n)
        EXPECT_GE(trend.GetTimeFieldForDatapoint(NxMonit::TaftIntegrationPeriod, unsigned(n)).nUTCSec,
                  quint64(t0 + 5))
            << n;
    NxMonit::NxTimeAndOffset end;
    ASSERT_TRUE(trend.GetLastRecordEnd(end));
    EXPECT_GE(end.nUTCSec, quint64(t0 + 6));
}

// A monitoring profile as the instrument records and judges it: its trend set-up records the
// voltages and the frequency every 10 s, its conditions judge them at one minute, the events
// with the profile's default dip, swell and interruption settings.
void monitorBoardRecordAsProfile()
{
    auto node = [](QJsonValue const& v) { return QJsonObject{{"Value", v}}; };
    auto relative = [node](const char* type, int perMil, int coverage) {
        return QJsonObject{{"SlowVariationType", node(type)},   {"PercentOfNominal", node(true)},
                           {"PerMilBelowNominal", node(perMil)}, {"PerMilAboveNominal", node(perMil)},
                           {"PerMilOfAggPeriods", node(coverage)}, {"Period", node("1min")}};
    };
    const std::vector<QJsonObject> list = {relative("Hz", 10, 995), relative("Vrms", 100, 950)};
    QJsonObject conditions;
    for (size_t i = 0; i < 57; ++i)
        conditions.insert(QStringLiteral("SlowVariationNum%1").arg(i + 1),
                          i < list.size() ? list[i] : QJsonObject{{"SlowVariationType", node("-")}});
    auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    c->monitorExtra(false)->setObject(QJsonObject{{"SlowVariationsConfiguration", conditions}});
    for (NxConf::GlobalType meas : {NxConf::GT_Vrms, NxConf::GT_Hz})
        ASSERT_EQ(c->trend(0, false)->setSelectedMeas(NxConf::NxGlobalType(meas), true), 0);
    ASSERT_EQ(c->progTrend(false)->setAggregationPeriod(NxConf::AGGREGATION_10S), 0);
}

// Forty board minutes of a session recorded as a monitoring profile records it, V1 swelling to
// 260 V from minute 10 to 13 and V2 dipping to 150 V for 100 ms at minute 20: judged, then
// opened into the monitoring model as the monitoring context's loading step runs it.
TEST_F(MonitorScenarioTest, FortyBoardMinutesJudgedAtOneMinuteAndOpenedIntoTheModel)
{
    // A board clock after 2000 on a 2-hour boundary; the session programmed from a minute before.
    constexpr int64_t t0 = 1708992000LL;
    constexpr double minutes = 40.0;
    const double fromT0 = double(t0 - tc_c_monitorBoardT0);
    // The trend records whole periods from the first boundary after it is programmed: the
    // board runs from 20 s before t0, so that the first minute from t0 on is whole.
    m_instant = (t0 - 20) * tc_c_monitorBoardNs;
    monitorBoardRecordAsProfile();
    const std::vector<std::string> events = {
        monitorBoardAt("swell", fromT0 + 600.0, "duration=180 depth=13.0435 phases=1"),
        monitorBoardAt("dip", fromT0 + 1200.0, "duration=0.1 depth=34.7826 phases=2")};
    {
        NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
        std::string error;
        for (std::string const& e : events)
            ASSERT_TRUE(scenario.addEvent(e, 0, &error)) << error;
        ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
    }
    // The class-A event detection and its logger on the same frames, as on the instrument.
    NxLogFlaggingTest::LogFlaggingErrors errors;
    struct ClassARoot : public NxProcessorSrcBase {
    } classARoot;
    auto detector = std::make_unique<NxProcessorDisturbance>(&classARoot, nullptr);
    detector->setDistributionSystem(NxConf::DISTRIBUTION_3P_4W);
    detector->setNominalFreq(NxConf::NOMINAL_FREQ_50HZ);
    detector->setUDinPtoN(230);
    detector->setUDinPtoP(400);
    detector->setThresholdDip(90);
    detector->setHystDip(2);
    detector->setThresholdSwell(110);
    detector->setHystSwell(2);
    detector->setThresholdInterrupt(5);
    detector->setHystInterrupt(2);
    detector->setThresholdRvc(6);
    detector->setHystRvc(3);
    detector->setThresholdMsv(3);
    detector->setDurationMsv(2);
    auto logger = std::make_unique<NxProcessorLogFlagging>(detector.get(), &errors, QStringLiteral("6103"), nullptr);
    logger->setPeriodWrite(3600000);
    m_tap = [&detector](int socType, unsigned char* data) {
        if (socType != NxFrameRaw::FRAME_1B + 1)
            return;
        NxFrame frame(NxFrameRaw::FRAME_1B, data, &NxFrame::nofree);
        detector->process(frame);
    };
    NxLogFlaggingTest::logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);

    ASSERT_NO_FATAL_FAILURE(recordSession(t0, minutes));

    // The class-A log of the forty minutes, once its logger stopped.
    NxLogFlaggingTest::logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
    ASSERT_TRUE(waitFor([&] { return logger->getStatusSystemLog() == NxSystemLog::STATUS_STOPPED; }));
    m_tap = nullptr;
    logger.reset();
    detector.reset();
    EXPECT_TRUE(errors.codes.isEmpty());
    EXPECT_EQ(entries(sd("6103/Log/Class-A_Events"), QDir::Files).size(), 1);

    auto row = [](NxMonit::NxSessionMonitoring const& s, NxMonit::MeasurementType type, NxMonit::ChanIndexType channel) {
        NxMonit::NxMonitoringResults const& r = s.GetResults();
        for (int i = 0; i < r.GetNumExceedanceResultRows(NxMonit::MeasurementType(0)); ++i) {
            NxMonit::NxMonitoringResult const* x = r.GetExceedanceResultConst(0, unsigned(i));
            if (x->condition.measType == type && x->channel.chanIndex == channel)
                return x;
        }
        return static_cast<NxMonit::NxMonitoringResult const*>(nullptr);
    };
    {
        NxMonit::NxSessionMonitoring session;
        ASSERT_TRUE(session.LoadFromDir(m_session));
        EXPECT_EQ(session.GetTrendElement().GetTrendOriginalAggregationSeconds_0For200ms(), 10);
        // V1 outside during the three minutes of the swell: 37 of 40 one-minute periods inside.
        NxMonit::NxMonitoringResult const* v1 = row(session, NxMonit::MeasVrms, NxMonit::ChanPhase1);
        ASSERT_NE(v1, nullptr);
        EXPECT_EQ(v1->aggregationSeconds, 60u);
        EXPECT_EQ(v1->count, 40u);
        EXPECT_EQ(v1->inside, 37u);
        EXPECT_NEAR(v1->shareInside, 925.0, 1e-9);
        EXPECT_FALSE(v1->passed);
        // The board's voltages carry their harmonics: 260 V of fundamental is 260.17 V RMS.
        EXPECT_NEAR(v1->maximum, 260.0 * std::sqrt(1 + 0.0013), 0.01);
        // The minutes from 10, 11 and 12 on, each listed at its end as the trend stamps its
        // datapoints.
        ASSERT_EQ(v1->issues().size(), 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(v1->issues()[k]->started().nUTCSec, quint64(t0 + 660 + 60 * k)) << k;
        for (NxMonit::ChanIndexType phase : {NxMonit::ChanPhase2, NxMonit::ChanPhase3}) {
            NxMonit::NxMonitoringResult const* v = row(session, NxMonit::MeasVrms, phase);
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->inside, 40u) << phase;
            EXPECT_TRUE(v->passed) << phase;
        }
        NxMonit::NxMonitoringResult const* hz = row(session, NxMonit::MeasFrequency, NxMonit::ChanNeutral);
        ASSERT_NE(hz, nullptr);
        EXPECT_TRUE(hz->passed);
        // The dip in row 2, first duration column; the 3-minute swell lies past the last swell
        // class (60 s) and is counted in none.
        NxMonit::NxMonitoringResults const& judged = session.GetResults();
        EXPECT_EQ(judged.GetNumEventsDipsSwells(true, 2, 0, true, 3), 1);
        int swells = 0;
        for (unsigned r = 0; r < 2; ++r)
            for (unsigned c = 0; c < NxMonit::NxMonitoringResults::tc_c_classes; ++c)
                swells += judged.GetNumEventsDipsSwells(false, r, c, true, 3);
        EXPECT_EQ(swells, 0);
        EXPECT_TRUE(judged.GetDipsSwells(false).empty());
    }

    // Opened into the monitoring model as the monitoring context's loading step runs it.
    openIntoModel(
        t0 - 60, t0 + 2400, QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"),
        [&](NxMonit::NxMonitor& model, NxCamp::NxCampaignMonitor const&) {
            using S = NxMonit::NxMonitorDivisionStatus;
            struct Expected {
                NxMonit::NxMonitorDivisionType type;
                S::Status status;
                unsigned issues;
            };
            const Expected expected[] = {
                {NxMonit::DIV_SWELLS, S::ISSUES, 1},
                {NxMonit::DIV_DIPS, S::ISSUES, 1},
                {NxMonit::DIV_VRMS, S::ISSUES, 3},
                {NxMonit::DIV_FREQUENCY, S::CLEAN, 0},
            };
            for (Expected const& e : expected) {
                NxMonit::NxMonitorDivision* d = model.getMonitorDivision(e.type);
                SCOPED_TRACE(d->name().toStdString());
                EXPECT_EQ(d->status(), e.status);
                EXPECT_EQ(d->nbIssues(), e.issues);
            }
            NxMonit::NxMonitorDivision* vrms = model.getMonitorDivision(NxMonit::DIV_VRMS);
            bool listed = false;
            for (auto const& f : vrms->highlightFields())
                if (f.first == "Channel1") {
                    EXPECT_EQ(f.second.toString(), "3 occurences");
                    listed = true;
                }
            EXPECT_TRUE(listed);
            EXPECT_EQ(model.getGlobalStatus(), S::ISSUES);
            // The three periods of V1, ending at 00:11, 00:12 and 00:13 UTC, listed in the campaign's zone.
            NxMonit::NxMonitoringIssuesModel* rows = model.getDivisionIssuesModel(NxMonit::DIV_VRMS);
            ASSERT_EQ(rows->rowCount(), 3);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(rows->data(rows->index(k, 0)).toString(), "27/02/24") << k;
                EXPECT_EQ(rows->data(rows->index(k, 1)).toString(), QStringLiteral("01:1%1:00.000").arg(k + 1)) << k;
                EXPECT_EQ(rows->data(rows->index(k, 3)).toString(), "1") << k;
            }
        });
}

// A factory profile put in place as a monitoring start puts it, its conditions judged at one
// minute instead of ten so that a few board minutes give a verdict; the trend records every
// 10 s.
void monitorBoardRecordAsFactoryProfile(const char* name)
{
    NxMonit::NxFactoryProfiles::Profile const* profile = NxMonit::NxFactoryProfiles::find(QLatin1String(name));
    ASSERT_NE(profile, nullptr) << name;
    QJsonObject document = NxMonit::NxFactoryProfiles::document(*profile);
    QJsonObject extra = document.value(QLatin1String(NxConf::NxConfSerializer::MONITOR_EXTRA)).toObject();
    extra.insert("DefaultPeriod", QJsonObject{{"Value", "1min"}});
    document.insert(QLatin1String(NxConf::NxConfSerializer::MONITOR_EXTRA), extra);
    auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    ASSERT_EQ(NxConf::NxConfMonitorSerializer().read(document, &*c, true), 0);
    ASSERT_EQ(c->progTrend(false)->setAggregationPeriod(NxConf::AGGREGATION_10S), 0);
}

// Five board minutes recorded under a factory profile with one harmonic of the installation
// set, then judged and opened into the monitoring model: the order's condition passes or fails
// on every phase as the profile's limit says, and the harmonics division shows it. EN 50160
// allows 0.5 % of the 15th harmonic at low voltage, and 6 % of the 5th at low voltage against
// 5 % at high voltage.
TEST_F(MonitorScenarioTest, AHarmonicOfTheInstallationJudgedAgainstTheFactoryProfile)
{
    struct Case {
        const char* profile;
        const char* key;
        const char* percent;
        unsigned order;
        NxMonit::MeasurementType type;
        bool passes;
    };
    const Case cases[] = {
        {"EN50160_LV", "V.h15", "0.8", 15, NxMonit::MeasurementType(107), false},
        {"EN50160_LV", "V.h15", "0.4", 15, NxMonit::MeasurementType(107), true},
        {"EN50160_LV", "V.h5", "5.5", 5, NxMonit::MeasurementType(107), true},
        {"EN50160_HV", "V.h5", "5.5", 5, NxMonit::MeasurementType(107), false},
    };
    constexpr double minutes = 5.0;
    int64_t t0 = 1708992000LL;
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.key + " " + c.percent);
        m_instant = (t0 - 20) * tc_c_monitorBoardNs;
        ASSERT_NO_FATAL_FAILURE(monitorBoardRecordAsFactoryProfile(c.profile));
        {
            NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
            std::string error;
            ASSERT_TRUE(scenario.set(c.key, c.percent, &error)) << error;
            ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
        }
        ASSERT_NO_FATAL_FAILURE(recordSession(t0, minutes));

        {
            NxMonit::NxSessionMonitoring session;
            ASSERT_TRUE(session.LoadFromDir(m_session));
            NxMonit::NxMonitoringResults const& r = session.GetResults();
            int phases = 0;
            for (int i = 0; i < r.GetNumExceedanceResultRows(NxMonit::MeasurementType(0)); ++i) {
                NxMonit::NxMonitoringResult const* x = r.GetExceedanceResultConst(0, unsigned(i));
                if (x->condition.measType != c.type || x->condition.harmonicOrder != c.order)
                    continue;
                SCOPED_TRACE(int(x->channel.chanIndex));
                ++phases;
                EXPECT_EQ(x->aggregationSeconds, 60u);
                EXPECT_EQ(x->count, 5u);
                EXPECT_EQ(x->passed, c.passes) << x->maximum;
                EXPECT_NEAR(x->maximum, std::atof(c.percent), 0.05);
            }
            EXPECT_EQ(phases, 3);
        }
        openIntoModel(t0 - 60, t0 + 300, QStringLiteral("(GMT) Coordinated Universal Time"),
                      [&](NxMonit::NxMonitor& model, NxCamp::NxCampaignMonitor const&) {
                          using S = NxMonit::NxMonitorDivisionStatus;
                          NxMonit::NxMonitorDivision* d = model.getMonitorDivision(NxMonit::DIV_HARMONICS);
                          EXPECT_EQ(d->status(), c.passes ? S::CLEAN : S::ISSUES);
                      });
        // The next session a day later, in a folder of its own.
        t0 += 86400;
    }
}

// Two board minutes under the factory profile EN50160_LV as shipped, judged at ten minutes:
// no value of the period at all, so no division that judges one passes, whatever its values.
TEST_F(MonitorScenarioTest, ASessionShorterThanItsPeriodIsNotPassed)
{
    constexpr int64_t t0 = 1708992000LL;
    m_instant = (t0 - 20) * tc_c_monitorBoardNs;
    NxMonit::NxFactoryProfiles::Profile const* profile = NxMonit::NxFactoryProfiles::find(QStringLiteral("EN50160_LV"));
    ASSERT_NE(profile, nullptr);
    {
        auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(NxConf::NxConfMonitorSerializer().read(NxMonit::NxFactoryProfiles::document(*profile), &*c, true), 0);
        ASSERT_EQ(c->progTrend(false)->setAggregationPeriod(NxConf::AGGREGATION_10S), 0);
        NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
        std::string error;
        ASSERT_TRUE(scenario.set("V.h15", "0.8", &error)) << error;
        ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
    }
    ASSERT_NO_FATAL_FAILURE(recordSession(t0, 2.0));
    openIntoModel(t0 - 60, t0 + 120, QStringLiteral("(GMT) Coordinated Universal Time"),
                  [&](NxMonit::NxMonitor& model, NxCamp::NxCampaignMonitor const&) {
                      using S = NxMonit::NxMonitorDivisionStatus;
                      for (NxMonit::NxMonitorDivisionType type :
                           {NxMonit::DIV_HARMONICS, NxMonit::DIV_VRMS, NxMonit::DIV_FLICKER, NxMonit::DIV_UNBALANCE}) {
                          NxMonit::NxMonitorDivision* d = model.getMonitorDivision(type);
                          SCOPED_TRACE(d->name().toStdString());
                          EXPECT_EQ(d->status(), S::NOT_AVAILABLE);
                          EXPECT_EQ(d->nbIssues(), 0u);
                      }
                      EXPECT_EQ(model.getGlobalStatus(), S::ISSUES);
                  });
}

// After the restart, on the card the killed child left: the record list, a model and a
// storage thread of its own.
class MonitorBoardPowerCutTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(std::make_unique<NxMonit::NxMonitor>());
    }
    void TearDown() override
    {
        Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        StorageTest::TearDown();
    }
    // Runs the sessions in a child, cuts it and checks the card after the restart; `slow`
    // names the documents whose sync the card makes slow, `slowRename` the files it is slow
    // to rename; `whileStopping` cuts in the first or second session's stop.
    void cutAndCheck(QString const& slow, QString const& slowRename = QString(), bool whileStopping = false);
    // Whole trend records of a session on the card, in its data files closed or still open.
    // Whole records a reader can lay out: each file's header gives their size (a file opens
    // with it), the folder's descriptor their layout, the trend campaign's start state what was
    // recorded; the last two may come after the cut.
    static int wholeTrendRecords(QString const& session)
    {
        int records = 0;
        QDirIterator it(session + "/Trend", {"*.trd", "*.trd~"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QDir folder = QFileInfo(file).dir();
            if (folder.entryList({"*.trdd"}, QDir::Files).isEmpty() || !folder.cdUp() ||
                folder.entryList({"*_start.trs"}, QDir::Files).isEmpty() || !file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            NxTools::NxBinaryFiles::NxHeaderBinaryFile header;
            const int size = bytes.size() >= 16 && header.fromByteArray(bytes.left(16)) ? int(header.getPayloadSize()) : 0;
            if (size > 0)
                records += (bytes.size() - 16) / size;
        }
        return records;
    }
};

// Each state document of the killed session's campaigns through its own reader: whole, never
// zero-filled; the other documents whole JSON. After the restart every session is listed and
// opens; the one cut short is judged as a stop in error, and its records up to the cut load
// into the monitoring model with its divisions judged.
TEST_F(MonitorBoardPowerCutTest, KilledSessionLeavesWholeStateFilesInEveryCampaign)
{
    cutAndCheck(QString());
}

// A card slow to sync the session's documents: its campaigns' records written before them
// would stand in a session the list cannot open.
TEST_F(MonitorBoardPowerCutTest, KilledOnACardSlowForTheSessionsDocumentsLeavesThemBeforeItsRecords)
{
    cutAndCheck(QStringLiteral("_start.mss,.msup@1500"));
}

// A card slow to rename the trend's closed data files, the session cut while it stops: its
// stop goes on the card only once its records are under their own names, so a session listed
// as ended loads every one of them.
TEST_F(MonitorBoardPowerCutTest, KilledWhileStoppingOnACardSlowToRenameLoadsEveryRecord)
{
    cutAndCheck(QString(), QStringLiteral(".trd~@1500"), true);
}

void MonitorBoardPowerCutTest::cutAndCheck(QString const& slow, QString const& slowRename, bool whileStopping)
{
    const NxTest::PowerCutSeed seed;
    std::mt19937 random(seed.value());
    // Steps: each session's start, its running and its end; a stop follows each running.
    const int killAfterStep = whileStopping ? 1 + 3 * int(random() % 2) : int(random() % 7);
    const int delayUs = int(random() % (whileStopping ? 1700000 : 200000));
    SCOPED_TRACE(testing::Message() << "killed " << delayUs << " us after step " << killAfterStep << ", slow sync of "
                                    << slow.toStdString() << ", slow rename of " << slowRename.toStdString());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(tc_c_monitorBoardCutVar, "1");
    env.insert(NxTest::SlowSync::VARIABLE, slow);
    env.insert(NxTest::SlowSync::RENAME_VARIABLE, slowRename);
    if (whileStopping)
        env.insert(tc_c_monitorBoardTrendLastVar, "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=MonitorScenarioTest.PowerCutChildSessionsUntilKilled"});
    ASSERT_TRUE(child.waitForStarted());
    QString root;
    int steps = 0;
    QElapsedTimer timer;
    timer.start();
    while (steps <= killAfterStep && timer.elapsed() < 120000 && child.state() == QProcess::Running) {
        child.waitForReadyRead(20);
        while (steps <= killAfterStep && child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("root "))
                root = QString::fromUtf8(line.mid(5));
            // Cut in a stop: counted from its trend's.
            steps += line.startsWith("step ") && !(whileStopping && line.endsWith("running")) ? 1 : 0;
            steps += whileStopping && line == "trend stopping" ? 1 : 0;
        }
    }
    ASSERT_GT(steps, killAfterStep) << child.readAllStandardError().toStdString();
    QThread::usleep(unsigned(delayUs));
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    ASSERT_FALSE(root.isEmpty());

    struct Reader {
        const char* pattern;
        std::function<int(QJsonObject const&)> read;
    };
    const Reader readers[] = {
        {"*.mss", [](QJsonObject const& o) { return NxConf::NxConfProgMonitor().read(o); }},
        {"*.acs", [](QJsonObject const& o) { return NxConf::NxConfProgAlarm().read(o); }},
        {"*.tss", [](QJsonObject const& o) { return NxConf::NxConfProgTransient().read(o); }},
        {"*.trs", [](QJsonObject const& o) { return NxConf::NxConfProgTrend().read(o); }},
    };
    const QString sessions = root + "/tmp/SD/6103/Monitoring";
    int states = 0;
    for (Reader const& reader : readers) {
        QDirIterator it(sessions, {reader.pattern}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            EXPECT_NE(bytes.count('\0'), bytes.size()) << "zero-filled " << path.toStdString();
            EXPECT_EQ(reader.read(QJsonDocument::fromJson(bytes).object()), 0) << path.toStdString();
            ++states;
        }
    }
    QDirIterator documents(sessions, {"*.ssi", "*.msup", "*.acup", "*.tsup", "*.trup"}, QDir::Files,
                           QDirIterator::Subdirectories);
    while (documents.hasNext()) {
        const QString path = documents.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(QJsonDocument::fromJson(file.readAll()).isNull()) << path.toStdString();
    }
    if (killAfterStep >= 2) {
        EXPECT_GT(states, 0) << "a whole session ended before the cut";
    }

    // The restart: the card as the child left it, walked by the record list's reader.
    const QString card = m_root.host("/tmp/SD");
    ASSERT_TRUE(m_root.copyIn(root + "/tmp/SD", "/tmp/SD"));
    QDir(root).removeRecursively();
    NxCamp::NxCampaignParser parser(card);
    NxCamp::NxCampaignRemover remover;
    NxCamp::NxCampaignReaderMonitor reader(&parser, &remover);
    QList<bool> statuses;
    QObject::connect(&reader, &NxCamp::NxCampaignReader::newDataStatus, [&](bool s) { statuses << s; });
    ASSERT_TRUE(reader.startParsing("/6103/Monitoring", 3, true, true, false));
    ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty() && statuses.last() && !reader.isParsing(); }));
    const int folders = QDir(card + "/6103/Monitoring").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    int cutShort = 0, loaded = 0;
    for (int i = 0; i < reader.getCampaignCount(); ++i) {
        auto* session = qobject_cast<NxCamp::NxCampaignMonitor*>(reader.getCampaign(i));
        ASSERT_NE(session, nullptr);
        SCOPED_TRACE(session->directory().toStdString());
        // Its campaigns' records come after its own start documents.
        if (wholeTrendRecords(session->directory()) > 0) {
            for (const char* document : {"/MONIT01_start.mss", "/MONIT01.msup"})
                EXPECT_TRUE(QFileInfo::exists(session->directory() + document)) << document;
        }
        if (!session->valid()) {
            // Cut before its start state was on the card: nothing of it to show.
            EXPECT_FALSE(QFileInfo::exists(session->directory() + "/MONIT01_start.mss"));
            continue;
        }
        EXPECT_NE(session->getError(), NxCamp::CampaignContentError);
        // Nothing records it since the restart: without its stop it was cut short.
        const bool stopped = QFileInfo::exists(session->directory() + "/MONIT01_stop.mss");
        EXPECT_EQ(session->judgeCutShort(false), !stopped);
        if (!stopped) {
            ++cutShort;
            EXPECT_EQ(session->abort().value(), NxConf::STOP_TYPE_ERROR);
            EXPECT_EQ(session->state(), NxCamp::CampaignStopped) << "it opens as a finished one";
        } else {
            EXPECT_EQ(session->abort().value(), NxConf::STOP_TYPE_MANUAL);
        }
        // Opened as the monitoring context's loading step opens it: judged from its records.
        const int records = wholeTrendRecords(session->directory());
        auto model = Nx::NxLocatorMt<NxMonit::NxMonitor>::get();
        auto opened = std::make_unique<NxMonit::NxSessionMonitoring>();
        model->setCurrentCampaign(session);
        opened->SetCutShort(session->cutShort());
        const bool load = opened->LoadFromDir(session->directory() + "/");
        if (records > 0) {
            std::string listing;
            QDirIterator files(session->directory(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QFileInfo f(files.next());
                listing += f.filePath().mid(session->directory().size()).toStdString() + " " +
                           std::to_string(f.size()) + "; ";
            }
            EXPECT_TRUE(load) << records << " trend records on the card: " << listing;
        }
        if (!stopped)
            std::printf("cut short with %d whole trend records, %s\n", records, load ? "loaded" : "not loaded");
        if (load) {
            ++loaded;
            EXPECT_TRUE(opened->AreResultsComputed());
            model->fillMonitorDivisions(opened.get());
        } else {
            model->clearMonitorDivisions(opened.get());
        }
        opened->clear();
    }
    EXPECT_EQ(reader.getCampaignCount(), folders);
    EXPECT_LE(cutShort, 1) << "one session at most was running at the cut";
    std::printf("after the restart: %d sessions, %d cut short, %d loaded\n", reader.getCampaignCount(), cutShort,
                loaded);
}

} // namespace NxMonitorScenarioTestCases
