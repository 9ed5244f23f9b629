/*
 * Checks that the Fresnel processor turns a single raw frame into one published container, without
 * waiting for a partner frame. The display mode decides which frame counts: Frame1a in the
 * 10/12-cycle mode, Frame3 in the 150/180-cycle mode. Distinct values written at fixed byte
 * offsets by putPhasors are read back through the container, so a wrong offset or channel order
 * shows up as a wrong number. The live object records what is added and published, and a holding
 * root counts the frame buffers still kept.
 */
#include "Acquisition/WaveForm/nxprocessorwaveformfresnel.h"
#include "Container/Waveform/nxcontwavefresnel.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"
#include "FrameRaw/nxframeraw3.h"
#include "nxdisplaytestsupport.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <memory>

namespace NxProcessorWaveFormFresnelTestCases {

using namespace NxAcquisition;
using namespace NxDisplayTest;
using namespace NxContainer;

// Phasor values at the Frame1a offsets plus `shift` (32 for Frame3).
void putPhasors(void* raw, unsigned shift, float base)
{
    // The eleven channel records lie 512 bytes apart. With shift 0 the fundamental of channel 3
    // (AN) is at 528 + 1536 + 4 = 2068 and holds base + 3.
    for (unsigned k = 0; k < 11; ++k) {
        putFloat(raw, 528 + shift + 512 * k, 9999);           // order 0, not shown
        putFloat(raw, 528 + shift + 512 * k + 4, base + float(k)); // the fundamental
    }
    // These nine angles have no slot for the neutrals, so U1 is entry 3 here but entry 4 among the
    // fundamentals; hence base + 23 for dephasing(U1).
    putSeries(raw, 356 + shift, 9, base + 20);
    putSeries(raw, 392 + shift, 3, base + 40);
    putSeries(raw, 304 + shift, 2, base + 50);
    putSeries(raw, 316 + shift, 2, base + 60);
}

class NxProcessorWaveFormFresnelTest : public DisplayProcessorTest {};

TEST_F(NxProcessorWaveFormFresnelTest, EachFrameOfTheModePublishesItsPhasors)
{
    struct Case {
        const char* what;
        NxConf::RealTimeDisp mode;
        float base;
        uint16_t flagBase;
    } const cases[] = {
        {"mode 1 from Frame1a", NxConf::REAL_TIME_DISP_10_12C_200MS, 100, 0x10},
        {"mode 2 from Frame3", NxConf::REAL_TIME_DISP_150_180C_3S, 500, 0x20},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        live.published.clear();
        auto f1a = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
        auto f3 = std::make_unique<NxFrameRaw::NxFrameRaw3>();
        putPhasors(f1a.get(), 0, 100);
        putPhasors(f3.get(), 32, 500);
        // The published flag words are 16 bits wide: channel i is expected as 0x10 + i, so the 7
        // in the upper half must not show.
        putFlags(f1a.get(), 0x70010u);
        putFlags(f3.get(), 0x70020u);
        // The two end times differ by one nanosecond, which is enough for the container's
        // timestamp to tell which frame it came from.
        f1a->UtcEnd = Nx::NxTimeSpec(60, 1);
        f3->UtcEnd = Nx::NxTimeSpec(60, 2);
        // Declared before the processor, so the root outlives it; a new one for each case keeps
        // the hold counts apart.
        HoldingRoot owner;
        NxProcessorWaveFormFresnel p(&owner, &live);
        p.setRealTimeDisp(k.mode);
        p.setFlaggingStatus(true);
        p.startDisplay();
        NxFrame a = frameOf(f1a.get()), b = frameOf(f3.get());
        const bool mode1 = k.mode == NxConf::REAL_TIME_DISP_10_12C_200MS;
        // The other mode's frame is accepted and released without publication.
        EXPECT_TRUE(p.process(mode1 ? b : a));
        EXPECT_TRUE(live.published.empty());
        EXPECT_TRUE(p.process(mode1 ? a : b));
        ASSERT_EQ(live.published.size(), 1u);
        auto const* c = live.last<NxContWaveFresnel>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getTimestamp(), Nx::NxTimeSpec(60, mode1 ? 1 : 2));
        EXPECT_EQ(c->fundamental(A1), k.base);
        EXPECT_EQ(c->fundamental(AN), k.base + 3);
        EXPECT_EQ(c->fundamental(U2), k.base + 5);
        EXPECT_EQ(c->fundamental(V1), k.base + 7);
        EXPECT_EQ(c->fundamental(VN), k.base + 10);
        EXPECT_EQ(c->dephasing(A2), k.base + 21);
        EXPECT_EQ(c->dephasing(U1), k.base + 23);
        EXPECT_EQ(c->dephasing(V3), k.base + 28);
        EXPECT_EQ(c->dephasingVA(0), k.base + 40);
        EXPECT_EQ(c->dephasingVA(2), k.base + 42);
        // The sequence ratios are indexed from 1 and dephasingVA from 0: index 1 here reads the
        // first of the two floats.
        EXPECT_EQ(c->negativeSeqUnbRatio(1), k.base + 50);
        EXPECT_EQ(c->negativeSeqUnbRatio(2), k.base + 51);
        EXPECT_EQ(c->zeroSeqUnbRatio(1), k.base + 60);
        EXPECT_EQ(c->zeroSeqUnbRatio(2), k.base + 61);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(c->flag(ChannelIndex(i)), k.flagBase + i);
        EXPECT_EQ(owner.heldBuffers(), 0);
        // The next frame of the mode publishes again.
        EXPECT_TRUE(p.process(mode1 ? a : b));
        EXPECT_EQ(live.published.size(), 2u);
    }
}

TEST_F(NxProcessorWaveFormFresnelTest, StoppedOrUnflaggedAndRefusals)
{
    NxTest::LogLines log("NxProcessorWaveFormFresnel");
    auto f1a = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
    putFlags(f1a.get(), 0x70010u);
    NxProcessorWaveFormFresnel p(&root, &live);
    p.setRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS);
    NxFrame a = frameOf(f1a.get());
    // Before startDisplay the frame is accepted, yet no container is even added to the display.
    EXPECT_TRUE(p.process(a));
    EXPECT_TRUE(live.added.empty());
    p.setFlaggingStatus(false);
    p.startDisplay();
    EXPECT_TRUE(p.process(a));
    ASSERT_NE(live.last<NxContWaveFresnel>(), nullptr);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(live.last<NxContWaveFresnel>()->flag(ChannelIndex(i)), 0);

    NxFrameRaw::NxFrameRaw1b f1b;
    NxFrame half = frameOf(&f1b);
    // The same stack buffer under the type FRAME_NONE: the log names the type given to the
    // wrapper, so the two refusals leave different texts.
    NxFrame none(NxFrameRaw::FRAME_NONE, &f1b, &NxFrame::nofree);
    EXPECT_FALSE(p.process(half));
    EXPECT_FALSE(p.process(none));
    EXPECT_EQ(root.heldBuffers(), 0);
    EXPECT_EQ(log.count("invalid frame type got Frame1b expected Frame0x"), 1);
    EXPECT_EQ(log.count("invalid frame type got unknow Frame expected Frame0x"), 1);
}

} // namespace NxProcessorWaveFormFresnelTestCases
