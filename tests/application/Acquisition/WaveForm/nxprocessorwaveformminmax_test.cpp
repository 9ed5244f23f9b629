/*
 * Checks the processor that builds min/max containers from two aggregates: the half-cycle one and
 * the one that belongs to the display mode. Whichever arrives first is held until its partner
 * comes; the pair is then published once with the later of the two end times, and both buffers are
 * released. An aggregate of the other mode is accepted and held without disturbing the pair.
 * MinMaxFrames supplies the data, a holding root counts what the processor keeps, and live records
 * what it publishes.
 */
#include "Acquisition/FrameSom/nxframeenergy.h"
#include "Acquisition/FrameSom/nxframevaluesfromcycles.h"
#include "Acquisition/FrameSom/nxframevaluesfromhalfcycles.h"
#include "Acquisition/WaveForm/nxprocessorwaveformminmax.h"
#include "Container/Waveform/nxcontwaveminmax.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"
#include "FrameRaw/nxframeraw3.h"
#include "nxdisplaytestsupport.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <memory>

namespace NxProcessorWaveFormMinMaxTestCases {

using namespace NxAcquisition;
using namespace NxDisplayTest;
using namespace NxContainer;

// The three aggregates with their raw frames; every block distinct.
struct MinMaxFrames {
    // The value series start at different hundreds, so a published number names its origin: 604 is
    // entry 4 (U1) of the largest half-cycle RMS.
    MinMaxFrames()
    {
        putFlags(f1a.get(), 0x10010u);
        putSeries(f1a.get(), 80, 11, 100);
        // Raw frames and computed values carry different flag words to show which one is used.
        // Mode 1 publishes 0x10 from Frame1a rather than 0x30 from here; mode 2 publishes 0x20
        // from the 150/180-cycle values rather than Frame3's 0x50.
        putFlags(v1012.get(), 0x10030u);
        putFlags(f3.get(), 0x10050u);
        putSeries(f3.get(), 88, 11, 200);
        putFlags(v150180.get(), 0x10020u);
        putSeries(v150180.get(), 80, 11, 300);  // smallest negative peak of the period
        putSeries(v150180.get(), 124, 11, 400); // largest positive peak of the period
        putSeries(half.get(), 80, 11, 500);     // smallest half-cycle RMS
        putSeries(half.get(), 124, 11, 600);    // largest half-cycle RMS
        putSeries(half.get(), 168, 11, 700);    // smallest negative peak
        putSeries(half.get(), 212, 11, 800);    // largest positive peak
    }
    // The wrappers point to buffers owned by this struct, so it has to outlive both them and a
    // processor that still holds them.
    NxFrameSom cycles1012() { return somOf(v1012.get(), f1a.get()); }
    NxFrameSom cycles150180() { return somOf(v150180.get(), f3.get()); }
    NxFrameSom halfCycles() { return somOf(half.get(), f1b.get()); }

