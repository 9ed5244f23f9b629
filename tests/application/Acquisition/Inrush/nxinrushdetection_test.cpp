/*
 * Checks the detector that scans the half-cycle currents of a frame and reports, as one bit per
 * slot, where an inrush capture starts and ends on each phase. A capture starts above the trigger
 * threshold and ends below the back threshold. The capture state goes in with each call and comes
 * back updated: 0 for none, 1, 2 or 4 for a capture on phase 1, 2 or 3. A table covers single
 * rules, two further tests cover captures passing from phase to phase within a frame, and the last
 * covers how the back threshold is derived.
 */
#include "Acquisition/Inrush/nxinrushdetection.h"
#include "nxinrushtestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace NxInrushDetectionTestCases {

using namespace NxAcquisition;
using namespace NxInrushTest;

constexpr float tc_c_trigger = 20.0f;
constexpr uint32_t tc_c_errorBits = 0xFFFFFFFFu;

// All bits set is a NaN in the IEEE 754 float format, so comparing it with a threshold using < or
// > gives false. It can never start a capture, and ending one on it takes a check of its own. The
// bits are copied because a numeric conversion would give an ordinary large number.
float detectionMarker()
{
    float v;
    std::memcpy(&v, &tc_c_errorBits, sizeof v);
    return v;
}

struct DetectionCase {
    const char* name;
    NxConf::CurrentFilter filter;
    NxConf::CurrentHysteresis hysteresis;
    NxConf::NominalFreq frequency;
    // The capture under way before the frame, in the same coding as the resulting captureState.
    unsigned state;
    std::function<void(NxFrameRaw::NxFrameRaw1b&)> shape;
    NxInrushDetectionResult expected;
};

// Arguments come as three trigger masks, three end masks, then the state. Bit n stands for slot n,
// so 1u << 5 means slot 5.
NxInrushDetectionResult detectionExpect(uint32_t t1, uint32_t t2, uint32_t t3, uint32_t e1, uint32_t e2, uint32_t e3,
                                        uint32_t state)
{
    NxInrushDetectionResult r;
    r.triggerMaskA1 = t1;
    r.triggerMaskA2 = t2;
    r.triggerMaskA3 = t3;
    r.endMaskA1 = e1;
    r.endMaskA2 = e2;
    r.endMaskA3 = e3;
    r.captureState = state;
    return r;
}

// Both ends are included, and phases count from 1. Slots not set keep the value the frame was
// created with.
void detectionSet(NxFrameRaw::NxFrameRaw1b& raw, int phase, int from, int to, float value)
{
    for (int i = from; i <= to; ++i)
        inrushTestArms(raw, phase)[i] = value;
}

