/*
 * Feeds frames built in memory to a disturbance detector and compares what comes out with results
 * worked out by hand. A frame goes in through process; event notices come back through the
 * connected Reports object, and half-cycle frames reach the linked probe with their flag words
 * filled in. The detector carries state from one frame to the next, namely running events, sliding
 * windows and a held frame, so the order and time stamps of the frames matter as much as their
 * voltages. The root's count of held frames shows when that state has been let go.
 */
#include "nxdisturbancetestsupport.h"

#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace NxProcessorDisturbanceTestCases {

using namespace NxAcquisition;
using namespace NxDisturbanceTest;

// Gives a test a four-wire 50 Hz detector at 230 V and 400 V with its thresholds in percent.
// Half-cycle frames are linked to the probe; 10/12-cycle frames are not linked to it, so they
// never show up in probe.frames.
class NxProcessorDisturbanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The configuration has to be in the locator before the detector is built, because the
        // constructor takes its starting values from there. The setters below then replace the
        // ones the tests rely on.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        detector = std::make_unique<NxProcessorDisturbance>(&root, nullptr);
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
        detector->setThresholdRvc(3);
        detector->setHystRvc(1);
        detector->setThresholdMsv(3);
        detector->setDurationMsv(2);
        detector->link(NxFrameRaw::FRAME_1B, probe);
        reports.connectTo(*detector);
    }
    void TearDown() override
    {
        // Fixture members are destroyed only after TearDown has returned, so the detector is reset
        // by hand here, while the configuration is still provided.
        detector.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    bool feed(NxFrameRaw::NxFrameRaw1b& raw)
    {
        NxFrame frame = FrameStore::frameOf(raw);
        return detector->process(frame);
    }
    bool feed(NxFrameRaw::NxFrameRaw1a& raw)
    {
        NxFrame frame = FrameStore::frameOf(raw);
        return detector->process(frame);
    }
    // Frames 0..count-1 at the nominal levels.
    void feedSteady(HalfCycleClock const& clock, int from, int count)
    {
        // Feeds the frames from to from + count - 1, so feedSteady(clock, 2, 2) gives frames 2 and
        // 3 and continues a sequence already begun. The results of feed are not asserted here.
        for (int n = from; n < from + count; ++n)
            feed(frames.halfCycle(clock, n));
    }

    HoldingRoot root;
    FlagProbe probe;
    FrameStore frames;
    Reports reports;
    std::unique_ptr<NxProcessorDisturbance> detector;
};

