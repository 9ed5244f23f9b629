/*
 * Drives the class-A event log in tests and reads back what it wrote. A scenario run writes its
 * events to the simulator's scenario file, then moves the board clock on by 200 ms per feed and
 * passes each frame to a real detector, to which a test attaches the log writer. The fixture sets
 * when recordings start and finds, reads and parses the files. Recordings are switched through the
 * state machines in the shared locator, so these must be provided first. The simulator's frame
 * producer is shared as well, and a new run resets it, so two runs cannot be fed side by side.
 */
#pragma once

#include "../../SystemLog/nxsystemlogtestfixture.h"
#include "Acquisition/Flagging/nxdisturbance.h"
#include "Acquisition/Flagging/nxprocessorlogflagging.h"
#include "Common/nxevent.h"
#include "Configuration/nxconfiguration.h"
#include "StateMachines/nxcontextstatemachines.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace NxLogFlaggingTest {

// Receives the error events the writer posts.
class LogFlaggingErrors : public QObject {
public:
    bool event(QEvent* e) override
    {
        // The type check is what makes the cast below valid; other events keep their normal
        // QObject handling.
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        codes << static_cast<Nx::NxEvent*>(e)->first();
        return true;
    }
    QList<int> codes;
};

// 2024-03-05 14:07:09 UTC.
constexpr unsigned int LOG_FLAGGING_T0 = 1709647629u;

inline NxCtx::NxRecordingState* logFlaggingTrend()
{
    // The state is looked up at each call, so a test does not keep a pointer into the state
    // machines of an earlier one.
    return Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->trendState();
}
inline NxCtx::NxRecordingState* logFlaggingAlarm()
{
    return Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->alarmState();
}

// An ended dip of one channel of V1..V3.
inline NxAcquisition::NxDisturbance logFlaggingDip(Nx::NxTimeSpec start, int channel = 0, float volts = 150.0f)
{
    NxAcquisition::NxDisturbance d;
    d.init(NxAcquisition::DISTURBANCE_DIP, MEASURE_PHASE_TO_NEUTRAL);
    // The mask has one bit per channel, and its three bits have to agree with channelCount.
    d.channelMask = 0x7;
    d.channelCount = 3;
    d.nominalValue = 230.0f;
    d.hysteresis = 2.0f;
    d.threshold = 90.0f;
    d.resVal = volts;
    d.startTime = start;
    // The end is 100 ms after the start, in nanoseconds. State 2 marks the event, and the channel
    // below, as ended.
    d.endTime = start + 100000000LL;
    d.state = 2;
    // The chosen channel repeats the times and the voltage of the whole event, as it is the only
    // one affected. The index counts from 0 and must be a valid one.
    auto& v = d.voices[size_t(channel)];
    v.state = 2;
    v.startTime = d.startTime;
    v.endTime = d.endTime;
    v.resVal = volts;
    return d;
}

class LogFlaggingFixture : public NxTest::SystemLogTest {
protected:
    void SetUp() override
    {
        NxTest::SystemLogTest::SetUp();
        // The configuration is taken from the locator, so the base SetUp has to come first.
        setRecordingStart(LOG_FLAGGING_T0 - 10);
    }
    void TearDown() override
    {
        // Both recordings go idle while the state machines still exist, so that none is left
        // running when the base takes the fixture down.
        logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
        logFlaggingAlarm()->setStatus(NxCtx::RECORDING_IDLE);
        NxTest::SystemLogTest::TearDown();
    }
    static void setRecordingStart(unsigned int seconds)
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        conf->progTrend(false)->setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(seconds, 0), 0));
        conf->progAlarm(false)->setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(seconds, 0), 0));
    }
    QString folder() const { return m_root.host("/tmp/SD/6103/Log/Class-A_Events"); }
    // Sorting by name gives file(i) a fixed order, which tests with more than one recording rely
    // on.
    QStringList files() const { return QDir(folder()).entryList({"*.class"}, QDir::Files, QDir::Name); }
    QByteArray file(int i = 0) const
    {
        const QStringList names = files();
        // An index past the last file gives empty text, which parse() then reports as an error.
        return i < names.size() ? readAll(folder() + "/" + names[i]) : QByteArray();
    }
    static QJsonObject parse(QByteArray const& text)
    {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
        // This is EXPECT because ASSERT cannot be used in a function that returns a value. After
        // an error the caller goes on with an empty object.
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                         << text.toStdString();
        return doc.object();
    }
    static bool stopped(NxAcquisition::NxProcessorLogFlagging& w)
    {
        return waitFor([&] { return w.getStatusSystemLog() == NxSystemLog::STATUS_STOPPED; });
    }

    LogFlaggingErrors m_errors;
};

} // namespace NxLogFlaggingTest

