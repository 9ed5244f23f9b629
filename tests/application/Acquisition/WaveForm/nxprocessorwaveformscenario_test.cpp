// The simulated board's default scenario through the aggregation processors and the waveform
// processors: the containers carry the scenario's values.
#include "Acquisition/FrameSom/nxprocessorfrom1012c.h"
#include "Acquisition/FrameSom/nxprocessorfrom150180c.h"
#include "Acquisition/FrameSom/nxprocessorfromhalfcycle.h"
#include "Acquisition/WaveForm/nxprocessorwaveformfresnel.h"
#include "Acquisition/WaveForm/nxprocessorwaveformminmax.h"
#include "Acquisition/WaveForm/nxprocessorwaveformresume.h"
#include "Acquisition/WaveForm/nxprocessorwaveformrms.h"
#include "Container/Waveform/nxcontwavefresnel.h"
#include "Container/Waveform/nxcontwaveminmax.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "Container/Waveform/nxcontwavesummary.h"
#include "FrameRaw/nxframeraw.h"
#include "nxdisplaytestsupport.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace NxProcessorWaveFormScenarioTestCases {

using namespace NxAcquisition;
using namespace NxDisplayTest;
using namespace NxContainer;

// The step between two instants, in nanoseconds: ten cycles of 20 ms at 50 Hz.
constexpr int64_t tc_c_waveScenarioTick = 200000000LL;
// The product is 720 000 000 s, or 7.2e17 ns, which fits in 64 bits; the LL suffixes keep the
// arithmetic 64-bit throughout.
constexpr int64_t tc_c_waveScenarioBase = 7200LL * 100000 * 1000000000LL; // a 2-hour boundary

// Plays the board by hand. Each step moves the frame producer on by 200 ms, lets it fill a buffer
// for each wanted frame type and pushes that buffer into the processor graph from the test's own
// thread, so the values published can be checked right after a push.
class NxProcessorWaveFormScenarioTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
        // A failed assertion in SetUp keeps the test body from running, so no value is compared
        // against a scenario that was not written.
        ASSERT_TRUE(NxSim::ScenarioFile::write(NxSim::Scenario::defaults(0)));
    }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }

    // The next 200 ms instant of the board.
    void advance() { NxSim::FrameProducer::instance().advanceTo(m_instant += tc_c_waveScenarioTick); }

    // The frame of an application type as the board writes it now, pushed into the graph.
    bool push(NxFrameRaw::NxFrameType type)
    {
        // The frame is built on these bytes without owning them, so the buffer is kept in the
        // fixture instead of on the stack: a processor may still hold the frame after push
        // returns. Growth of the outer vector moves the inner ones, which leaves their bytes where
        // they are. The board counts types from 1, the application from 0, hence the + 1.
        m_buffers.emplace_back(NxSim::Soc::frameSize(int(type) + 1));
        std::vector<unsigned char>& bytes = m_buffers.back();
        NxSim::FrameProducer::instance().fill(int(type) + 1, bytes.data(), unsigned(bytes.size()));
        NxFrame frame(type, bytes.data(), &NxFrame::nofree);
        return root.push(frame);
    }
    // Sends one instant's frames in a fixed order: the four sample frames if asked for, then 1B,
    // 1A and 2. FRAME_3 is not among them and has to be pushed separately.
    void pushInstant(bool samples)
    {
        if (samples) {
            for (auto t : {NxFrameRaw::FRAME_0A, NxFrameRaw::FRAME_0B, NxFrameRaw::FRAME_0C, NxFrameRaw::FRAME_0D})
                EXPECT_TRUE(push(t));
        }
        EXPECT_TRUE(push(NxFrameRaw::FRAME_1B));
        EXPECT_TRUE(push(NxFrameRaw::FRAME_1A));
        EXPECT_TRUE(push(NxFrameRaw::FRAME_2));
    }

    HoldingRoot root;
    std::vector<std::vector<unsigned char>> m_buffers;
    // Raised before use in advance(), so the first instant filled is the base plus 200 ms.
    int64_t m_instant = tc_c_waveScenarioBase;
};