TEST_F(NxProcessorDisturbanceTest, ThresholdsAt230Volts)
{
    // Both markers stand in place of a voltage. The cases put them in the middle of a dip, where
    // they must neither end it nor become its lowest value.
    const float error = markerValue(0xFFFFFFFFu), incompatible = markerValue(0xFFFFFFFEu);
    struct Case {
        const char* what;
        NxDisturbanceType kind;
        std::vector<float> values; // V2 from half-cycle 0, then 230
        int start;                 // half-cycle of the start, -1 none
        int end;                   // half-cycle of the end, -1 none
        // The value expected in the end notice: the lowest voltage of a dip or interruption, the
        // highest of a swell. It is not read when start is -1.
        float extreme;
    };
    // The limits are percentages of 230 V. A dip starts below 90 % = 207 V and ends at 90 + 2 = 92
    // %, 211.6 V; a swell starts above 253 V and ends at 108 %, 248.4 V; an interruption starts
    // below 11.5 V and ends at 7 %, 16.1 V. Reaching a start limit exactly starts nothing, while
    // reaching an end limit does end the event.
    const std::vector<Case> cases = {
        {"dip starts below 207 V, ends at 211.6 V", DISTURBANCE_DIP, {230, 206.9f, 211.5f, 211.6f}, 1, 3, 206.9f},
        {"207 V is no dip", DISTURBANCE_DIP, {207.0f}, -1, -1, 0},
        {"an error marker during a dip changes nothing", DISTURBANCE_DIP, {206.9f, error, 211.6f}, 0, 2, 206.9f},
        {"an incompatible marker is skipped too", DISTURBANCE_DIP, {206.0f, incompatible, 211.5f, 211.6f}, 0, 3, 206.0f},
        {"253 V is no swell", DISTURBANCE_SWELL, {253.0f}, -1, -1, 0},
        {"swell from 253.1 V, ends at 248.4 V", DISTURBANCE_SWELL, {253.1f, 260, 248.5f, 248.4f}, 0, 3, 260},
        {"interruption below 11.5 V, ends at 16.1 V", DISTURBANCE_INTERRUPT, {11.4f, 3, 16.0f, 16.1f}, 0, 3, 3},
        {"11.5 V is no interruption", DISTURBANCE_INTERRUPT, {11.5f}, -1, -1, 0},
    };
    const HalfCycleClock clock;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case feeds half-cycles 0 to 19 again, so nothing may be left from the case before.
        // Setting a limit drops the running events and the held frame even when its value stays
        // the same.
        detector->setThresholdDip(90); // a fresh start for every case
        reports.clear();
        probe.frames.clear();
        auto& raw = frames.halfCycle(clock, 0);
        for (size_t k = 0; k < c.values.size(); ++k)
            setHalfCycleValue(raw, false, 1, int(k), c.values[k]);
        ASSERT_TRUE(feed(raw));
        // 11.4 V lies below the dip limit of 207 V as well as the interruption limit, so notices
        // and flag bits are checked for the kind under test alone.
        const auto starts = Reports::ofType(reports.starts, c.kind);
        const auto ends = Reports::ofType(reports.ends, c.kind);
        ASSERT_EQ(probe.frames.size(), 1u);
        // Word 3 belongs to V2. The words run V1, A1, U1, V2, A2, U2, V3, A3, U3, an order the
        // expected arrays of the later tests also follow.
        const uint32_t word = probe.frames[0].flags[3];
        if (c.start < 0) {
            EXPECT_TRUE(starts.empty());
            EXPECT_EQ(word & c.kind, 0u);
            continue;
        }
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].channel, 1);
        EXPECT_EQ(starts[0].startTime, clock.at(c.start));
        // The bit must be set although the event has already ended within the same frame.
        EXPECT_EQ(word & c.kind, uint32_t(c.kind));
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].endTime, clock.at(c.end));
        EXPECT_FLOAT_EQ(ends[0].resVal, c.extreme);
        // Dips and swells of one channel are already polyphase events here.
        if (c.kind != DISTURBANCE_INTERRUPT) {
            const auto finished = Reports::ofType(reports.finished, c.kind);
            ASSERT_EQ(finished.size(), 1u);
            EXPECT_EQ(finished[0].startTime, clock.at(c.start));
            EXPECT_EQ(finished[0].endTime, clock.at(c.end));
            EXPECT_FLOAT_EQ(finished[0].nominalValue, 230);
        }
    }
}

