/*
 * Drives an NxProcessorSig with hand-filled raw frames and checks the NxContSig it publishes to
 * the live sink. A test writes floats into a raw buffer at fixed byte offsets, pushes the frame
 * type with a status word, then reads the latest container or counts publications. The processor
 * and buffers live as long as one test, so values, modes and holds carry over from push to push
 * within it. Between them the tests cover which frames publish in which mode, where the frequency
 * comes from, how long saturation is held, and how phase order is judged.
 */
#include "Acquisition/Signage/nxprocessorsig.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/nxnumericvalue.h"
#include "FrameRaw/nxframeraw10s.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"
#include "FrameRaw/nxframeraw2.h"
#include "FrameRaw/nxframeraw3.h"
#include "FrameRaw/nxframeraw4.h"
#include "nxdisplaytestsupport.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace NxProcessorSigTestCases {

using namespace NxAcquisition;
using namespace NxDisplayTest;
using NxContainer::ChannelIndex;
using NxContainer::NxContSig;

constexpr NxConf::RealTimeDisp tc_c_sigMode1 = NxConf::REAL_TIME_DISP_10_12C_200MS;
constexpr NxConf::RealTimeDisp tc_c_sigMode2 = NxConf::REAL_TIME_DISP_150_180C_3S;
// Bit 30 of the status word, read back through indicatorSecur(); the low bits pushed by the
// saturation tests stand for channels, such as bit 3 for V2.
constexpr uint32_t tc_c_sigSafety = 1u << 30;

class NxProcessorSigTest : public DisplayProcessorTest {
protected:
    // Leaves every test in mode 1 with the ten-second frequency off, the state in which Frame1a,
    // Frame2 and Frame1b publish. Tests that need Frame3, Frame4 or the 10-second frame have to
    // switch first.
    void SetUp() override
    {
        DisplayProcessorTest::SetUp();
        processor = std::make_unique<NxProcessorSig>(&root, &live);
        processor->setRealTimeDisp(tc_c_sigMode1);
        processor->setTenSecFrequency(false);
    }

    // Returns what process() returns, which tells acceptance and not publication: a linked frame
    // that the current mode ignores still gives true. The status word sits at byte 8 for each type
    // and is rewritten on every push, so an earlier status never lingers, while other fields keep
    // what a test last wrote.
    bool push(NxFrameRaw::NxFrameType type, uint32_t status = 0)
    {
        void* raw = rawOf(type);
        if (raw)
            putWord(raw, 8, status);
        // nofree leaves ownership with the fixture's unique_ptr, which lets the same buffer be
        // pushed again and again.
        NxFrame frame = raw ? NxFrame(type, raw, &NxFrame::nofree) : NxFrame(type, nullptr, &NxFrame::nofree);
        return processor->process(frame);
    }
    // Maps a type to its fixture buffer. Types without one give null, and push() then sends a
    // frame with no data, which the refusal test relies on.
    void* rawOf(NxFrameRaw::NxFrameType type)
    {
        switch (type) {
        case NxFrameRaw::FRAME_1A:
            return raw1a.get();
        case NxFrameRaw::FRAME_2:
            return raw2.get();
        case NxFrameRaw::FRAME_3:
            return raw3.get();
        case NxFrameRaw::FRAME_4:
            return raw4.get();
        case NxFrameRaw::FRAME_1B:
            return raw1b.get();
        case NxFrameRaw::FRAME_10S:
            return raw10s.get();
        case NxFrameRaw::FRAME_150180C:
            return rawHz.get();
        default:
            return nullptr;
        }
    }
    // The expectation is non-fatal, so a test goes on after a failure here; returning the default
    // container instead of null lets callers chain last()->... without crashing.
    NxContSig const* last() const
    {
        NxContSig const* published = live.last<NxContSig>();
        EXPECT_NE(published, nullptr) << "nothing published";
        return published ? published : &nothing;
    }

