// An alarm campaign on the simulated board: a swell of V1 through the whole measurement
// graph into the alarm processor, its notice, its event log and its documents on the card.
#include "../../WriterReaderStorage/nxstoragetestfixture.h"

#include "Acquisition/Alarm/nxprocessoralarm.h"
#include "Acquisition/Alarm/nxserializeralarm.h"
#include "Acquisition/nxacqmeasure.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "Container/nxlivedisplay.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxalarmtestsupport.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace NxAlarmSimBoardTestCases {

using namespace NxAcquisition;

// Nanoseconds in a second: the base below is in seconds, while the producer and m_instant count
// nanoseconds.
constexpr int64_t tc_c_alarmBoardS = 1000000000LL;
// The step of runTo, 200 ms in nanoseconds. A frame is due when the instant is a multiple of its
// period, so a period of 3000 ms would come up once in 15 steps.
constexpr int64_t tc_c_alarmBoardTick = 200000000LL;
constexpr int64_t tc_c_alarmBoardBase = 7200LL * 100000; // board seconds, a 2-hour boundary
// The order in which the board writes the frames of one instant (SoC types), samples aside.
const int tc_c_alarmBoardOrder[] = {20, 5, 6, 7, 8, 24, 23, 21, 22};

// Joins the simulated board, the measurement graph and the alarm processor in one thread. SetUp
// plans the swell, runTo moves the board's time and hands over its frames, linkAlarm ties the
// processor to the graph, and nsOf reads times back from the log.
class AlarmSimBoardTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        {
            // Slot 0 watches Vrms over 250 V on 10/12-cycle values: the steady 230 V stays below
            // it and the swell's 260 V goes above. The configuration must hold this before the
            // test body builds its processor.
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            configuration->hookUp(false)->setDistributionSystem(
                NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
            ASSERT_EQ(configuration->alarm(false)->setAlarmParameters(
                          0, NxAlarmTest::alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_10_12C),
                                                    NxConf::ALARM_COMPARATOR_GREATER, 250.0f)),
                      0);
        }
        // The producer is a single instance for the whole process, so what an earlier test left in
        // it is cleared before the new scenario.
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
        NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
        // 230 V to 260 V on V1 for 2 s.
        const std::string swell =
            "swell start=" + std::to_string(double(tc_c_alarmBoardBase) + 5.0) + " duration=2 depth=13.0435 phases=1";
        std::string error;
        ASSERT_TRUE(scenario.addEvent(swell, tc_c_alarmBoardBase * tc_c_alarmBoardS, &error)) << error;
        ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
        ASSERT_TRUE(QDir().mkpath(sd("6103")));
    }
    void TearDown() override
    {
        // Objects waiting for deletion go while the configuration and the state machines are still
        // provided; the two locators are emptied last, in the reverse order of SetUp.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StorageTest::TearDown();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
    }
    // The seconds count from the base and not from the current instant, so a second call with the
    // same value does nothing. From the start, runTo(measure, 10) makes 50 steps.
    void runTo(NxAcqMeasure& measure, double seconds)
    {
        NxSim::FrameProducer& fpga = NxSim::FrameProducer::instance();
        while (m_instant < (tc_c_alarmBoardBase * tc_c_alarmBoardS) + static_cast<int64_t>(seconds * 1e9)) {
            // Time moves before the frames are asked for: the first ones are those of base + 200
            // ms, and none is sent for the base itself.
            m_instant += tc_c_alarmBoardTick;
            fpga.advanceTo(m_instant);
            for (int t : tc_c_alarmBoardOrder) {
                const int64_t period = NxSim::Soc::periodMs(t) * 1000000LL;
                if (m_instant % period != 0)
                    continue;
                // The graph is handed a bare pointer, so the last 400 buffers are kept: one is
                // freed only once 400 newer ones have followed it. Adding or dropping at the ends
                // of a deque does not move the other elements.
                m_buffers.emplace_back(NxSim::Soc::frameSize(t));
                if (m_buffers.size() > 400)
                    m_buffers.pop_front();
                fpga.fill(t, m_buffers.back().data(), unsigned(m_buffers.back().size()));
                // The board's types start one higher than those receiveFrame takes: type 20 is
                // passed as 19.
                measure.receiveFrame(m_buffers.back().data(), t - 1);
            }
            // Queued signals and posted events are delivered at every step, before time moves on.
            QCoreApplication::processEvents();
        }
    }
    // The alarm processor's links, as the measurement object makes them at a start.
    static void linkAlarm(NxAcqMeasure& measure, NxProcessorAlarm& alarm, bool on)
    {
        // Pairs of a source's name and the frame type wanted from it. Several entries share the
        // name "F", so each source of that name is asked for all four types.
        const std::pair<QString, NxFrameRaw::NxFrameType> links[] = {{"half-cycle", NxFrameRaw::FRAME_1B},
                                                                     {"10/12-cycle", NxFrameRaw::FRAME_1A},
                                                                     {"150/180-cycle", NxFrameRaw::FRAME_3},
                                                                     {"F", NxFrameRaw::FRAME_10S},
                                                                     {"F", NxFrameRaw::FRAME_150180C},
                                                                     {"F", NxFrameRaw::FRAME_2},
                                                                     {"F", NxFrameRaw::FRAME_4}};
        for (auto const& link : links)
            for (auto const& source : measure.graphSources())
                if (source.first == link.first) {
                    // The graph lists its sources as const, while linking and unlinking change
                    // them.
                    auto* s = const_cast<NxProcessorSrcBase*>(source.second);
                    if (on)
                        s->link(link.second, alarm);
                    else
                        s->unlink(link.second, alarm);
                }
    }
    // Gives a time of the record in nanoseconds, or -1 when it is missing or unreadable. -1 is so
    // far from the board's time that the nearness checks then fail.
    static long long nsOf(QJsonObject const& record, char const* key)
    {
        Nx::NxAdvancedTimeSpec t;
        return t.read(record.value(key).toObject()) == 0 ? t.toNanoSeconds() : -1;
    }

    int64_t m_instant = tc_c_alarmBoardBase * tc_c_alarmBoardS;
    std::deque<std::vector<unsigned char>> m_buffers;
};