// Checks which flag words one event reaches, first with a neutral and then without one. The
// detector is switched over between frames, and the frames keep following one another in time.
TEST_F(NxProcessorDisturbanceTest, FlagWordsFollowTheDistributionSystem)
{
    const HalfCycleClock clock;
    auto& dip = frames.halfCycle(clock, 0);
    setHalfCycleValue(dip, false, 1, 3, 150);
    ASSERT_TRUE(feed(dip));
    ASSERT_EQ(probe.frames.size(), 1u);
    // V2, then A2, U1 and U2 derived from it.
    const std::array<uint32_t, 11> expected = {0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(probe.frames[0].flags, expected);
    EXPECT_EQ(probe.frames[0].words[0], 1);
    EXPECT_EQ(probe.frames[0].words[1], 0);
    // The time end told with a frame is the stamp of its last half-cycle, number 19 of 0 to 19.
    EXPECT_EQ(reports.timeEnds.back(), clock.at(19));

    // Without a neutral only the phase-to-phase voltages are analysed.
    detector->setDistributionSystem(NxConf::DISTRIBUTION_3P_3W);
    // The same 150 V on V2 as before now leaves the flag words at zero, as V2 is no longer looked
    // at.
    auto& vDipOnly = frames.halfCycle(clock, 1);
    setHalfCycleValue(vDipOnly, false, 1, 3, 150);
    ASSERT_TRUE(feed(vDipOnly));
    EXPECT_EQ(probe.frames[1].flags, (std::array<uint32_t, 11>{}));
    auto& uDip = frames.halfCycle(clock, 2);
    // 300 V is below 90 % of 400 V, which is 360 V, so U3 dips for one half-cycle.
    setHalfCycleValue(uDip, true, 2, 5, 300);
    ASSERT_TRUE(feed(uDip));
    // U3, then A1 = U1 | U3 and A3 = U2 | U3.
    EXPECT_EQ(probe.frames[2].flags, (std::array<uint32_t, 11>{0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0}));
    ASSERT_FALSE(reports.finished.empty());
    EXPECT_EQ(reports.finished.back().measureType, MEASURE_PHASE_TO_PHASE);
    EXPECT_FLOAT_EQ(reports.finished.back().nominalValue, 400);
}

// V1 is low from half-cycle 10 to 24 and V2 from 15 to 27, so the two overlap across the frame
// boundary. They must merge into one event that lasts from the first start, 10, to the last end,
// 28, with 170 V as the lowest value of both.
TEST_F(NxProcessorDisturbanceTest, PolyphaseDipAcrossFramesIsEmittedOnce)
{
    const HalfCycleClock clock;
    auto& first = frames.halfCycle(clock, 0);
    for (int k = 10; k < 20; ++k)
        setHalfCycleValue(first, false, 0, k, 190);
    for (int k = 15; k < 20; ++k)
        setHalfCycleValue(first, false, 1, k, 180);
    ASSERT_TRUE(feed(first));
    // Both channels are still low when the first frame ends, so there is nothing to finish yet.
    EXPECT_TRUE(reports.finished.empty());
    auto& second = frames.halfCycle(clock, 1);
    for (int k = 0; k < 5; ++k)
        setHalfCycleValue(second, false, 0, k, 185);
    for (int k = 0; k < 8; ++k)
        setHalfCycleValue(second, false, 1, k, 170);
    ASSERT_TRUE(feed(second));
    // Two more frames at nominal level would show the finished dip being sent a second time.
    feedSteady(clock, 2, 2);
    ASSERT_EQ(reports.finished.size(), 1u);
    NxDisturbance const& dip = reports.finished[0];
    EXPECT_EQ(dip.type, DISTURBANCE_DIP);
    EXPECT_EQ(dip.startTime, clock.at(10));
    EXPECT_EQ(dip.endTime, clock.at(28));
    EXPECT_FLOAT_EQ(dip.resVal, 170);
    EXPECT_EQ(dip.frameIndex, 1);
    // The single notices stay per channel: one start and one end each for V1 and V2, beside the
    // one merged event.
    EXPECT_EQ(reports.starts.size(), 2u);
    EXPECT_EQ(reports.ends.size(), 2u);
    // The frames are handed on, and only the last one is still held.
    EXPECT_EQ(probe.frames.size(), 4u);
    EXPECT_EQ(root.held, 1);
}

TEST_F(NxProcessorDisturbanceTest, SetterDuringADipDropsIt)
{
    const HalfCycleClock clock;
    auto& first = frames.halfCycle(clock, 0);
    for (int k = 10; k < 20; ++k)
        setHalfCycleValue(first, false, 1, k, 190);
    ASSERT_TRUE(feed(first));
    ASSERT_EQ(reports.starts.size(), 1u);
    EXPECT_EQ(detector->disturbanceVDip().state, 1);
    // The value is unchanged and concerns swells, yet the running dip is dropped and the held
    // frame released. A caller that changes a setting in mid-event must therefore expect a start
    // that is never followed by an end.
    detector->setHystSwell(2);
    EXPECT_EQ(detector->disturbanceVDip().state, 0);
    EXPECT_EQ(root.held, 0);
    // V2 is back at 230 V here, which would have ended the dip had it still been running.
    auto& second = frames.halfCycle(clock, 1);
    ASSERT_TRUE(feed(second));
    EXPECT_TRUE(reports.ends.empty());
    EXPECT_TRUE(reports.finished.empty());
}

TEST_F(NxProcessorDisturbanceTest, ResynchronisedFrameIsNotAnalysedTwice)
{
    const HalfCycleClock clock;
    feedSteady(clock, 0, 1);
    // Covers half-cycles 20 to 39 with index 5. The V1 dip at place 15 is half-cycle 35, and it
    // ends at 36 within the same frame.
    auto& held = frames.halfCycle(clock, 1, 230, 400, 5);
    setHalfCycleValue(held, false, 0, 15, 200);
    ASSERT_TRUE(feed(held));
    ASSERT_EQ(reports.ends.size(), 1u);

    // A lower index and half a frame of overlap: half-cycles 30..39 come again, the same
    // values with them.
    NxFrameRaw::NxFrameRaw1b& again = frames.halfCycle(clock, 1, 230, 400, 2);
    // Restamps the four channels to half-cycles 30 to 49. The last one analysed was 39, so the
    // analysis has to resume at place 10. Place 5 is half-cycle 35, the V1 dip already told; place
    // 12 is half-cycle 42, which is new.
    for (int k = 0; k < 20; ++k)
        for (int c = 0; c < 4; ++c)
            setHalfCycleTime(again, false, c, k, clock.at(30 + k));
    setHalfCycleValue(again, false, 0, 5, 200);
    setHalfCycleValue(again, false, 1, 12, 195);
    ASSERT_TRUE(feed(again));
    // The V1 dip is not found again; the V2 one after the overlap is.
    const auto starts = Reports::ofType(reports.starts, DISTURBANCE_DIP);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].channel, 1);
    EXPECT_EQ(starts[1].startTime, clock.at(42));
    // The repeated V1 dip lies in the part that is passed over, so it does not flag this frame
    // either.
    EXPECT_EQ(probe.frames.back().flags[0], 0u);
}

