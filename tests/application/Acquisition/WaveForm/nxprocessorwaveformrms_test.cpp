/*
 * Checks the processor that joins sampled waveforms with RMS, THD and crest factor values. Samples
 * arrive in sets of Frame0A to Frame0D; the processor keeps the two newest sets and joins thirteen
 * cycles from them, provided the frames within each set agree in time. In the 10/12-cycle mode the
 * arrival of Frame1a triggers publication, while in the 150/180-cycle mode the values of a held
 * Frame3 go out once the samples are complete. Generation builds the sample sets, valuesFrame1a
 * and valuesFrame3 supply the measurements, and expectValues compares them with the container.
 */
#include "Acquisition/WaveForm/nxprocessorwaveformrms.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "FrameRaw/nxframeraw0x.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw2.h"
#include "FrameRaw/nxframeraw3.h"
#include "nxdisplaytestsupport.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <memory>

namespace NxProcessorWaveFormRmsTestCases {

using namespace NxAcquisition;
using namespace NxDisplayTest;
using NxContainer::NxContWaveRmsThdCf;
using NxFrameRaw::NxFrameRaw0A;
using NxFrameRaw::NxFrameRaw0B;
using NxFrameRaw::NxFrameRaw0C;
using NxFrameRaw::NxFrameRaw0D;

// One generation of Frame0A to Frame0D. Cycle c of every channel starts with the sample
// marker + c, and the frames carry `seconds` as their time stamp.
struct Generation {
    Generation(unsigned seconds, int16_t marker)
    {
        mark(a.get(), seconds, marker);
        mark(b.get(), seconds, marker);
        mark(c.get(), seconds, marker);
        // Frame0D is filled separately because it gets V and A samples here, whereas mark also
        // writes U.
        d->LxUtcSamples[0] = Nx::NxTimeSpec(seconds, 0);
        for (unsigned cycle = 0; cycle < 12; ++cycle) {
            // A cycle takes 512 samples, so cycle 3 starts at sample 1536 and holds marker + 3.
            // One marked sample per cycle is enough to tell which generation and which cycle a
            // published stretch came from.
            d->V.RawSamples[cycle * 512] = int16_t(marker + cycle);
            d->A.RawSamples[cycle * 512] = int16_t(marker + cycle);
        }
    }
    template <typename F> static void mark(F* f, unsigned seconds, int16_t marker)
    {
        f->LxUtcSamples[0] = Nx::NxTimeSpec(seconds, 0);
        for (unsigned cycle = 0; cycle < 12; ++cycle) {
            f->V.RawSamples[cycle * 512] = int16_t(marker + cycle);
            f->A.RawSamples[cycle * 512] = int16_t(marker + cycle);
            f->U.RawSamples[cycle * 512] = int16_t(marker + cycle);
        }
    }
    // The wrappers end with this call, but the processor goes on holding the buffers behind them,
    // so a Generation has to live as long as they may be read. Frame0D goes last and completes the
    // set.
    void pushTo(NxProcessorWaveFormRms& p)
    {
        NxFrame fa = frameOf(a.get()), fb = frameOf(b.get()), fc = frameOf(c.get()), fd = frameOf(d.get());
        EXPECT_TRUE(p.process(fa));
        EXPECT_TRUE(p.process(fb));
        EXPECT_TRUE(p.process(fc));
        EXPECT_TRUE(p.process(fd));
    }
    std::unique_ptr<NxFrameRaw0A> a = std::make_unique<NxFrameRaw0A>();
    std::unique_ptr<NxFrameRaw0B> b = std::make_unique<NxFrameRaw0B>();
    std::unique_ptr<NxFrameRaw0C> c = std::make_unique<NxFrameRaw0C>();
    std::unique_ptr<NxFrameRaw0D> d = std::make_unique<NxFrameRaw0D>();
};

// RMS at 80, THD to the fundamental at 440, THD to the RMS at 484, crest factor at 212 in
// Frame1a; Frame3 the same 8 further on for RMS and crest factor and 32 for the THDs.
std::unique_ptr<NxFrameRaw::NxFrameRaw1a> valuesFrame1a(float base)
{
    auto f = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
    // The comparison covers the low 16 bits: 0x30010 is expected as 0x10 for A1, and the 0x50020
    // of Frame3 as 0x20.
    putFlags(f.get(), 0x30010u);
    putSeries(f.get(), 80, 11, base);
    putSeries(f.get(), 440, 9, base + 20);
    putSeries(f.get(), 484, 11, base + 40);
    putSeries(f.get(), 212, 11, base + 60);
    return f;
}

std::unique_ptr<NxFrameRaw::NxFrameRaw3> valuesFrame3(float base)
{
    auto f = std::make_unique<NxFrameRaw::NxFrameRaw3>();
    putFlags(f.get(), 0x50020u);
    putSeries(f.get(), 88, 11, base);
    putSeries(f.get(), 472, 9, base + 20);
    putSeries(f.get(), 516, 11, base + 40);
    putSeries(f.get(), 220, 11, base + 60);
    return f;
}

void expectValues(NxContWaveRmsThdCf const& c, float base, uint32_t flagBase)
{
    using namespace NxContainer;
    EXPECT_EQ(c.rms(A1), base);
    EXPECT_EQ(c.rms(AN), base + 3);
    EXPECT_EQ(c.rms(U1), base + 4);
    EXPECT_EQ(c.rms(V1), base + 7);
    EXPECT_EQ(c.rms(VN), base + 10);
    EXPECT_EQ(c.thdf(A1), base + 20);
    // The THD to the fundamental has no neutral entries, so U1 is entry 3: base + 20 + 3. The THD
    // to the RMS has all eleven, so VN is entry 10: base + 40 + 10.
    EXPECT_EQ(c.thdf(U1), base + 23);
    EXPECT_EQ(c.thdf(V3), base + 28);
    EXPECT_EQ(c.thdr(A2), base + 41);
    EXPECT_EQ(c.thdr(VN), base + 50);
    EXPECT_EQ(c.cf(A3), base + 62);
    EXPECT_EQ(c.cf(V2), base + 68);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(c.flag(ChannelIndex(i)), uint16_t(flagBase + unsigned(i)));
}

class NxProcessorWaveFormRmsTest : public DisplayProcessorTest {
protected:
    // Returns a processor that is configured and already started, with flagging on. Without an
    // owner the holds are counted by the fixture's root; a test that runs several cases passes its
    // own to keep the counts apart.
    std::unique_ptr<NxProcessorWaveFormRms> make(NxConf::RealTimeDisp mode, NxConf::NominalFreq freq,
                                                 HoldingRoot* owner = nullptr)
    {
        auto p = std::make_unique<NxProcessorWaveFormRms>(owner ? owner : &root, &live);
        p->setRealTimeDisp(mode);
        p->setNominalFreq(freq);
        p->setFlaggingStatus(true);
        p->startDisplay();
        return p;
    }
};

TEST_F(NxProcessorWaveFormRmsTest, PublishesThirteenCyclesOfTwoGenerationsWithTheModesValues)
{
    struct Case {
        const char* what;
        NxConf::RealTimeDisp mode;
        NxConf::NominalFreq freq;
        // Cycles taken from the older generation. A set contributes 10 cycles at 50 Hz and 12 at
        // 60 Hz, so the newer one supplies the remaining 3 or 1 of the thirteen.
        unsigned older;
    } const cases[] = {
        {"mode 1 at 50 Hz", NxConf::REAL_TIME_DISP_10_12C_200MS, NxConf::NOMINAL_FREQ_50HZ, 10},
        {"mode 1 at 60 Hz", NxConf::REAL_TIME_DISP_10_12C_200MS, NxConf::NOMINAL_FREQ_60HZ, 12},
        {"mode 2 at 50 Hz", NxConf::REAL_TIME_DISP_150_180C_3S, NxConf::NOMINAL_FREQ_50HZ, 10},
        {"mode 2 at 60 Hz", NxConf::REAL_TIME_DISP_150_180C_3S, NxConf::NOMINAL_FREQ_60HZ, 12},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        live.published.clear();
        HoldingRoot owner;
        auto p = make(k.mode, k.freq, &owner);
        const bool mode1 = k.mode == NxConf::REAL_TIME_DISP_10_12C_200MS;
        auto f1a = valuesFrame1a(100);
        auto f3 = valuesFrame3(500);
        NxFrame frame1a = frameOf(f1a.get()), frame3 = frameOf(f3.get());
        // The frame of the other mode is accepted and changes nothing.
        EXPECT_TRUE(p->process(mode1 ? frame3 : frame1a));
        // In mode 2 the completed sample sets trigger the publication, so the Frame3 values have
        // to be held before they arrive.
        if (!mode1) {
            EXPECT_TRUE(p->process(frame3));
        }
        Generation older(40, 1000), newer(41, 2000);
        older.pushTo(*p);
        newer.pushTo(*p);
        // Mode 1 works the other way round: two complete sets publish nothing until a Frame1a
        // arrives.
        if (mode1) {
            EXPECT_TRUE(live.published.empty());
            EXPECT_TRUE(p->process(frame1a));
        }
        ASSERT_EQ(live.published.size(), 1u);
        auto* c = static_cast<NxContWaveRmsThdCf*>(live.published[0].get());
        // The container carries the time of the newer set, 41 s, although its first samples come
        // from the older one.
        EXPECT_EQ(c->getTimestamp(), Nx::NxTimeSpec(41, 0));
        expectValues(*c, mode1 ? 100 : 500, mode1 ? 0x10u : 0x20u);
        for (int ch = 0; ch < 11; ++ch) {
            NxContainer::NxSamples_t const* s = c->samples(NxContainer::ChannelIndex(ch));
            for (unsigned cycle = 0; cycle < 13; ++cycle) {
                // At 50 Hz cycle 9 shows 1009 and cycle 10 shows 2000. At 60 Hz the change comes
                // later, from 1011 in cycle 11 to 2000 in cycle 12.
                const int expected = cycle < k.older ? 1000 + int(cycle) : 2000 + int(cycle - k.older);
                EXPECT_EQ(s->samples.raw[cycle * 512], expected) << "channel " << ch << " cycle " << cycle;
            }
        }
        // Frame1a is used on arrival and not kept, while Frame3 stays held in both modes, even
        // after publication. With two sets of four sample frames that makes nine buffers.
        EXPECT_EQ(owner.holdsOf(f1a.get()), 0);
        EXPECT_EQ(owner.holdsOf(f3.get()), 1);
        EXPECT_EQ(owner.heldBuffers(), 9);
    }
}

TEST_F(NxProcessorWaveFormRmsTest, MisalignedGenerationsSetNoSamplesUntilTwoAlignedFollow)
{
    auto p = make(NxConf::REAL_TIME_DISP_10_12C_200MS, NxConf::NOMINAL_FREQ_50HZ);
    auto f1a = valuesFrame1a(100);
    NxFrame frame1a = frameOf(f1a.get());
    Generation g1(40, 1000), g2(41, 2000), g3(42, 3000), g4(43, 4000);
    // A difference of 5 ns from the other three frames is enough to make the set misaligned.
    g2.d->LxUtcSamples[0] = Nx::NxTimeSpec(41, 5); // Frame0D of its own time
    g1.pushTo(*p);
    g2.pushTo(*p);
    EXPECT_TRUE(p->process(frame1a));
    g3.pushTo(*p); // aligned, but the generation before is not
    EXPECT_TRUE(p->process(frame1a));
    EXPECT_TRUE(live.published.empty());
    // g4 pushes out the misaligned g2. The two sets kept are now g3 and g4, both aligned, and the
    // container gets the time of g4.
    g4.pushTo(*p);
    EXPECT_TRUE(p->process(frame1a));
    ASSERT_EQ(live.published.size(), 1u);
    EXPECT_EQ(live.published[0]->getTimestamp(), Nx::NxTimeSpec(43, 0));
    // A second Frame1a without new samples publishes nothing.
    EXPECT_TRUE(p->process(frame1a));
    EXPECT_EQ(live.published.size(), 1u);
}

TEST_F(NxProcessorWaveFormRmsTest, SampleFramesRotateWhileStoppedAndTwoGenerationsStayHeld)
{
    auto p = std::make_unique<NxProcessorWaveFormRms>(&root, &live);
    // The frequency is left at its default in this test, so the seam expected at sample 10 * 512
    // further down rests on 50 Hz.
    EXPECT_EQ(p->nominalFreq(), NxConf::NOMINAL_FREQ_50HZ);
    p->setRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS);
    auto f1a = valuesFrame1a(100);
    auto f3a = valuesFrame3(500), f3b = valuesFrame3(600);
    NxFrame frame1a = frameOf(f1a.get()), frame3a = frameOf(f3a.get()), frame3b = frameOf(f3b.get());
    Generation g1(40, 1000), g2(41, 2000), g3(42, 3000), g4(43, 4000);
    g1.pushTo(*p);
    g2.pushTo(*p);
    g3.pushTo(*p);
    EXPECT_TRUE(p->process(frame3a));
    EXPECT_TRUE(p->process(frame3b));
    EXPECT_TRUE(p->process(frame1a));
    EXPECT_TRUE(live.added.empty());
    EXPECT_TRUE(live.published.empty());
    // The third set pushed out the first, and f3b replaced f3a. Eight sample frames and one Frame3
    // remain, nine buffers in all, although the display is stopped.
    EXPECT_EQ(root.holdsOf(g1.a.get()), 0);
    EXPECT_EQ(root.holdsOf(g2.d.get()), 1);
    EXPECT_EQ(root.holdsOf(g3.c.get()), 1);
    EXPECT_EQ(root.holdsOf(f3a.get()), 0);
    EXPECT_EQ(root.heldBuffers(), 9);