TEST_F(NxProcessorWaveFormScenarioTest, DefaultScenarioReachesTheWaveformContainers)
{
    // 230 V, 5 A at PF 0.9 with 3 % 3rd and 2 % 5th harmonic.
    const double vrms = 230 * std::sqrt(1 + 0.0013), arms = 5 * std::sqrt(1 + 0.0013);
    // About 25.84 degrees.
    const double phi = std::acos(0.9) * 180 / M_PI;

    FakeLiveDisplayWrite rmsLive, minMaxLive, fresnelLive, summaryLive;
    NxProcessorFromHalfCycle half(&root);
    NxProcessorFrom1012C cycles(&root);
    NxProcessorFrom150180C longCycles(&root);
    NxProcessorWaveFormRms rms(&root, &rmsLive);
    NxProcessorWaveFormMinMax minMax(&root, &minMaxLive);
    NxProcessorWaveFormFresnel fresnel(&root, &fresnelLive);
    NxProcessorWaveFormResume summary(&root, &summaryLive);
    // The min/max processor is fed by the three aggregation processors, not by the root. The other
    // three waveform processors take their frames straight from the root.
    root.link(NxFrameRaw::FRAME_1B, half);
    root.link(NxFrameRaw::FRAME_1A, cycles);
    root.link(NxFrameRaw::FRAME_3, longCycles);
    half.link(NxFrameRaw::FRAME_1B, minMax);
    cycles.link(NxFrameRaw::FRAME_1A, minMax);
    longCycles.link(NxFrameRaw::FRAME_3, minMax);
    for (auto t : {NxFrameRaw::FRAME_0A, NxFrameRaw::FRAME_0B, NxFrameRaw::FRAME_0C, NxFrameRaw::FRAME_0D,
                   NxFrameRaw::FRAME_1A, NxFrameRaw::FRAME_3})
        root.link(t, rms);
    for (auto t : {NxFrameRaw::FRAME_1A, NxFrameRaw::FRAME_3})
        root.link(t, fresnel);
    for (auto t : {NxFrameRaw::FRAME_1A, NxFrameRaw::FRAME_2, NxFrameRaw::FRAME_3, NxFrameRaw::FRAME_4})
        root.link(t, summary);
    for (NxProcessorDisplay* p : std::initializer_list<NxProcessorDisplay*>{&rms, &minMax, &fresnel, &summary}) {
        p->setRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS);
        p->startDisplay();
    }

    // Two instants are needed for one RMS waveform, since it joins samples of two successive
    // windows. The vector and summary processors publish at each instant, so they are expected to
    // have two containers by then.
    for (int i = 0; i < 2; ++i) {
        advance();
        pushInstant(true);
    }
    ASSERT_EQ(rmsLive.published.size(), 1u);
    // The pointer is borrowed: the container stays owned by the published list.
    auto* wave = static_cast<NxContWaveRmsThdCf*>(rmsLive.published.back().get());
    EXPECT_NEAR(wave->rms(V1), vrms, 1e-3);
    EXPECT_NEAR(wave->rms(A3), arms, 1e-4);
    // In percent of the fundamental: the root of 3² + 2², about 3.606.
    EXPECT_NEAR(wave->thdf(V2), std::sqrt(13.0), 1e-4);
    // Stamped with the time of the last sample of the window's first cycle (20 ms at 50 Hz, less
    // one of its 512 sample steps).
    EXPECT_EQ(wave->getTimestamp().toNanoSeconds(), m_instant - tc_c_waveScenarioTick + 20000000LL - 39062LL);
    // 10 cycles of the window before and 3 of the last: the first cycle of each starts the
    // same way, the scenario being periodic.
    NxSamples_t const* v1 = wave->samples(V1);
    // Rules out a buffer full of zeros, which would pass the comparison below.
    EXPECT_NE(v1->samples.raw[100], 0);
    EXPECT_EQ(v1->samples.raw[100], v1->samples.raw[10 * 512 + 100]);
    // Entry 10 opens the eleventh cycle, and ten cycles of 20 ms make one 200 ms step.
    EXPECT_EQ(v1->utc[10].toNanoSeconds() - v1->utc[0].toNanoSeconds(), tc_c_waveScenarioTick);

    ASSERT_FALSE(minMaxLive.published.empty());
    auto const* mm = minMaxLive.last<NxContWaveMinMax>();
    EXPECT_NEAR(mm->rms(V3), vrms, 1e-3);
    EXPECT_NEAR(mm->rmsMax(V1), vrms, 1e-2);
    EXPECT_NEAR(mm->rmsMin(A2), arms, 1e-3);
    // The harmonics shift the crest away from that of a pure sine, so the peak is only bounded: at
    // least 90 % of 325.5 V, about 292.9 V.
    EXPECT_GT(mm->peakPlus(V1), vrms * std::sqrt(2.0) * 0.9);
    EXPECT_LT(mm->peakMinus(V1), -vrms * std::sqrt(2.0) * 0.9);

    ASSERT_EQ(fresnelLive.published.size(), 2u);
    auto const* ph = fresnelLive.last<NxContWaveFresnel>();
    // The fundamental alone is 230 V; the RMS value above is higher because it includes the
    // harmonics.
    EXPECT_NEAR(ph->fundamental(V1), 230, 1e-3);
    EXPECT_NEAR(ph->dephasingVA(1), phi, 1e-3);

    ASSERT_EQ(summaryLive.published.size(), 2u);
    auto const* sum = summaryLive.last<NxContWaveSummary>();
    EXPECT_NEAR(sum->rms(A1), arms, 1e-4);
    EXPECT_EQ(sum->getTimestamp().toNanoSeconds(), m_instant);

    // Mode 2: the 150/180-cycle values with the next aligned sample set.
    rms.setRealTimeDisp(NxConf::REAL_TIME_DISP_150_180C_3S);
    // With the two instants above this makes 15 steps of 200 ms, a full 3 s, before FRAME_3 is
    // read from the board.
    for (int i = 0; i < 13; ++i) {
        advance();
        pushInstant(false);
    }
    EXPECT_TRUE(push(NxFrameRaw::FRAME_3));
    // Counted after FRAME_3 went in, so the one extra container must come from the sample set that
    // follows it.
    const size_t before = rmsLive.published.size();
    advance();
    pushInstant(true);
    ASSERT_EQ(rmsLive.published.size(), before + 1);
    wave = static_cast<NxContWaveRmsThdCf*>(rmsLive.published.back().get());
    EXPECT_NEAR(wave->rms(V2), vrms, 1e-3);
    // Crest factor is peak over RMS, 1.414 for a pure sine; the wide tolerance leaves room for the
    // harmonics.
    EXPECT_NEAR(wave->cf(A1), std::sqrt(2.0), 0.1);
}

} // namespace NxProcessorWaveFormScenarioTestCases
