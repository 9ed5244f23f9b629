// The simulated board's default installation, through the aggregation and energy processors,
// reaches the harmonic, power and energy containers with its own values.
#include "Acquisition/EnergyPower/nxprocessorenergydisp.h"
#include "Acquisition/EnergyPower/nxprocessorpower.h"
#include "Acquisition/FrameSom/nxprocessorenergy.h"
#include "Acquisition/FrameSom/nxprocessorfrom1012c.h"
#include "Acquisition/Harmonic/nxprocessorharmonic.h"
#include "Container/Energy/nxcontenergy.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "Container/Power/nxcontpower.h"
#include "FrameRaw/nxframeraw.h"
#include "nxdisplaytestsupport.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace NxProcessorPowerScenarioTestCases {

using namespace NxAcquisition;
using namespace NxDisplayTest;
using NxContainer::ChannelIndex;

// One 200 ms window in nanoseconds. SetUp advances by fifteen of them, 15 x 0.2 s = 3 s.
constexpr int64_t tc_c_scenarioTick = 200000000LL;
// The LL on the first factor makes the whole product 64-bit: 720,000,000 s become 7.2e17 ns, which
// still fits int64_t.
constexpr int64_t tc_c_scenarioBase = 7200LL * 100000 * 1000000000LL; // a 2-hour boundary

// The board writes SoC type (application type + 1) into a record of the application.
template <typename Record> std::unique_ptr<Record> scenarioRecord()
{
    // The bytes go through a plain buffer sized by the simulated SoC and are then copied over the
    // record. The copy takes sizeof(Record) bytes, so the record layout and the SoC frame size
    // have to agree.
    auto record = std::make_unique<Record>();
    std::vector<unsigned char> bytes(NxSim::Soc::frameSize(Record::FRAME_TYPE + 1));
    EXPECT_EQ(bytes.size(), sizeof(Record));
    NxSim::FrameProducer::instance().fill(Record::FRAME_TYPE + 1, bytes.data(), unsigned(bytes.size()));
    std::memcpy(static_cast<void*>(record.get()), bytes.data(), sizeof(Record));
    return record;
}

class NxProcessorPowerScenarioTest : public DisplayProcessorTest {
protected:
    void SetUp() override
    {
        DisplayProcessorTest::SetUp();
        // The producer is one shared instance, so it is reset before this test configures the
        // board and moves its clock.
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz: 10 cycles a window
        // The installation is written before the clock moves, so the whole 3 s are produced from
        // it. A fatal failure here also keeps the test body from running.
        ASSERT_TRUE(NxSim::ScenarioFile::write(NxSim::Scenario::defaults(0)));
        // 3 s of the board, so that the 150/180-cycle and 3 s frames are complete.
        for (int i = 0; i < 15; ++i)
            NxSim::FrameProducer::instance().advanceTo(instant += tc_c_scenarioTick);
    }

    NxTest::InstrumentRoot instrument;
    // SetUp moves this on to base + 3 s, and the power test compares the container's timestamp
    // with that value.
    int64_t instant = tc_c_scenarioBase;
    // 230 V, 5 A at PF 0.9 with 3 % 3rd and 2 % 5th harmonic (the default of brand 0).
    const double vrms = 230 * std::sqrt(1 + 0.0013), arms = 5 * std::sqrt(1 + 0.0013);
    // Phase angle of the fundamental alone, about 25.84 degrees. The harmonics shift the power
    // factor but not this angle.
    const double phi = std::acos(0.9);
    // Each harmonic adds the product of its voltage and current ratios: 0.03 x 0.03 = 0.0009 at
    // three times the angle and 0.02 x 0.02 = 0.0004 at five times. The sum is about 1034.93 W per
    // phase. The same two squares make up the 0.0013 in the rms values.
    const double p = 230 * 5 * (0.9 + 0.0009 * std::cos(3 * phi) + 0.0004 * std::cos(5 * phi));
};