// After half-cycles 60 to 79 comes a frame with a lower index and stamps 0 to 19. None of them is
// later than 79, so there is no place to resume from; the error is logged and the frame is
// analysed from its first half-cycle.
TEST_F(NxProcessorDisturbanceTest, ResynchronisedFrameWithoutLaterStampStartsAtZero)
{
    NxTest::LogLines log("NxProcessorDisturbance");
    const HalfCycleClock clock;
    feed(frames.halfCycle(clock, 3, 230, 400, 9));
    auto& older = frames.halfCycle(clock, 0, 230, 400, 1);
    // The dip sits on half-cycle 0 alone, so its start notice proves that the first half-cycle was
    // not skipped.
    setHalfCycleValue(older, false, 2, 0, 100);
    setHalfCycleValue(older, false, 2, 1, 230);
    ASSERT_TRUE(feed(older));
    EXPECT_EQ(log.count("Error no find index after synchronisation of aggregation intervals for Class A "), 3);
    ASSERT_EQ(reports.starts.size(), 1u);
    EXPECT_EQ(reports.starts[0].startTime, clock.at(0));
}

// The level a rapid change is measured against needs one second of history: 100 half-cycles at 50
// Hz, 120 at 60 Hz. A jump on the 100th comes one too early, on the 101st it counts. The jump of
// 10 V is above the limit of 3 % of 230 V, 6.9 V.
TEST_F(NxProcessorDisturbanceTest, RvcNeedsAFullSecondOfHalfCycles)
{
    struct Case {
        NxConf::NominalFreq frequency;
        int spike; // 1-based count of the half-cycle that jumps by 10 V
        bool starts;
    };
    const std::vector<Case> cases = {{NxConf::NOMINAL_FREQ_50HZ, 100, false},
                                     {NxConf::NOMINAL_FREQ_50HZ, 101, true},
                                     {NxConf::NOMINAL_FREQ_60HZ, 120, false},
                                     {NxConf::NOMINAL_FREQ_60HZ, 121, true}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.spike);
        detector->setNominalFreq(c.frequency);
        reports.clear();
        const HalfCycleClock clock(c.frequency == NxConf::NOMINAL_FREQ_50HZ ? 20 : 24);
        // Gives six frames in all four cases. For a spike at 101 or 121 the last frame is the one
        // that holds it, which the check on probe.frames.back() depends on.
        const int framesNeeded = c.spike / clock.perFrame() + 1;
        for (int n = 0; n < framesNeeded; ++n) {
            auto& raw = frames.halfCycle(clock, n);
            // Turns the 1-based count into a place within frame n: for 101 and n = 5 it is 101 - 1
            // - 100 = 0. A result outside the frame means that the spike belongs to another one.
            const int k = c.spike - 1 - n * clock.perFrame();
            if (k >= 0 && k < clock.perFrame())
                setHalfCycleValue(raw, false, 2, k, 240);
            feed(raw);
        }
        const auto starts = Reports::ofType(reports.starts, DISTURBANCE_RVC);
        EXPECT_EQ(starts.size(), c.starts ? 1u : 0u);
        if (c.starts && !starts.empty()) {
            EXPECT_EQ(starts[0].startTime, clock.at(c.spike - 1));
            EXPECT_FLOAT_EQ(starts[0].resVal, 240);
            EXPECT_EQ(probe.frames.back().flags[6] & DISTURBANCE_RVC, uint32_t(DISTURBANCE_RVC));
        }
    }
}