    std::unique_ptr<NxFrameRaw::NxFrameRaw1a> raw1a = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw2> raw2 = std::make_unique<NxFrameRaw::NxFrameRaw2>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw3> raw3 = std::make_unique<NxFrameRaw::NxFrameRaw3>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw4> raw4 = std::make_unique<NxFrameRaw::NxFrameRaw4>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw1b> raw1b = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw10s> raw10s = std::make_unique<NxFrameRaw::NxFrameRaw10s>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw150PowerFreq> rawHz = std::make_unique<NxFrameRaw::NxFrameRaw150PowerFreq>();
    // Declared after the raw buffers and therefore destroyed before them.
    std::unique_ptr<NxProcessorSig> processor;
    const NxContSig nothing;
};

TEST_F(NxProcessorSigTest, RunsFromConstructionIntoTheSignalContainer)
{
    EXPECT_TRUE(processor->displaying());
    ASSERT_TRUE(push(NxFrameRaw::FRAME_2));
    ASSERT_EQ(live.added.size(), 1u);
    EXPECT_EQ(live.added[0], NxView::NxDisp::DISPLAY_SIGNAGE);
    ASSERT_NE(last(), nullptr);
}

// Walks a table of frame type, mode and ten-second setting on a single processor. Frame1b needs
// mode 1 with the setting off, the 10-second frame needs it on in either mode, and the
// power-frequency frame publishes in neither mode 2 row.
TEST_F(NxProcessorSigTest, EachFramePublishesOnlyUnderItsCondition)
{
    struct Case {
        NxFrameRaw::NxFrameType type;
        NxConf::RealTimeDisp mode;
        bool tenSec;
        bool publishes;
    } const cases[] = {
        {NxFrameRaw::FRAME_1A, tc_c_sigMode1, false, true},     {NxFrameRaw::FRAME_1A, tc_c_sigMode2, false, false},
        {NxFrameRaw::FRAME_2, tc_c_sigMode1, false, true},      {NxFrameRaw::FRAME_2, tc_c_sigMode2, false, false},
        {NxFrameRaw::FRAME_3, tc_c_sigMode2, false, true},      {NxFrameRaw::FRAME_3, tc_c_sigMode1, false, false},
        {NxFrameRaw::FRAME_4, tc_c_sigMode2, false, true},      {NxFrameRaw::FRAME_4, tc_c_sigMode1, false, false},
        {NxFrameRaw::FRAME_1B, tc_c_sigMode1, false, true},     {NxFrameRaw::FRAME_1B, tc_c_sigMode1, true, false},
        {NxFrameRaw::FRAME_1B, tc_c_sigMode2, false, false},    {NxFrameRaw::FRAME_10S, tc_c_sigMode1, true, true},
        {NxFrameRaw::FRAME_10S, tc_c_sigMode2, true, true},     {NxFrameRaw::FRAME_10S, tc_c_sigMode1, false, false},
        {NxFrameRaw::FRAME_150180C, tc_c_sigMode2, false, false}, {NxFrameRaw::FRAME_150180C, tc_c_sigMode2, true, false},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(testing::Message() << NxFrameRaw::frameTypeName(k.type) << " mode " << int(k.mode) << " 10s "
                                        << k.tenSec);
        processor->setRealTimeDisp(k.mode);
        processor->setTenSecFrequency(k.tenSec);
        // Publications pile up across rows, so each row is judged by the difference: one more
        // container or none.
        const size_t before = live.published.size();
        EXPECT_TRUE(push(k.type, 1u << 2));
        EXPECT_EQ(live.published.size(), before + (k.publishes ? 1 : 0));
        // Checked after every row, since a frame that publishes nothing must not leave a buffer
        // held either.
        EXPECT_EQ(root.heldBuffers(), 0);
    }
}