TEST(NxInrushDetectionTest, StartsAndEndsAsTheThresholdsAndFiltersSay)
{
    // The table below relies on this result: 18.0 lies on the back threshold and 17.9 just under
    // it. The test stops here if it does not hold.
    const float back10 = NxInrushDetection::backThresholdOf(tc_c_trigger, NxConf::CURRENT_HYSTERESIS_10);
    ASSERT_FLOAT_EQ(back10, 18.0f);
    const DetectionCase cases[] = {
        {"equal to the trigger threshold starts nothing", NxConf::CURRENT_FILTER_A1, NxConf::CURRENT_HYSTERESIS_10,
         NxConf::NOMINAL_FREQ_50HZ, 0, [](auto& r) { detectionSet(r, 1, 0, 23, tc_c_trigger); },
         detectionExpect(0, 0, 0, 0, 0, 0, 0)},
        {"above starts on its slot", NxConf::CURRENT_FILTER_A1, NxConf::CURRENT_HYSTERESIS_10,
         NxConf::NOMINAL_FREQ_50HZ, 0, [](auto& r) { detectionSet(r, 1, 5, 23, 60.0f); },
         detectionExpect(1u << 5, 0, 0, 0, 0, 0, 1)},
        {"equal to the back threshold ends nothing", NxConf::CURRENT_FILTER_A1, NxConf::CURRENT_HYSTERESIS_10,
         NxConf::NOMINAL_FREQ_50HZ, 1, [](auto& r) { detectionSet(r, 1, 0, 23, 18.0f); },
         detectionExpect(0, 0, 0, 0, 0, 0, 1)},
        {"below the back threshold ends, then starts again later", NxConf::CURRENT_FILTER_A1,
         NxConf::CURRENT_HYSTERESIS_10, NxConf::NOMINAL_FREQ_50HZ, 1,
         [](auto& r) {
             // Slot 4 is the first below 18 and ends the capture; slot 10 is the first above 20
             // and starts a new one. Both land in the same frame, and the state is 1 again at the
             // end.
             detectionSet(r, 1, 0, 3, 30.0f);
             detectionSet(r, 1, 4, 9, 17.9f);
             detectionSet(r, 1, 10, 23, 25.0f);
         },
         detectionExpect(1u << 10, 0, 0, 1u << 4, 0, 0, 1)},
        {"100% ends on markers only", NxConf::CURRENT_FILTER_A1, NxConf::CURRENT_HYSTERESIS_100,
         NxConf::NOMINAL_FREQ_50HZ, 1,
         [](auto& r) {
             // At 100% the back threshold is 0, and a current of 0 is not below it, so slots 0 to
             // 5 keep the capture open. The first marker, in slot 6, ends it.
             detectionSet(r, 1, 0, 5, 0.0f);
             detectionSet(r, 1, 6, 23, detectionMarker());
         },
         detectionExpect(0, 0, 0, 1u << 6, 0, 0, 0)},
        {"0% ends below the trigger itself", NxConf::CURRENT_FILTER_A1, NxConf::CURRENT_HYSTERESIS_0,
         NxConf::NOMINAL_FREQ_50HZ, 1,
         [](auto& r) {
             // At 0% both thresholds are 20: exactly 20 neither starts nor ends a capture, and
             // 19.99 in slot 2 ends it.
             detectionSet(r, 1, 0, 1, 20.0f);
             detectionSet(r, 1, 2, 23, 19.99f);
         },
         detectionExpect(0, 0, 0, 1u << 2, 0, 0, 0)},
        {"markers never start", NxConf::CURRENT_FILTER_AN, NxConf::CURRENT_HYSTERESIS_10, NxConf::NOMINAL_FREQ_50HZ, 0,
         [](auto& r) {
             for (int p = 1; p <= 3; ++p)
                 detectionSet(r, p, 0, 23, detectionMarker());
         },
         detectionExpect(0, 0, 0, 0, 0, 0, 0)},
        {"AN ends on all three phases", NxConf::CURRENT_FILTER_AN, NxConf::CURRENT_HYSTERESIS_10,
         NxConf::NOMINAL_FREQ_50HZ, 2,
         [](auto& r) {
             // Phase 2 holds the capture and is low from slot 0, but phases 1 and 3 stay at 40 up
             // to slots 7 and 11. The end therefore falls on slot 12 and is booked on phase 2, the
             // one that was captured.
             detectionSet(r, 1, 0, 7, 40.0f);
             detectionSet(r, 3, 0, 11, 40.0f);
         },
         detectionExpect(0, 0, 0, 0, 1u << 12, 0, 0)},
        {"A2 ignores phases 1 and 3", NxConf::CURRENT_FILTER_A2, NxConf::CURRENT_HYSTERESIS_10,
         NxConf::NOMINAL_FREQ_50HZ, 0,
         [](auto& r) {
             // Phases 1 and 3 are above the trigger from slot 0, so a start before slot 8 would
             // mean that they were being watched.
             detectionSet(r, 1, 0, 23, 90.0f);
             detectionSet(r, 3, 0, 23, 90.0f);
             detectionSet(r, 2, 8, 23, 21.0f);
         },
         detectionExpect(0, 1u << 8, 0, 0, 0, 0, 2)},
        {"slots 20 to 23 are ignored at 50 Hz", NxConf::CURRENT_FILTER_A1, NxConf::CURRENT_HYSTERESIS_10,
         NxConf::NOMINAL_FREQ_50HZ, 0, [](auto& r) { detectionSet(r, 1, 20, 23, 99.0f); },
         detectionExpect(0, 0, 0, 0, 0, 0, 0)},
        {"slots 20 to 23 count at 60 Hz", NxConf::CURRENT_FILTER_A1, NxConf::CURRENT_HYSTERESIS_10,
         NxConf::NOMINAL_FREQ_60HZ, 0, [](auto& r) { detectionSet(r, 1, 21, 23, 99.0f); },
         detectionExpect(1u << 21, 0, 0, 0, 0, 0, 1)},
        {"an invalid time stamp skips that phase's step", NxConf::CURRENT_FILTER_A1, NxConf::CURRENT_HYSTERESIS_10,
         NxConf::NOMINAL_FREQ_50HZ, 0,
         [](auto& r) {
             // The current is above the trigger from slot 0, but that slot has no valid time, so
             // the start moves to slot 1.
             detectionSet(r, 1, 0, 23, 99.0f);
             r.AUtc.L1[0] = Nx::ERROR_TIME;
         },
         detectionExpect(1u << 1, 0, 0, 0, 0, 0, 1)},
        {"a filter outside the table watches nothing", NxConf::CURRENT_FILTER_NONE, NxConf::CURRENT_HYSTERESIS_10,
         NxConf::NOMINAL_FREQ_50HZ, 0, [](auto& r) { detectionSet(r, 1, 0, 23, 99.0f); },
         detectionExpect(0, 0, 0, 0, 0, 0, 0)},
    };
    for (DetectionCase const& c : cases) {
        SCOPED_TRACE(c.name);
        NxInrushDetection detector;
        detector.setNominalFrequency(c.frequency);
        detector.setTrigThreshold(tc_c_trigger);
        // The detector takes the back threshold as a current, not as a percentage, so the
        // hysteresis is converted first.
        detector.setBackThreshold(NxInrushDetection::backThresholdOf(tc_c_trigger, c.hysteresis));
        detector.setValidPhases(c.filter);
        auto raw = inrushTestHalfCycles(0, 1.0f);
        c.shape(*raw);
        NxFrame frame = inrushTestFrame(*raw);
        NxInrushDetectionResult r;
        // Stale content that must be overwritten; merging new bits into it would break the cases
        // that expect 0.
        r.triggerMaskA1 = 0xdead;
        detector.frameAnalyze(frame, c.state, &r);
        EXPECT_EQ(r.triggerMaskA1, c.expected.triggerMaskA1);
        EXPECT_EQ(r.triggerMaskA2, c.expected.triggerMaskA2);
        EXPECT_EQ(r.triggerMaskA3, c.expected.triggerMaskA3);
        EXPECT_EQ(r.endMaskA1, c.expected.endMaskA1);
        EXPECT_EQ(r.endMaskA2, c.expected.endMaskA2);
        EXPECT_EQ(r.endMaskA3, c.expected.endMaskA3);
        EXPECT_EQ(r.captureState, c.expected.captureState);
    }
}

