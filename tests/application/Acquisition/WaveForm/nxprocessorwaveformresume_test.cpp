/*
 * Checks the processor that fills the summary container from a pair of frames: Frame1a with Frame2
 * in the 10/12-cycle mode, Frame3 with Frame4 in the 150/180-cycle mode. The first partner is held
 * until the second arrives; then one container goes out with the later end time and both buffers
 * are released. Flicker takes a separate path: it is remembered from Frame3 and the 10-minute
 * frame as they pass, and joins the next summary. SummaryFrames provides the data, while live and
 * the holding root show what was published and what is still held.
 */
#include "Acquisition/WaveForm/nxprocessorwaveformresume.h"
#include "Container/Waveform/nxcontwavesummary.h"
#include "Container/nxnumericvalue.h"
#include "FrameRaw/nxframeraw0x.h"
#include "FrameRaw/nxframeraw10min.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw2.h"
#include "FrameRaw/nxframeraw3.h"
#include "FrameRaw/nxframeraw4.h"
#include "nxdisplaytestsupport.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <memory>

namespace NxProcessorWaveFormResumeTestCases {

using namespace NxAcquisition;
using namespace NxDisplayTest;
using namespace NxContainer;

// The frames of both modes, every value distinct; Frame1a and Frame3 share the bases.
struct SummaryFrames {
    // Frame1a and Frame3 hold equal measurements at different offsets, so one set of expected
    // values serves both modes. Their low flag words differ, 0x10 and 0x20, and reveal which of
    // the two was read.
    SummaryFrames()
    {
        putFlags(f1a.get(), 0x10010u);
        putSeries(f1a.get(), 80, 11, 100);
        // This series has nine values, with none for the neutrals, so entry 3 is U1 and gives 123.
        // In the eleven-value series on the next line entry 3 is AN and gives 143.
        putSeries(f1a.get(), 440, 9, 120);
        putSeries(f1a.get(), 484, 11, 140);
        putSeries(f1a.get(), 212, 11, 160);
        putSeries(f1a.get(), 268, 3, 180);
        putSeries(f1a.get(), 280, 3, 190);
        putSeries(f1a.get(), 292, 3, 200);
        // Frame2 and Frame4 share their low flag words and their DC values, so the hold counts,
        // not the published numbers, show which of them was used.
        putFlags(f2.get(), 0x20040u);
        putSeries(f2.get(), 80, 11, 300);

        putFlags(f3.get(), 0x30020u);
        // Against Frame1a, RMS and crest factor lie 8 bytes further on and the other shared series
        // 32: 212 becomes 220, while 268 becomes 300.
        putSeries(f3.get(), 88, 11, 100);
        putSeries(f3.get(), 472, 9, 120);
        putSeries(f3.get(), 516, 11, 140);
        putSeries(f3.get(), 220, 11, 160);
        putSeries(f3.get(), 300, 3, 180);
        putSeries(f3.get(), 312, 3, 190);
        putSeries(f3.get(), 324, 3, 200);
        putSeries(f3.get(), 264, 3, 7); // instantaneous flicker
        putFlags(f4.get(), 0x40040u);
        putSeries(f4.get(), 80, 11, 300);

        putSeries(tenMinutes.get(), 276, 3, 1.5f); // Pst
        putSeries(tenMinutes.get(), 288, 3, 2.5f); // Plt
        // No check expects 99; it would surface in the summary if a 2-hour frame overwrote Pst or
        // Plt.
        putSeries(twoHours.get(), 276, 3, 99);
        putSeries(twoHours.get(), 288, 3, 99);
    }
    std::unique_ptr<NxFrameRaw::NxFrameRaw1a> f1a = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw2> f2 = std::make_unique<NxFrameRaw::NxFrameRaw2>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw3> f3 = std::make_unique<NxFrameRaw::NxFrameRaw3>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw4> f4 = std::make_unique<NxFrameRaw::NxFrameRaw4>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw10MIN> tenMinutes = std::make_unique<NxFrameRaw::NxFrameRaw10MIN>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw2h> twoHours = std::make_unique<NxFrameRaw::NxFrameRaw2h>();
};

class NxProcessorWaveFormResumeTest : public DisplayProcessorTest {};

TEST_F(NxProcessorWaveFormResumeTest, PairsOfEitherModeFillTheSummaryWithTheLaterTime)
{
    // A stamp of 50 s + 1e9 ns is the same time as 51 s: the fields show which side won a tie.
    const Nx::NxTimeSpec early(50, 3), late(50, 9), tieA(50, 1000000000u), tieB(51, 0);
    struct Case {
        const char* what;
        NxConf::RealTimeDisp mode;
        bool cyclesFirst;
        Nx::NxTimeSpec cyclesTime; // Frame1a or Frame3
        Nx::NxTimeSpec powerTime;  // Frame2 or Frame4
        // In a tie the stamp of Frame2 or Frame4 wins, whether that frame arrives last, as in the
        // mode 1 case, or first, as in the mode 2 case. Arrival order is therefore not what
        // decides.
        Nx::NxTimeSpec expected;
        uint16_t flagBase;
        uint16_t dcFlagBase;
    } const cases[] = {
        {"mode 1, Frame1a first and later", NxConf::REAL_TIME_DISP_10_12C_200MS, true, late, early, late, 0x10, 0x40},
        {"mode 1, Frame2 first and later", NxConf::REAL_TIME_DISP_10_12C_200MS, false, early, late, late, 0x10, 0x40},
        {"mode 1, a tie goes to Frame2", NxConf::REAL_TIME_DISP_10_12C_200MS, true, tieA, tieB, tieB, 0x10, 0x40},
        {"mode 2, Frame4 first, Frame3 later", NxConf::REAL_TIME_DISP_150_180C_3S, false, late, early, late, 0x20, 0x40},
        {"mode 2, Frame3 first, Frame4 later", NxConf::REAL_TIME_DISP_150_180C_3S, true, early, late, late, 0x20, 0x40},
        {"mode 2, a tie goes to Frame4", NxConf::REAL_TIME_DISP_150_180C_3S, false, tieB, tieA, tieA, 0x20, 0x40},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        // Declared before the processor, so the buffers outlive it; it still holds the other
        // mode's pair when the case ends.
        SummaryFrames f;
        HoldingRoot owner;
        live.published.clear();
        NxProcessorWaveFormResume p(&owner, &live);
        p.setRealTimeDisp(k.mode);
        p.setFlaggingStatus(true);
        p.startDisplay();
        const bool mode1 = k.mode == NxConf::REAL_TIME_DISP_10_12C_200MS;
        f.f1a->UtcEnd = f.f3->UtcEnd = k.cyclesTime;
        f.f2->UtcEnd = f.f4->UtcEnd = k.powerTime;
        NxFrame f1a = frameOf(f.f1a.get()), f2 = frameOf(f.f2.get()), f3 = frameOf(f.f3.get()),
                f4 = frameOf(f.f4.get()), tenMinutes = frameOf(f.tenMinutes.get());
        // The 10-minute frame goes in first because Pst and Plt have to be known when the pair
        // completes; publication does not wait for them.
        EXPECT_TRUE(p.process(tenMinutes));
        NxFrame& cycles = mode1 ? f1a : f3;
        NxFrame& power = mode1 ? f2 : f4;
        // The other mode's frames are accepted and held; a Frame3 still brings its flicker.
        EXPECT_TRUE(p.process(mode1 ? f3 : f1a));
        EXPECT_TRUE(p.process(mode1 ? f4 : f2));
        EXPECT_TRUE(p.process(k.cyclesFirst ? cycles : power));
        // Both frames of the other mode and one partner are in by now, and still nothing goes out:
        // frames are not paired across modes.
        EXPECT_TRUE(live.published.empty());
        EXPECT_TRUE(p.process(k.cyclesFirst ? power : cycles));
        ASSERT_EQ(live.published.size(), 1u);
        auto const* c = live.last<NxContWaveSummary>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getTimestamp().seconds, k.expected.seconds);
        EXPECT_EQ(c->getTimestamp().nanoseconds, k.expected.nanoseconds);
        EXPECT_EQ(c->rms(A1), 100);
        EXPECT_EQ(c->rms(V1), 107);
        EXPECT_EQ(c->rms(VN), 110);
        EXPECT_EQ(c->thdf(U1), 123);
        EXPECT_EQ(c->thdf(V3), 128);
        EXPECT_EQ(c->thdr(AN), 143);
        EXPECT_EQ(c->cf(U3), 166);
        EXPECT_EQ(c->fhl(A2), 181);
        EXPECT_EQ(c->kf(A3), 192);
        EXPECT_EQ(c->fk(A1), 200);
        // DC: each phase its own slot; the slots after A3 and V3 are the phases' sums, and
        // the neutrals, not measured in these frames, carry no value.
        const ChannelIndex phases[] = {A1, A2, A3, U1, U2, U3, V1, V2, V3};
        // 303 and 310 are left out because they sit in the slots of the two sums. A plain copy by
        // channel index would show 303 as dc(AN).
        const float expectedDc[] = {300, 301, 302, 304, 305, 306, 307, 308, 309};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(c->dc(phases[i]), expectedDc[i]) << "channel " << int(phases[i]);
        for (ChannelIndex neutral : {AN, VN})
            EXPECT_EQ(NxNumericValue(c->dc(neutral)).isValid(), -1)
                << "channel " << int(neutral) << " shows " << c->dc(neutral);
        // Entry 1 of the flicker in Frame3, 7 + 1. In mode 1 it comes from the other mode's
        // Frame3, whose remaining values are not published.
        EXPECT_EQ(c->pstInst(V2), 8);
        EXPECT_EQ(c->pst(V3), 3.5f);
        EXPECT_EQ(c->plt(V1), 2.5f);
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(c->flag(ChannelIndex(i)), k.flagBase + i);
            EXPECT_EQ(c->flagDc(ChannelIndex(i)), k.dcFlagBase + i);
        }
        // Both partners released; the other mode's pair still held.
        EXPECT_EQ(owner.holdsOf(cycles.data()), 0);
        EXPECT_EQ(owner.holdsOf(power.data()), 0);
        // Two and not three: the 10-minute frame is read on arrival and not held.
        EXPECT_EQ(owner.heldBuffers(), 2);
    }
}