    // Started, the next aligned set and Frame1a publish.
    p->startDisplay();
    // One new set is enough after the start because g3 was kept while stopped: the container
    // begins with g3 at 3000 and goes on with g4 at 4000 after ten cycles.
    g4.pushTo(*p);
    EXPECT_TRUE(p->process(frame1a));
    ASSERT_EQ(live.published.size(), 1u);
    auto* c = static_cast<NxContWaveRmsThdCf*>(live.published[0].get());
    EXPECT_EQ(c->samples(NxContainer::V1)->samples.raw[0], 3000);
    EXPECT_EQ(c->samples(NxContainer::V1)->samples.raw[10 * 512], 4000);
    EXPECT_EQ(root.heldBuffers(), 9);
    // p is declared before the frame buffers and would otherwise be destroyed after them;
    // resetting it here ends the processor while the nine buffers it holds still exist.
    p.reset();
}

TEST_F(NxProcessorWaveFormRmsTest, FlaggingOffClearsEveryFlagWord)
{
    auto p = make(NxConf::REAL_TIME_DISP_10_12C_200MS, NxConf::NOMINAL_FREQ_50HZ);
    // The display is already running when flagging is switched off, so the setting has to take
    // effect at the next publication and not just at the start.
    p->setFlaggingStatus(false);
    auto f1a = valuesFrame1a(100);
    NxFrame frame1a = frameOf(f1a.get());
    Generation g1(40, 1000), g2(41, 2000);
    g1.pushTo(*p);
    g2.pushTo(*p);
    EXPECT_TRUE(p->process(frame1a));
    ASSERT_EQ(live.published.size(), 1u);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(live.published[0]->flag(NxContainer::ChannelIndex(i)), 0);
}

TEST_F(NxProcessorWaveFormRmsTest, RefusesOtherFramesAndReleasesThem)
{
    NxTest::LogLines log("NxProcessorWaveFormRms");
    auto p = make(NxConf::REAL_TIME_DISP_10_12C_200MS, NxConf::NOMINAL_FREQ_50HZ);
    NxFrameRaw::NxFrameRaw2 f2;
    NxFrame frame2 = frameOf(&f2);
    // The buffer is that of the Frame2 above, but the type given to the wrapper decides what is
    // logged. Both refusals return false and must leave no hold behind.
    NxFrame none(NxFrameRaw::FRAME_NONE, &f2, &NxFrame::nofree);
    EXPECT_FALSE(p->process(frame2));
    EXPECT_FALSE(p->process(none));
    EXPECT_EQ(root.heldBuffers(), 0);
    EXPECT_EQ(log.count("invalid frame type got Frame2 expected Frame0x"), 1);
    EXPECT_EQ(log.count("invalid frame type got unknow Frame expected Frame0x"), 1);
}

} // namespace NxProcessorWaveFormRmsTestCases