// In slot 7 the currents are 1, 50 and 1, all below 100, so the phase 1 capture ends there; 50 is
// also above 20, so phase 2 starts in the same slot. From slot 8 phase 2 is at 150, which keeps
// its capture open to the end of the frame.
TEST(NxInrushDetectionTest, PhaseOneEndingWhilePhaseTwoIsAboveHandsTheCaptureOver)
{
    NxInrushDetection detector;
    detector.setNominalFrequency(NxConf::NOMINAL_FREQ_50HZ);
    detector.setTrigThreshold(tc_c_trigger);
    // Back threshold above the trigger threshold: phase 2 both triggers and counts as fallen.
    detector.setBackThreshold(100.0f);
    detector.setValidPhases(NxConf::CURRENT_FILTER_AN);
    auto raw = inrushTestHalfCycles(0, 1.0f);
    detectionSet(*raw, 1, 0, 6, 150.0f);
    // This slot must lie between the two thresholds: at 150 phase 2 would keep the phase 1 capture
    // open, since with AN all phases have to be low.
    detectionSet(*raw, 2, 7, 7, 50.0f);
    detectionSet(*raw, 2, 8, 23, 150.0f);
    NxFrame frame = inrushTestFrame(*raw);
    NxInrushDetectionResult r;
    detector.frameAnalyze(frame, 1, &r);
    EXPECT_EQ(r.endMaskA1, 1u << 7);
    EXPECT_EQ(r.triggerMaskA2, 1u << 7);
    EXPECT_EQ(r.captureState, 2u);
    EXPECT_EQ(r.triggerMaskA1 | r.triggerMaskA3 | r.endMaskA2 | r.endMaskA3, 0u);
}