TEST_F(NxProcessorWaveFormResumeTest, FlaggingOffClearsTheFlagsButNotTheDcIndication)
{
    SummaryFrames f;
    NxProcessorWaveFormResume p(&root, &live);
    p.setRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS);
    p.setFlaggingStatus(false);
    p.startDisplay();
    NxFrame f1a = frameOf(f.f1a.get()), f2 = frameOf(f.f2.get());
    EXPECT_TRUE(p.process(f1a));
    EXPECT_TRUE(p.process(f2));
    auto const* c = live.last<NxContWaveSummary>();
    ASSERT_NE(c, nullptr);
    // The switch zeroes the words taken from Frame1a, while those from Frame2 still read 0x40 for
    // A1 up to 0x4a for VN.
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(c->flag(ChannelIndex(i)), 0);
        EXPECT_EQ(c->flagDc(ChannelIndex(i)), 0x40 + i);
    }
    // Flicker never received stays the invalid marker.
    EXPECT_EQ(bitsOf(c->pst(V1)), 0xFFFFFFFFu);
    // With all bits set a float is a NaN, which compares unequal even to itself, so the marker has
    // to be checked by its bit pattern.
    EXPECT_EQ(bitsOf(c->pstInst(V1)), 0xFFFFFFFFu);
}

TEST_F(NxProcessorWaveFormResumeTest, StoppedItHoldsOneFrameOfEachKindAndLongFramesTouchNothing)
{
    SummaryFrames f;
    SummaryFrames other;
    NxProcessorWaveFormResume p(&root, &live);
    p.setRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS);
    NxFrame a = frameOf(f.f1a.get()), b = frameOf(other.f1a.get()), f2 = frameOf(f.f2.get());
    NxFrame twoHours = frameOf(f.twoHours.get()), tenMinutes = frameOf(f.tenMinutes.get());
    // Two Frame1a in turn show the replacement: each newcomer releases the one before it, and b,
    // the last, stays held.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(p.process(a));
        EXPECT_TRUE(p.process(b));
    }
    EXPECT_TRUE(p.process(f2));
    EXPECT_EQ(root.holdsOf(f.f1a.get()), 0);
    EXPECT_EQ(root.holdsOf(other.f1a.get()), 1);
    EXPECT_EQ(root.heldBuffers(), 2);
    // Both long frames are accepted without adding a hold. The Pst and Plt of the 10-minute frame
    // are remembered even while the display is stopped, as the checks after the start show.
    EXPECT_TRUE(p.process(tenMinutes));
    EXPECT_TRUE(p.process(twoHours));
    EXPECT_EQ(root.heldBuffers(), 2);
    EXPECT_TRUE(live.added.empty());
    EXPECT_TRUE(live.published.empty());

    // A 2-hour frame left Pst and Plt as the 10-minute frame gave them.
    p.setFlaggingStatus(true);
    p.startDisplay();
    EXPECT_TRUE(p.process(twoHours));
    EXPECT_TRUE(live.added.empty());
    // One frame is enough to publish: a replaces b and meets the Frame2 held since before the
    // start, so the hold count drops to zero.
    EXPECT_TRUE(p.process(a));
    ASSERT_NE(live.last<NxContWaveSummary>(), nullptr);
    EXPECT_EQ(live.last<NxContWaveSummary>()->pst(V1), 1.5f);
    // Entry 2 of the Plt series, 2.5 + 2.
    EXPECT_EQ(live.last<NxContWaveSummary>()->plt(V3), 4.5f);
    EXPECT_EQ(root.heldBuffers(), 0);
}

TEST_F(NxProcessorWaveFormResumeTest, RefusesOtherFrames)
{
    NxTest::LogLines log("NxProcessorWaveFormResume");
    NxProcessorWaveFormResume p(&root, &live);
    auto f0a = std::make_unique<NxFrameRaw::NxFrameRaw0A>();
    NxFrame frame = frameOf(f0a.get());
    // The buffer is the same as in the frame above and just the declared type differs. Neither
    // type is part of a pair or brings flicker, so process returns false, holds nothing and logs
    // the name of the type.
    NxFrame none(NxFrameRaw::FRAME_NONE, f0a.get(), &NxFrame::nofree);
    EXPECT_FALSE(p.process(frame));
    EXPECT_FALSE(p.process(none));
    EXPECT_EQ(root.heldBuffers(), 0);
    EXPECT_EQ(log.count("invalid frame type got Frame0A expected Frame0x"), 1);
    EXPECT_EQ(log.count("invalid frame type got unknow Frame expected Frame0x"), 1);
}

} // namespace NxProcessorWaveFormResumeTestCases