TEST_F(NxProcessorSigTest, FrequencyFollowsTheTenSecondSetting)
{
    putFloat(raw1b.get(), 368, 50.01f);
    ASSERT_TRUE(push(NxFrameRaw::FRAME_1B));
    EXPECT_EQ(last()->freq(), 50.01f);

    // Ten-second frequency on: only the 10-second frame brings one.
    processor->setTenSecFrequency(true);
    // 49 and 48 differ from the 50.01 already shown, so a value taken from the wrong frame would
    // be visible in the result.
    putFloat(raw1b.get(), 368, 49.0f);
    putFloat(rawHz.get(), 80, 48.0f);
    ASSERT_TRUE(push(NxFrameRaw::FRAME_1B));
    ASSERT_TRUE(push(NxFrameRaw::FRAME_150180C));
    // The two frames before it publish nothing with these settings; this one produces a fresh
    // container whose frequency can be checked.
    ASSERT_TRUE(push(NxFrameRaw::FRAME_2));
    EXPECT_EQ(last()->freq(), 50.01f);
    putFloat(raw10s.get(), 80, 50.02f);
    ASSERT_TRUE(push(NxFrameRaw::FRAME_10S));
    EXPECT_EQ(last()->freq(), 50.02f);

    // Mode 2 without it: the power-frequency frame's value comes with the next Frame3 or Frame4.
    processor->setTenSecFrequency(false);
    processor->setRealTimeDisp(tc_c_sigMode2);
    const size_t before = live.published.size();
    // The buffer still holds the 48.0 written above. The frame is accepted and its value kept, but
    // the count stays the same until Frame4 publishes it.
    ASSERT_TRUE(push(NxFrameRaw::FRAME_150180C));
    EXPECT_EQ(live.published.size(), before);
    ASSERT_TRUE(push(NxFrameRaw::FRAME_4));
    EXPECT_EQ(last()->freq(), 48.0f);
}

// The hold is counted in Frame2: the reporting frame plus 19 clear ones still show V2, and the
// 20th clear one drops it.
TEST_F(NxProcessorSigTest, SaturationHoldsForTwentyFrame2)
{
    ASSERT_TRUE(push(NxFrameRaw::FRAME_2, 1u << 3));
    EXPECT_TRUE(last()->saturated(NxContainer::V2));
    EXPECT_FALSE(last()->saturated(NxContainer::A1));
    for (int i = 1; i < 20; ++i) {
        ASSERT_TRUE(push(NxFrameRaw::FRAME_2, 0));
        EXPECT_TRUE(last()->saturated(NxContainer::V2)) << i;
        // A Frame1a between them does not clear it either.
        ASSERT_TRUE(push(NxFrameRaw::FRAME_1A, 0));
        EXPECT_TRUE(last()->saturated(NxContainer::V2)) << i;
    }
    ASSERT_TRUE(push(NxFrameRaw::FRAME_2, 0));
    EXPECT_FALSE(last()->saturated(NxContainer::V2));
}

TEST_F(NxProcessorSigTest, ALaterChannelIsProtectedByTheHoldAnEarlierOneStarts)
{
    // In mode 2 the Frame2 run the hold out without reading their status: U2 (5) stays shown.
    for (uint32_t status : {0u, 1u << 1}) {
        SCOPED_TRACE(status);
        processor->setRealTimeDisp(tc_c_sigMode1);
        ASSERT_TRUE(push(NxFrameRaw::FRAME_2, 1u << 5));
        processor->setRealTimeDisp(tc_c_sigMode2);
        // Twenty clear Frame2 use up the hold that U2 started. They publish nothing in mode 2, so
        // the Frame3 that follows is the first to show the outcome.
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(push(NxFrameRaw::FRAME_2, 0));
        ASSERT_TRUE(push(NxFrameRaw::FRAME_3, status));
        // Alone, a clear status clears it; a report of A1 (1) restarts the hold before U2 is visited.
        EXPECT_EQ(last()->saturated(NxContainer::A1), status != 0);
        EXPECT_EQ(last()->saturated(NxContainer::U2), status != 0);
    }
}