TEST_F(AlarmSimBoardTest, SwellOfV1IsOneAlarmInTheCampaignLog)
{
    NxContainer::NxLiveDisplay screen, signal;
    NxAcqMeasure measure(-1, &screen, &signal, nullptr);
    NxAlarmTest::AlarmEventSink sink;
    // Declared after the measurement object and the sink, the processor is destroyed before them,
    // and it was given pointers to both.
    auto owned = std::make_unique<NxProcessorAlarm>(&measure, nullptr, &sink);
    NxProcessorAlarm* alarm = owned.get();
    // The processor asks by this signal to be cut from the graph. The connection has no context
    // object, so the links are undone at once, within the emission.
    QObject::connect(alarm, &NxProcessorAlarm::disconnectAllFrameAlarm, [&] { linkAlarm(measure, *alarm, false); });

    NxConf::NxConfProgAlarm programmed;
    programmed.setName("ALARM01");
    // The start lies 10 s before the base, so the first frame already falls in the campaign; the
    // end is an hour away, which leaves the manual stop to end it.
    programmed.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(tc_c_alarmBoardBase - 10), 0), 0));
    programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(tc_c_alarmBoardBase + 3600), 0), 0));
    const QString kind = sd("6103/Alarm/");
    ASSERT_TRUE(alarm->startAlarm(programmed, kind));
    linkAlarm(measure, *alarm, true);

    // The swell lasts from second 5 to second 7, which leaves 3 s for the voltage to fall back and
    // the alarm to end by itself before the stop.
    runTo(measure, 10);
    EXPECT_EQ(alarm->statusAlarm(), RecRunning);
    EXPECT_TRUE(alarm->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(&sink);
        return alarm->statusAlarm() == RecIdle && sink.has(Nx::SUBMODE_STATUS, StatusRecordingStopped);
    }));

    ASSERT_EQ(sink.alarms.size(), 1u);
    EXPECT_EQ(int(sink.alarms[0].Channel.value()), 1);
    EXPECT_FALSE(sink.has(Nx::SUBMODE_ERROR, ErrorWrite));

    const QString folder = NxRecordingCampaign::campaignFolder(kind, programmed.getStart());
    const QString relative = folder.mid(kind.size());
    QStringList files;
    // Hidden files are listed too, so that a leftover of any name makes the comparison below fail.
    QDirIterator it(kind, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(kind.size());
    files.sort();
    QStringList expected{"Alarm.icp"};
    for (char const* suffix : {".icp", ".kx", ".ssi", "_start.acs", "_start.acup", "_stop.acs", "_stop.acup"})
        expected << relative + "ALARM01" + suffix;
    expected.sort();
    EXPECT_EQ(files, expected);

    QJsonParseError error{};
    const QJsonObject log = QJsonDocument::fromJson(readAll(folder + "ALARM01.kx"), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    // A QJsonObject gives its keys sorted. The description and one record are the whole log.
    EXPECT_EQ(log.keys(), (QStringList{"AlarmDescription_RO", "AlarmNum00001"}));
    const QJsonObject record = log.value("AlarmNum00001").toObject();
    EXPECT_EQ(record.value("Channel").toObject().value("Value").toString(), "L1");
    EXPECT_EQ(record.value("TypeOfEnding").toObject().value("Value").toString(), "threshold crossing");
    EXPECT_NEAR(record.value("ExtremumValue").toObject().value("Value").toDouble(), 260.0, 1.0);
    const long long swellStart = (tc_c_alarmBoardBase + 5) * tc_c_alarmBoardS;
    // The times are subtracted as integers first: near 7.2e17 ns a double steps by 128 ns. The
    // tolerance is 200 ms, the length of one 10/12-cycle frame at 50 Hz.
    EXPECT_NEAR(double(nsOf(record, "StartTime") - swellStart), 0.0, 200e6);
    EXPECT_NEAR(double(nsOf(record, "EndTime") - (swellStart + 2 * tc_c_alarmBoardS)), 0.0, 200e6);
    NxSerializerAlarm reader;
    EXPECT_EQ(reader.read(record), 0);
    // Objects the campaign left for deletion go while the measurement object and the sink still
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace NxAlarmSimBoardTestCases