// A back threshold above the trigger lets every phase both trigger and fall back: the
// captures hand over in phase order, and a phase 3 end lets no phase start in its slot.
TEST(NxInrushDetectionTest, FallenCapturesHandOverInPhaseOrder)
{
    NxInrushDetection detector;
    detector.setNominalFrequency(NxConf::NOMINAL_FREQ_50HZ);
    detector.setTrigThreshold(tc_c_trigger);
    detector.setBackThreshold(100.0f);
    detector.setValidPhases(NxConf::CURRENT_FILTER_AN);
    // At 50 every phase is above the trigger and below the back threshold, so from slot 5 each
    // capture lasts one slot.
    auto raw = inrushTestHalfCycles(0, 50.0f);
    detectionSet(*raw, 2, 0, 4, 150.0f);
    detectionSet(*raw, 3, 0, 4, 150.0f);
    NxFrame frame = inrushTestFrame(*raw);
    NxInrushDetectionResult r;
    // The cycle repeats every four slots: phase 3 ends in 5, phase 1 starts in 6, phase 2 takes
    // over in 7 and phase 3 in 8, which ends in 9. At 50 Hz the scan stops after slot 19, where
    // phase 2 has just taken over, so the state is 2 and phase 2 has one end fewer than starts.
    detector.frameAnalyze(frame, 4, &r);
    const auto bits = [](std::initializer_list<int> positions) {
        uint32_t m = 0;
        for (int i : positions)
            m |= 1u << i;
        return m;
    };
    EXPECT_EQ(r.endMaskA3, bits({5, 9, 13, 17}));
    EXPECT_EQ(r.triggerMaskA1, bits({6, 10, 14, 18}));
    EXPECT_EQ(r.endMaskA1, bits({7, 11, 15, 19}));
    EXPECT_EQ(r.triggerMaskA2, bits({7, 11, 15, 19}));
    EXPECT_EQ(r.endMaskA2, bits({8, 12, 16}));
    EXPECT_EQ(r.triggerMaskA3, bits({8, 12, 16}));
    EXPECT_EQ(r.captureState, 2u);
}

TEST(NxInrushDetectionTest, BackThresholdsOfTheHysteresisSettings)
{
    // The back threshold is the trigger lowered by the percentage: 200 at 5% gives 190. The NONE
    // setting behaves like 0% and leaves it at 200.
    const std::pair<NxConf::CurrentHysteresis, float> table[] = {
        {NxConf::CURRENT_HYSTERESIS_0, 200.0f},   {NxConf::CURRENT_HYSTERESIS_1, 198.0f},
        {NxConf::CURRENT_HYSTERESIS_2, 196.0f},   {NxConf::CURRENT_HYSTERESIS_5, 190.0f},
        {NxConf::CURRENT_HYSTERESIS_10, 180.0f},  {NxConf::CURRENT_HYSTERESIS_20, 160.0f},
        {NxConf::CURRENT_HYSTERESIS_50, 100.0f},  {NxConf::CURRENT_HYSTERESIS_100, 0.0f},
        {NxConf::CURRENT_HYSTERESIS_NONE, 200.0f}};
    for (auto const& [hysteresis, expected] : table)
        EXPECT_FLOAT_EQ(NxInrushDetection::backThresholdOf(200.0f, hysteresis), expected) << int(hysteresis);
}

} // namespace NxInrushDetectionTestCases
