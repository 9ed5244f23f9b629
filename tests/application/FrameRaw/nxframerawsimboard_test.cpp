// The frames of the simulated board, read through the application's frame records: both
// sides agree on every layout the board fills.
#include "FrameRaw/nxframeraw.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxtestroot.h"
#include "tools/RawSamples/nxrawsamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace NxFrameRawSimBoardTestCases {

using namespace NxFrameRaw;

// 200 ms in nanoseconds, which is ten cycles at 50 Hz.
constexpr int64_t tc_c_simTick = 200000000LL;
constexpr int64_t tc_c_simBase = 7200LL * 100000 * 1000000000LL; // a 2-hour boundary

// The board writes SoC type (application type + 1) into a record of the application.
template <typename Record> std::unique_ptr<Record> simRecord(int appType)
{
    auto record = std::make_unique<Record>();
    std::vector<unsigned char> bytes(NxSim::Soc::frameSize(appType + 1));
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. The sizes have to
    // agree, since the copy below takes sizeof(Record) bytes from the vector.
    EXPECT_EQ(bytes.size(), sizeof(Record));
    NxSim::FrameProducer::instance().fill(appType + 1, bytes.data(), unsigned(bytes.size()));
    std::memcpy(static_cast<void*>(record.get()), bytes.data(), sizeof(Record));
    return record;
}

// Works in 64 bits: tc_c_simBase alone is 720000000 s, or 7.2e17 ns.
long long simNs(const Nx::NxTimeSpec& t)
{
    return (long long)t.seconds * 1000000000LL + t.nanoseconds;
}

class NxFrameRawSimBoardTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        // The producer is one shared instance, so the time advanced by one test would otherwise
        // carry over into the next.
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz: 10 cycles a window
    }
};

TEST_F(NxFrameRawSimBoardTest, RecordsReadTheScenario)
{
    // 230 V, 5 A at PF 0.9 with 3 % 3rd and 2 % 5th harmonic (the default of brand 0).
    const NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
    int64_t instant = tc_c_simBase;
    // Fifteen windows of 200 ms make the 3 s that the FRAME_3 checks below expect. instant ends up
    // at the end of the last window.
    for (int i = 0; i < 15; ++i)
        NxSim::FrameProducer::instance().advanceTo(instant += tc_c_simTick);
    // Harmonics add up in squares: 0.03² + 0.02² = 0.0013, which lifts 230 V to about 230.149 V.
    const double vrms = 230 * std::sqrt(1 + 0.0013), arms = 5 * std::sqrt(1 + 0.0013);
    const double phi = std::acos(0.9);
    // Voltage and current share the same harmonic content, so the 3rd adds 0.03 * 0.03 and the 5th
    // 0.02 * 0.02 of the fundamental product, at 3 and 5 times the angle. That gives about 1034.93
    // W for one phase.
    const double p = 230 * 5 * (0.9 + 0.0009 * std::cos(3 * phi) + 0.0004 * std::cos(5 * phi));

    const auto f1a = simRecord<NxFrameRaw1a>(FRAME_1A);
    EXPECT_NEAR(f1a->rmsPeak.rms.V.L2, vrms, 1e-3);
    EXPECT_NEAR(f1a->rmsPeak.rms.A.L3, arms, 1e-4);
    EXPECT_NEAR(f1a->values.Vthdf.L1, std::sqrt(13.0), 1e-4);
    EXPECT_NEAR(f1a->values.h.V.L1[3], 230 * 0.03, 1e-4);
    EXPECT_NEAR(f1a->values.VAphi.L1, phi * 180 / M_PI, 1e-3);
    EXPECT_NEAR(f1a->values.unbalance.u2, 0, 1e-4);
    EXPECT_EQ(simNs(f1a->UtcEnd), instant);
    EXPECT_EQ(f1a->header.numFrame, 0);

    const auto f2 = simRecord<NxFrameRaw2>(FRAME_2);
    EXPECT_NEAR(f2->energy.P.S, 3 * p, 1e-2);
    // About 1034.93 / 1151.5 = 0.8988: the harmonics pull it slightly below the 0.9 of the
    // fundamental.
    EXPECT_NEAR(f2->energy.PF.L1, p / (vrms * arms), 1e-5);
    EXPECT_NEAR(f2->energy.S.L2, vrms * arms, 1e-2);

    const auto f1b = simRecord<NxFrameRaw1b>(FRAME_1B);
    EXPECT_NEAR(f1b->Hz1012, 50, 1e-5);
    // Ten cycles have 20 half cycles, so index 19 is the last one and its time is the end of the
    // window.
    EXPECT_NEAR(f1b->Vrms.L3[19], vrms, 1e-3);
    EXPECT_EQ(simNs(f1b->VUtc.L1[19]), instant);

    // Samples converted as the application does give the frame's RMS.
    const auto f0a = simRecord<NxFrameRaw0x<FRAME_0A>>(FRAME_0A);
    std::vector<double> v(5120);
    NxTools::NxRawSamples::rawtoSample(f0a->V.RawSamples, f0a->V.ScaleSamples, v.data(), 5120, 0, 1, 512);
    double sq = 0;
    for (double x : v)
        sq += x * x;
    EXPECT_NEAR(std::sqrt(sq / 5120), f1a->rmsPeak.rms.V.L1, 1e-2);

    const auto f3 = simRecord<NxFrameRaw3>(FRAME_3);
    EXPECT_NEAR(f3->block.rmsPeak.rms.V.L1, vrms, 1e-3);
    // The subtraction is done in integers before the conversion to double, which near 7.2e17 can
    // only step by 128 ns.
    EXPECT_NEAR(simNs(f3->UtcEnd) - simNs(f3->UtcStart), 3e9, 1e3);
    const auto f4 = simRecord<NxFrameRaw4>(FRAME_4);
    EXPECT_NEAR(f4->energy.P.S, 3 * p, 1e-2);
    const auto hz = simRecord<NxFrameRaw150PowerFreq>(FRAME_150180C);
    EXPECT_NEAR(hz->Hz, 50, 1e-5);
}