TEST_F(NxProcessorPowerScenarioTest, PowerContainerHoldsTheInstallationInBothModes)
{
    // One processor serves both modes in turn, so the second pass also covers a change of mode
    // while the display is running.
    NxProcessorPower power(&root, &live);
    power.startDisplay();
    auto f1a = scenarioRecord<NxFrameRaw::NxFrameRaw1a>();
    auto f2 = scenarioRecord<NxFrameRaw::NxFrameRaw2>();
    auto f3 = scenarioRecord<NxFrameRaw::NxFrameRaw3>();
    auto f4 = scenarioRecord<NxFrameRaw::NxFrameRaw4>();
    struct Pair {
        NxConf::RealTimeDisp mode;
        NxFrame values, powers;
    } pairs[] = {{NxConf::REAL_TIME_DISP_10_12C_200MS, frameOf(f1a.get()), frameOf(f2.get())},
                 {NxConf::REAL_TIME_DISP_150_180C_3S, frameOf(f3.get()), frameOf(f4.get())}};
    for (Pair& pair : pairs) {
        SCOPED_TRACE(int(pair.mode));
        power.setRealTimeDisp(pair.mode);
        // The frame of values goes in before the frame of powers, and the container is looked up
        // only after both.
        ASSERT_TRUE(power.process(pair.values));
        ASSERT_TRUE(power.process(pair.powers));
        NxContainer::NxContPower const* c = live.last<NxContainer::NxContPower>();
        ASSERT_NE(c, nullptr);
        // Index 3 holds the sum of the three phases, about 3104.8 W.
        EXPECT_NEAR(c->p(ChannelIndex(3)), 3 * p, 3 * p * 1e-5);
        for (int l = 0; l < 3; ++l) {
            EXPECT_NEAR(c->p(ChannelIndex(l)), p, p * 1e-5) << l;
            EXPECT_NEAR(c->s(ChannelIndex(l)), vrms * arms, vrms * arms * 1e-5) << l;
            // 1034.93 / 1151.50 is about 0.8988. The tolerance is tight enough to tell this from
            // the 0.9 of the fundamental.
            EXPECT_NEAR(c->pf(ChannelIndex(l)), p / (vrms * arms), 1e-5) << l;
            EXPECT_NEAR(c->angle(ChannelIndex(l)), phi * 180 / M_PI, 1e-3) << l;
        }
        // The 200 ms frame and the 3 s frame both end at the last instant produced, so one
        // expected stamp fits both modes.
        EXPECT_EQ(c->getTimestamp().toNanoSeconds(), instant);
    }
    // Zero means that the buffers taken while processing were all given back.
    EXPECT_EQ(root.heldBuffers(), 0);
}

TEST_F(NxProcessorPowerScenarioTest, HarmonicContainerHoldsTheAggregatedLevels)
{
    NxProcessorFrom1012C aggregation(&root);
    NxProcessorHarmonic harmonic(&root, &live);
    // The harmonic processor gets no frame directly: the test feeds the aggregation, which
    // forwards FRAME_1A over this link.
    aggregation.link(NxFrameRaw::FRAME_1A, harmonic);
    harmonic.setRealTimeDisp(NxConf::REAL_TIME_DISP_10_12C_200MS);
    harmonic.startDisplay();
    auto f1a = scenarioRecord<NxFrameRaw::NxFrameRaw1a>();
    NxFrame frame = frameOf(f1a.get());
    ASSERT_TRUE(aggregation.process(frame));
    // back() is undefined on an empty vector, hence the check first. The cast gives null for a
    // container of another type, so the assertion below covers both cases.
    NxContainer::NxContHarmonic* c =
        live.published.empty() ? nullptr : dynamic_cast<NxContainer::NxContHarmonic*>(live.published.back().get());
    ASSERT_NE(c, nullptr);
    // Levels are absolute and indexed by harmonic order: 3 % of 230 V is 6.9 V, and 2 % of 5 A is
    // 0.1 A.
    EXPECT_NEAR(c->harmonics(NxContainer::V1)->values[3], 230 * 0.03, 1e-4);
    EXPECT_NEAR(c->harmonics(NxContainer::A2)->values[5], 5 * 0.02, 1e-5);
    // Distortion is in percent of the fundamental: sqrt(3² + 2²) = sqrt(13), about 3.606.
    EXPECT_NEAR(c->thdf(NxContainer::V3), std::sqrt(13.0), 1e-4);
    EXPECT_NEAR(c->harmonics(NxContainer::V1)->ratioFun[3], 3.0, 1e-4);
    EXPECT_EQ(root.heldBuffers(), 0);
}

TEST_F(NxProcessorPowerScenarioTest, EnergyContainerCountsThePowerOfTheInstallation)
{
    NxProcessorEnergy meter(&root);
    NxProcessorEnergyDisp display(&root, &live);
    meter.link(NxFrameRaw::FRAME_2, display);
    NxCtx::NxCountingRequest start;
    start.value = NxCtx::NxCountingRequest::START;
    // Meter and display each take the start request, and both have it before the first frame
    // arrives.
    meter.setRequest(start);
    display.setRequest(start);
    display.startDisplay();
    auto f2 = scenarioRecord<NxFrameRaw::NxFrameRaw2>();
    NxFrame frame = frameOf(f2.get());
    // The same frame is counted six times, each pass adding another 200 ms of the same power.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(meter.process(frame));
    // Published with the first frame and the sixth.
    ASSERT_EQ(live.published.size(), 2u);
    NxContainer::NxContEnergy const* c = live.last<NxContainer::NxContEnergy>();
    ASSERT_NE(c, nullptr);
    // Six windows of 0.2 s at three phases of 1034.93 W are 3725.8 J; divided by 3600 that gives
    // about 1.035 Wh.
    const double wh = 6 * 3 * p * 0.2 / 3600;
    EXPECT_NEAR(c->energyMeter(NxContainer::PhConsumed, ChannelIndex(3)), wh, wh * 1e-4);
    // The power is positive on each phase, so the generated counter is compared exactly with zero.
    EXPECT_EQ(c->energyMeter(NxContainer::PhGenerated, ChannelIndex(3)), 0.0f);
    EXPECT_EQ(root.heldBuffers(), 0);
}

} // namespace NxProcessorPowerScenarioTestCases