// Same count as for a channel: still set after 19 clear Frame2, gone with the 20th.
TEST_F(NxProcessorSigTest, SafetyIndicatorHoldsLikeASaturation)
{
    ASSERT_TRUE(push(NxFrameRaw::FRAME_2, tc_c_sigSafety));
    EXPECT_TRUE(last()->indicatorSecur());
    for (int i = 1; i < 20; ++i)
        ASSERT_TRUE(push(NxFrameRaw::FRAME_2, 0));
    EXPECT_TRUE(last()->indicatorSecur());
    ASSERT_TRUE(push(NxFrameRaw::FRAME_2, 0));
    EXPECT_FALSE(last()->indicatorSecur());
}

struct PhaseCase {
    const char* name;
    NxConf::DistributionSystem system;
    float v, u, a;                    // RMS of every V, U and A channel
    // Each pair is an index into the twelve angles and its replacement: 0-2 are A, 3-5 U, 6-8 V
    // and 9-11 the shifts. {10, 60.5f} thus alters the middle shift only.
    std::vector<std::pair<int, float>> angles; // changes to the balanced angles
    // Expected states: 1 for the balanced order, 2 where a negative or unmeasured angle breaks it,
    // 0 where amplitudes are too low or the system is single or split phase.
    uint32_t voltage, current;
    // Expected rotationPhase(). The limit is exclusive on both sides: a shift of 60 or -60 gives
    // false, 60.5 or -60.5 gives true.
    bool rotation;
};