#include "Acquisition/Flagging/nxprocessordisturbance.h"
#include "FrameRaw/nxframe.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"

#include <deque>
#include <string>
#include <vector>

namespace NxLogFlaggingTest {

// Board clock of the first 200 ms instant of a scenario run (whole seconds).
constexpr int64_t LOG_FLAGGING_BOARD_T0 = 720000000LL;
constexpr int64_t LOG_FLAGGING_NS = 1000000000LL;

// The simulated board's half-cycle frames through the real detector: the graph of the
// class-A event log without the rest of the measurement chain.
class LogFlaggingScenarioRun {
    // Declared before the detector, which releases its last frame to the root when it goes.
    class Root : public NxAcquisition::NxProcessorSrcBase {};
    Root m_root;
    // The deque owns the bytes of the frames, which are passed on with nofree. It is declared
    // before the detector and so outlives it, and adding or removing at its ends does not move the
    // other buffers.
    std::deque<std::vector<unsigned char>> m_buffers;
    int64_t m_instant = 0;

public:
    // boardT0: the board clock of the run's first instant, in whole seconds.
    explicit LogFlaggingScenarioRun(std::vector<std::string> const& events, int64_t boardT0 = LOG_FLAGGING_BOARD_T0)
    {
        // The producer is a single shared object, so without the reset this run would start from
        // the clock of the one before.
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
        NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
        for (std::string const& e : events)
            EXPECT_TRUE(scenario.addEvent(e, 0)) << e;
        // The producer is given no scenario object here; the events are handed over through this
        // file, so it has to be written before the first feed().
        EXPECT_TRUE(NxSim::ScenarioFile::write(scenario));
        detector = std::make_unique<NxAcquisition::NxProcessorDisturbance>(&m_root, nullptr);
        detector->setDistributionSystem(NxConf::DISTRIBUTION_3P_4W);
        detector->setNominalFreq(NxConf::NOMINAL_FREQ_50HZ);
        detector->setUDinPtoN(230);
        detector->setUDinPtoP(400);
        // Thresholds are in percent of the nominal voltage: 90 % of 230 V puts the dip limit at
        // 207 V, and the 5 % for interruptions at 11.5 V.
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
        m_instant = boardT0 * LOG_FLAGGING_NS;
    }
    // The next 200 ms of the scenario.
    void feed()
    {
        // The clock moves first, so the first frame covers the 200 ms that end at boardT0 + 0.2 s.
        m_instant += 200000000LL;
        NxSim::FrameProducer::instance().advanceTo(m_instant);
        // The detector keeps the previous frame: buffers live a little longer.
        m_buffers.emplace_back(NxSim::Soc::frameSize(NxFrameRaw::FRAME_1B + 1));
        // Four buffers stay alive: the one about to be filled and the three before it.
        if (m_buffers.size() > 4)
            m_buffers.pop_front();
        std::vector<unsigned char>& b = m_buffers.back();
        // The simulator's number for this frame type is one higher than the frame's own, so the
        // size and the fill use FRAME_1B + 1 but the NxFrame does not.
        NxSim::FrameProducer::instance().fill(NxFrameRaw::FRAME_1B + 1, b.data(), unsigned(b.size()));
        NxAcquisition::NxFrame frame(NxFrameRaw::FRAME_1B, b.data(), &NxAcquisition::NxFrame::nofree);
        detector->process(frame);
    }
    void feedUntil(double boardSeconds)
    {
        // The clock stops at the first multiple of 200 ms at or after the target: from the start,
        // 4.0 s takes 20 frames, and 0.3 s takes two and ends at 0.4. A target already reached
        // feeds nothing.
        while (m_instant < int64_t(boardSeconds * 1e9))
            feed();
    }

    std::unique_ptr<NxAcquisition::NxProcessorDisturbance> detector;
};

inline std::string logFlaggingAt(char const* kind, double boardOffset, char const* rest)
{
    // to_string() writes six decimals, so a dip at 0.5 becomes "dip start=720000000.500000"
    // followed by the rest.
    return std::string(kind) + " start=" + std::to_string(double(LOG_FLAGGING_BOARD_T0) + boardOffset) + " " + rest;
}

} // namespace NxLogFlaggingTest