    std::unique_ptr<NxFrameRaw::NxFrameRaw1a> f1a = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw1b> f1b = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw3> f3 = std::make_unique<NxFrameRaw::NxFrameRaw3>();
    std::unique_ptr<NxFrameValuesFrom1012Cycles> v1012 = std::make_unique<NxFrameValuesFrom1012Cycles>();
    std::unique_ptr<NxFrameValuesFrom150180Cycles> v150180 = std::make_unique<NxFrameValuesFrom150180Cycles>();
    std::unique_ptr<NxFrameValuesFromHalfCycles> half = std::make_unique<NxFrameValuesFromHalfCycles>();
};

class NxProcessorWaveFormMinMaxTest : public DisplayProcessorTest {};

TEST_F(NxProcessorWaveFormMinMaxTest, HalfCyclesPairWithTheModesAggregate)
{
    // A stamp of 70 s + 1e9 ns is the same time as 71 s: the fields show which side won a tie.
    const Nx::NxTimeSpec early(70, 4), late(70, 8), tieA(70, 1000000000u), tieB(71, 0);
    const auto mode1 = NxConf::REAL_TIME_DISP_10_12C_200MS;
    const auto mode2 = NxConf::REAL_TIME_DISP_150_180C_3S;
    // In the mode 1 tie Frame1b carries 71 s + 0 ns and Frame1a 70 s + 1000000000 ns, and the
    // published fields must be those of Frame1a. In the mode 2 tie the stamps are swapped, and
    // those of Frame1b must win.
    struct Case {
        const char* what;
        NxConf::RealTimeDisp mode;
        bool halfFirst;
        Nx::NxTimeSpec halfTime;   // Frame1b
        Nx::NxTimeSpec cyclesTime; // Frame1a or Frame3
        Nx::NxTimeSpec expected;
        // Peaks come from the half cycles in mode 1 (800 and 700) but from the 150/180-cycle
        // values in mode 2 (400 and 300). The RMS extremes come from the half cycles in both modes
        // and so need no column.
        float rms, peakPlus, peakMinus;
        uint16_t flagBase;
    } const cases[] = {
        {"mode 1, half first, Frame1a later", mode1, true, early, late, late, 100, 800, 700, 0x10},
        {"mode 1, Frame1a first, Frame1b later", mode1, false, late, early, late, 100, 800, 700, 0x10},
        {"mode 1, a tie goes to Frame1a", mode1, true, tieB, tieA, tieA, 100, 800, 700, 0x10},
        {"mode 2, half first, Frame3 later", mode2, true, early, late, late, 200, 400, 300, 0x20},
        {"mode 2, Frame3 first, Frame1b later", mode2, false, late, early, late, 200, 400, 300, 0x20},
        {"mode 2, a tie goes to Frame1b", mode2, false, tieA, tieB, tieA, 200, 400, 300, 0x20},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        MinMaxFrames f;
        HoldingRoot owner;
        live.published.clear();
        NxProcessorWaveFormMinMax p(&owner, &live);
        p.setRealTimeDisp(k.mode);
        p.setFlaggingStatus(true);
        p.startDisplay();
        const bool firstMode = k.mode == NxConf::REAL_TIME_DISP_10_12C_200MS;
        f.f1b->UtcEnd = k.halfTime;
        f.f1a->UtcEnd = f.f3->UtcEnd = k.cyclesTime;
        NxFrameSom half = f.halfCycles();
        NxFrameSom cycles = firstMode ? f.cycles1012() : f.cycles150180();
        NxFrameSom other = firstMode ? f.cycles150180() : f.cycles1012();
        // The other mode's aggregate is accepted and held.
        EXPECT_TRUE(p.process(other));
        EXPECT_TRUE(p.process(k.halfFirst ? half : cycles));
        // One partner is not enough, even though the other mode's aggregate is already held.
        EXPECT_TRUE(live.published.empty());
        EXPECT_TRUE(p.process(k.halfFirst ? cycles : half));
        ASSERT_EQ(live.published.size(), 1u);
        auto const* c = live.last<NxContWaveMinMax>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getTimestamp().seconds, k.expected.seconds);
        EXPECT_EQ(c->getTimestamp().nanoseconds, k.expected.nanoseconds);
        EXPECT_EQ(c->rms(A1), k.rms);
        EXPECT_EQ(c->rms(V1), k.rms + 7);
        EXPECT_EQ(c->rmsMax(U1), 604);
        EXPECT_EQ(c->rmsMin(VN), 510);
        EXPECT_EQ(c->peakPlus(AN), k.peakPlus + 3);
        EXPECT_EQ(c->peakMinus(V3), k.peakMinus + 9);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(c->flag(ChannelIndex(i)), k.flagBase + i);
        EXPECT_EQ(owner.holdsOf(f.f1b.get()), 0);
        EXPECT_EQ(owner.holdsOf(cycles.data()), 0);
        // Publishing the pair must leave the other mode's aggregate alone; it is the one buffer
        // still counted.
        EXPECT_EQ(owner.holdsOf(other.data()), 1);
        EXPECT_EQ(owner.heldBuffers(), 1);
    }
}

TEST_F(NxProcessorWaveFormMinMaxTest, StoppedItHoldsOneOfEachKindAndStartedPairsWithTheHeld)
{
    MinMaxFrames f, g;
    NxProcessorWaveFormMinMax p(&root, &live);
    p.setRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS);
    p.setFlaggingStatus(false);
    NxFrameSom a = f.cycles1012(), b = g.cycles1012(), half = f.halfCycles();
    // Aggregates of one kind replace each other. b comes last, so g's Frame1a stays and f's is
    // released: six submissions leave one hold, and the half cycles below bring the total to two.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(p.process(a));
        EXPECT_TRUE(p.process(b));
    }
    EXPECT_TRUE(p.process(half));
    EXPECT_EQ(root.holdsOf(f.f1a.get()), 0);
    EXPECT_EQ(root.holdsOf(g.f1a.get()), 1);
    EXPECT_EQ(root.heldBuffers(), 2);
    EXPECT_TRUE(live.published.empty());

    // Starting does not publish the pair already held. The next Frame1a aggregate takes the place
    // of b and meets the waiting half cycles, which gives one container and leaves nothing held.
    p.startDisplay();
    EXPECT_TRUE(p.process(a));
    ASSERT_EQ(live.published.size(), 1u);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(live.published[0]->flag(ChannelIndex(i)), 0);
    EXPECT_EQ(root.heldBuffers(), 0);
}

TEST_F(NxProcessorWaveFormMinMaxTest, OtherValuesAreIgnoredAndOtherTypesRefused)
{
    NxTest::LogLines log("NxProcessorWaveFormMinMAx");
    NxProcessorWaveFormMinMax p(&root, &live);
    p.startDisplay();
    NxFrameRaw::NxFrameRaw1a f1a;
    NxFrameEnergy energy;
    // Energy values around a Frame1a: the kind of the values decides, not the raw frame inside.
    // The aggregate is accepted but neither held nor published.
    NxFrameSom foreign(FRAME_SOM_ENERGY, &energy, frameOf(&f1a), &NxFrameSom::nofreeSom);
    EXPECT_TRUE(p.process(foreign));
    // Unlike the foreign values above, a frame without a type is an error for the caller: process
    // returns false and one line is logged.
    NxFrame none(NxFrameRaw::FRAME_NONE, &f1a, &NxFrame::nofree);
    EXPECT_FALSE(p.process(none));
    EXPECT_EQ(root.heldBuffers(), 0);
    EXPECT_TRUE(live.published.empty());
    EXPECT_EQ(log.count("invalid frame type got unknow Frame expected Frame0x"), 1);
}

} // namespace NxProcessorWaveFormMinMaxTestCases