TEST_F(NxProcessorDisturbanceTest, RvcSteadyAtOnceHasNoDuration)
{
    const HalfCycleClock clock;
    // 100 half-cycles at 230 V, then 240 V from the 101st on.
    feedSteady(clock, 0, 5);
    // Half-cycles 100 to 219 at 240 V, enough to pass the full second of steady voltage that ends
    // the change.
    for (int n = 5; n < 11; ++n)
        feed(frames.halfCycle(clock, n, 240));
    EXPECT_EQ(detector->disturbanceVRvcInProgress().windows[0].length, 100u);
    const auto ends = Reports::ofType(reports.ends, DISTURBANCE_RVC);
    ASSERT_EQ(ends.size(), 3u);
    NxDisturbanceSig const& v1 = ends[0];
    EXPECT_EQ(v1.startTime, clock.at(100));
    // Half-cycles 100 to 199 are the 100 values that fill the window at the new level, so the
    // change counts as settled at 199.
    EXPECT_EQ(v1.settleTime, clock.at(199));
    EXPECT_EQ(v1.endTime, v1.settleTime);
    // The voltage went to its final level in one step, so no duration is given, although start and
    // end lie 99 half-cycles apart.
    EXPECT_EQ(v1.duration, Nx::DEFAULT_TIME);
    EXPECT_FLOAT_EQ(v1.duMax, 10);
    EXPECT_FLOAT_EQ(v1.duSs, 10);
    const auto finished = Reports::ofType(reports.finished, DISTURBANCE_RVC);
    // V1, V2 and V3 change together: three end notices, but one finished event.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].startTime, clock.at(100));
    EXPECT_EQ(finished[0].endTime, clock.at(199));
    EXPECT_EQ(finished[0].duration, Nx::DEFAULT_TIME);
    EXPECT_FLOAT_EQ(finished[0].duMax, 10);
    EXPECT_FLOAT_EQ(finished[0].resVal, 240);
}

// A signalling voltage above 3 % of 230 V, 6.9 V, opens a recording of fixed length: 2 s, or ten
// frames of 200 ms. V1 starts in frame 0 and V3 in frame 1, so they overlap, yet each gives its
// own event.
TEST_F(NxProcessorDisturbanceTest, SignallingLastsTheConfiguredDuration)
{
    const long long startNs = HalfCycleClock::BASE_NS;
    // The 12 V in frame 3 falls into the recording that the 10 V opened. It raises the maximum but
    // neither starts a second event nor moves the end.
    const float levels[] = {10, 2, 2, 12, 2, 2, 2, 2, 2, 2, 2, 2};
    for (int n = 0; n < 12; ++n) {
        auto& raw = frames.tenCycle(n, startNs);
        raw.values.VMSV1.L1 = levels[n];
        raw.values.VMSV1.L2 = 1;
        raw.values.VMSV1.L3 = n == 1 ? 9.0f : 1.0f;
        raw.values.VMSV2.L1 = 1;
        raw.values.VMSV2.L2 = 1;
        raw.values.VMSV2.L3 = 1;
        ASSERT_TRUE(feed(raw));
        // Frame 8 ends at 1.8 s, before either recording has run its 2 s.
        if (n == 8) {
            EXPECT_TRUE(reports.finished.empty());
        }
    }
    EXPECT_EQ(root.held, 0);
    EXPECT_TRUE(probe.frames.empty());
    EXPECT_TRUE(reports.starts.empty());
    EXPECT_TRUE(reports.timeEnds.empty());
    ASSERT_EQ(reports.finished.size(), 2u);
    NxDisturbance const& v1 = reports.finished[0];
    EXPECT_EQ(v1.type, DISTURBANCE_MSV1);
    EXPECT_EQ(v1.startTime, Nx::NxTimeSpec(startNs));
    EXPECT_EQ(v1.endTime, Nx::NxTimeSpec(startNs + 2000000000LL));
    EXPECT_FLOAT_EQ(v1.resVal, 12);
    EXPECT_EQ(v1.duration, Nx::NxTimeSpec(2, 0));
    // The event carries the limit as the percentage that was set, not as 6.9 V.
    EXPECT_FLOAT_EQ(v1.threshold, 3);
    NxDisturbance const& v3 = reports.finished[1];
    EXPECT_EQ(v3.startTime, Nx::NxTimeSpec(startNs + 200000000LL));
    EXPECT_EQ(v3.voices[2].state, 2);
    // State 0 shows that V1 has no part in the V3 event, although its own recording overlaps it.
    EXPECT_EQ(v3.voices[0].state, 0);
}