TEST_F(NxFrameRawSimBoardTest, ArmedTransientFillsTheTransientRecord)
{
    // The register takes the bits of a float, so the value is copied with memcpy; a conversion
    // would store the integer 100.
    uint32_t threshold = 0;
    const float volts = 100;
    std::memcpy(&threshold, &volts, sizeof threshold);
    NxSim::Fpga::current()->poke(0xA02, threshold); // V3
    NxSim::Fpga::current()->poke(0xA0E, 1);
    NxSim::Scenario s = NxSim::Scenario::defaults(0);
    const int64_t instant = tc_c_simBase + tc_c_simTick;
    // The start counts from the beginning of the window, one tick before instant. The transient
    // therefore begins 50 ms into the window and 150 ms before its end.
    ASSERT_TRUE(s.addEvent("transient start=+0.05 peak=2000 phases=3", instant - tc_c_simTick));
    ASSERT_TRUE(NxSim::ScenarioFile::write(s));
    NxSim::FrameProducer::instance().advanceTo(instant);
    ASSERT_TRUE(NxSim::FrameProducer::instance().eventFrameDue(FRAME_13 + 1));
    const auto f13 = simRecord<NxFrameRaw13>(FRAME_13);
    EXPECT_EQ(f13->TransTrigChannel, 1u << NxFrameRaw13::V3);
    EXPECT_EQ(f13->channel[NxFrameRaw13::V3].count, 1u);
    EXPECT_EQ(f13->channel[NxFrameRaw13::V1].count, 0u);
    EXPECT_EQ(simNs(f13->channel[NxFrameRaw13::V3].charac[0].UtcFirstSample), instant - 150000000LL);
    EXPECT_GT(std::fabs(f13->channel[NxFrameRaw13::V3].charac[0].PeakValue), 1500);
    const auto f0c = simRecord<NxFrameRaw0x<FRAME_0C>>(FRAME_0C);
    // The window has 5120 samples in 200 ms, and a quarter of it is 1280.
    EXPECT_EQ(f0c->TransFirstSample[0], 1280u);                                 // 50 ms into the window
    EXPECT_FALSE(NxSim::FrameProducer::instance().eventFrameDue(FRAME_14 + 1)); // surge detection off
}

} // namespace NxFrameRawSimBoardTestCases