TEST_F(NxProcessorSigTest, PhaseOrderFollowsTheDistributionSystem)
{
    // The error value as a float, used in the table to mark an angle or RMS as unmeasured.
    const float m = NxContainer::NxNumericValue(NxContainer::__qerror_value).getFloat();
    // The current threshold depends on the system: 0.3 A gives state 0 with 4 wires but 1 with 3
    // wires, where it takes 0.005 A to reach 0. A negative V angle counts with 4 wires and is
    // ignored with 3.
    const std::vector<PhaseCase> cases = {
        {"4 wires, currents below 0.5 A", NxConf::DISTRIBUTION_3P_4W, 230, 400, 0.3f, {}, 1, 0, false},
        {"4 wires, all measured", NxConf::DISTRIBUTION_3P_4W, 230, 400, 5, {}, 1, 1, false},
        {"5 wires, negative U angle", NxConf::DISTRIBUTION_3P_5W, 230, 400, 5, {{4, -120}}, 2, 1, false},
        {"4 wires, negative V angle", NxConf::DISTRIBUTION_3P_4W, 230, 400, 5, {{7, -120}}, 2, 1, false},
        {"4 wires, U angle unmeasured", NxConf::DISTRIBUTION_3P_4W, 230, 400, 5, {{5, m}}, 2, 1, false},
        {"4 wires, A angle unmeasured", NxConf::DISTRIBUTION_3P_4W, 230, 400, 5, {{1, m}}, 1, 2, false},
        {"4 wires, shift at 60", NxConf::DISTRIBUTION_3P_4W, 230, 400, 5, {{10, 60.0f}}, 1, 1, false},
        {"4 wires, shift at -60", NxConf::DISTRIBUTION_3P_4W, 230, 400, 5, {{11, -60.0f}}, 1, 1, false},
        {"4 wires, shift at 60.5", NxConf::DISTRIBUTION_3P_4W, 230, 400, 5, {{10, 60.5f}}, 1, 1, true},
        {"4 wires, shift at -60.5", NxConf::DISTRIBUTION_3P_4W, 230, 400, 5, {{9, -60.5f}}, 1, 1, true},
        {"4 wires, V angle unmeasured", NxConf::DISTRIBUTION_3P_4W, 230, 400, 5, {{8, m}}, 1, 1, true},
        {"4 wires, voltages absent", NxConf::DISTRIBUTION_3P_4W, 0.2f, 0.3f, 5, {{10, 90}}, 0, 1, false},
        {"4 wires, voltage unmeasured", NxConf::DISTRIBUTION_3P_4W, m, 400, 5, {{10, 90}}, 0, 1, false},
        {"3 wires, currents of 0.3 A", NxConf::DISTRIBUTION_3P_3W, 0, 400, 0.3f, {{10, 61}}, 1, 1, true},
        {"3 wires, currents below 0.01 A", NxConf::DISTRIBUTION_3P_3W, 0, 400, 0.005f, {{10, 61}}, 1, 0, false},
        {"3 wires, shift unmeasured", NxConf::DISTRIBUTION_3P_3W, 0, 400, 1, {{9, m}}, 1, 1, true},
        {"3 wires, negative V angle ignored", NxConf::DISTRIBUTION_3P_3W, 0, 400, 1, {{7, -5}}, 1, 1, false},
        {"single phase", NxConf::DISTRIBUTION_1P_2W, 230, 400, 5, {{4, -120}, {10, 90}}, 0, 0, false},
        {"split phase", NxConf::DISTRIBUTION_SPLIT_4W, 230, 400, 5, {{4, -120}}, 0, 0, false},
    };
    const float balanced[12] = {0, 120, 240, 30, 150, 270, 0, 120, 240, 10, 10, 10};
    // Runs the whole table twice, through Frame1a in mode 1 and Frame3 in mode 2, because the same
    // quantities sit at different offsets in the two frames.
    for (int mode = 0; mode < 2; ++mode) {
        processor->setRealTimeDisp(mode == 0 ? tc_c_sigMode1 : tc_c_sigMode2);
        const NxFrameRaw::NxFrameType type = mode == 0 ? NxFrameRaw::FRAME_1A : NxFrameRaw::FRAME_3;
        void* raw = rawOf(type);
        // Start of the twelve consecutive floats; angle 10 lands at 356 + 40 = 396 in Frame1a and
        // at 388 + 40 = 428 in Frame3.
        const unsigned angleAt = mode == 0 ? 356 : 388;
        const unsigned rmsAt = mode == 0 ? 80 : 88;
        for (PhaseCase const& k : cases) {
            SCOPED_TRACE(testing::Message() << k.name << " mode " << mode + 1);
            processor->setDistribution(k.system);
            // All twelve angles are restored first, as the buffer is shared by the cases and the
            // previous one's changes would otherwise remain.
            for (unsigned i = 0; i < 12; ++i)
                putFloat(raw, angleAt + 4 * i, balanced[i]);
            for (auto const& change : k.angles)
                putFloat(raw, angleAt + 4 * unsigned(change.first), change.second);
            // RMS slots run A (0-3), U (4-6), V (7-10), so the first V is at 80 + 28 = 108 in
            // Frame1a.
            for (unsigned i = 0; i < 4; ++i)
                putFloat(raw, rmsAt + 4 * i, k.a);
            for (unsigned i = 4; i < 7; ++i)
                putFloat(raw, rmsAt + 4 * i, k.u);
            for (unsigned i = 7; i < 11; ++i)
                putFloat(raw, rmsAt + 4 * i, k.v);
            ASSERT_TRUE(push(type));
            ASSERT_NE(last(), nullptr);
            EXPECT_EQ(last()->reversePhase(NxContainer::PHASE_ROTATION_VOLTAGE).state, k.voltage);
            EXPECT_EQ(last()->reversePhase(NxContainer::PHASE_ROTATION_CURRENT).state, k.current);
            EXPECT_EQ(last()->rotationPhase(), k.rotation);
        }
    }
}

// FRAME_NONE must be turned down with a false return and exactly one log line, without publishing
// or keeping a buffer. The searched text has to match the logged message letter for letter.
TEST_F(NxProcessorSigTest, UnlinkedTypeIsRefused)
{
    NxTest::LogLines log("NxProcessorSig");
    EXPECT_FALSE(push(NxFrameRaw::FRAME_NONE));
    EXPECT_EQ(log.count("invalid frame type got unknow Frame expected Frame0x"), 1);
    EXPECT_TRUE(live.published.empty());
    EXPECT_EQ(root.heldBuffers(), 0);
}

} // namespace NxProcessorSigTestCases