TEST_F(NxProcessorDisturbanceTest, StoppedFramesPassUnchanged)
{
    const HalfCycleClock clock;
    feedSteady(clock, 0, 1);
    EXPECT_EQ(root.held, 1);
    EXPECT_TRUE(detector->stopDisturbance());
    EXPECT_EQ(root.held, 0);
    reports.clear();
    auto& dip = frames.halfCycle(clock, 1, 150);
    // A bit put in beforehand: if it arrives unaltered, the stopped detector has neither cleared
    // nor rewritten the flag words.
    dip.header.Flag[3] = 0x40;
    ASSERT_TRUE(feed(dip));
    EXPECT_EQ(probe.frames.back().flags[3], 0x40u);
    EXPECT_EQ(probe.frames.back().words[0], 0);
    EXPECT_TRUE(reports.starts.empty());
    EXPECT_TRUE(reports.timeEnds.empty());
    EXPECT_EQ(root.held, 0);
    EXPECT_TRUE(detector->startDisturbance());
    ASSERT_TRUE(feed(frames.halfCycle(clock, 2, 150)));
    // One start for each of V1, V2 and V3, all at 150 V. The dip frame that passed during the stop
    // has left no running event behind.
    EXPECT_EQ(reports.starts.size(), 3u);
}

// Does without the fixture, whose setters would hide the configured values. Here nothing is set on
// the detector itself.
TEST(NxProcessorDisturbanceConfTest, StartsFromTheConfiguration)
{
    auto conf = std::make_unique<NxConf::NxConfiguration>();
    ASSERT_EQ(conf->hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_3P_3W), 0);
    ASSERT_EQ(conf->nominal(false)->setNominalFreq(NxConf::NOMINAL_FREQ_60HZ), 0);
    ASSERT_EQ(conf->nominal(false)->setNominalU(208), 0);
    ASSERT_EQ(conf->flagging(false)->dip()->setThreshold(80), 0);
    ASSERT_EQ(conf->harmonic(false)->setMsvDuration(7), 0);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::move(conf));
    {
        // The inner block destroys the detector before the locator is emptied.
        HoldingRoot root;
        FlagProbe probe;
        Reports reports;
        NxProcessorDisturbance detector(&root, nullptr);
        detector.link(NxFrameRaw::FRAME_1B, probe);
        reports.connectTo(detector);
        EXPECT_FLOAT_EQ(detector.uDinPtoP(), 208);
        EXPECT_FLOAT_EQ(detector.thresholdDip(), 80);
        EXPECT_EQ(detector.durationMsv(), 7u);
        EXPECT_EQ(detector.disturbanceURvcInProgress().windows[2].length, 120u);

        // 24 half-cycles; U1 at 170 V is a dip below 80 % of 208 V.
        const HalfCycleClock clock(24);
        FrameStore frames;
        auto& raw = frames.halfCycle(clock, 0, 230, 208);
        // 80 % of 208 V is 166.4 V, so 160 V is a dip. It falls on the last of the 24 half-cycles
        // and is still running when the frame ends, yet it is already told and flagged.
        setHalfCycleValue(raw, true, 0, 23, 160);
        NxFrame frame = FrameStore::frameOf(raw);
        ASSERT_TRUE(detector.process(frame));
        ASSERT_EQ(reports.starts.size(), 1u);
        EXPECT_EQ(reports.starts[0].startTime, clock.at(23));
        // U1, and the currents as "Three phases - 3 wires" derives them.
        EXPECT_EQ(probe.frames[0].flags, (std::array<uint32_t, 11>{0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(reports.timeEnds.back(), clock.at(23));
        detector.unlinkAll();
    }
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}

// A frame of another type and a half-cycle frame without data are both refused, and neither is
// handed on or held.
TEST_F(NxProcessorDisturbanceTest, OtherFrameTypesAreRefused)
{
    NxTest::LogLines log("NxProcessorDisturbance");
    std::vector<unsigned char> bytes(64);
    NxFrame other(NxFrameRaw::FRAME_2, bytes.data(), &NxFrame::nofree);
    EXPECT_FALSE(detector->process(other));
    EXPECT_EQ(log.count("invalid frame type got"), 1);
    NxFrame empty(NxFrameRaw::FRAME_1B, nullptr, &NxFrame::nofree);
    EXPECT_FALSE(detector->process(empty));
    EXPECT_TRUE(probe.frames.empty());
    EXPECT_EQ(root.held, 0);
}

} // namespace NxProcessorDisturbanceTestCases
