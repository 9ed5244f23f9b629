// A dip of the simulated board, from its half-cycle and 10/12-cycle frames to a finished event.
#include "nxdisturbancetestsupport.h"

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

namespace NxProcessorDisturbanceSimBoardTestCases {

using namespace NxAcquisition;
using namespace NxDisturbanceTest;

// 200 ms in nanoseconds, the length of one window of ten cycles at 50 Hz.
constexpr int64_t tc_c_disturbanceSimTick = 200000000LL;
// The first factor is a long long, so the whole product is computed in 64 bits; 7.2e17 ns fits.
constexpr int64_t tc_c_disturbanceSimBase = 7200LL * 100000 * 1000000000LL; // a 2-hour boundary

long long disturbanceSimNs(Nx::NxTimeSpec const& t)
{
    // Widened before the multiplication, so that the seconds cannot overflow a narrower type.
    return (long long)t.seconds * 1000000000LL + t.nanoseconds;
}

// Runs the detector on frames made by the simulated board instead of hand-filled ones. The two
// stores keep the records alive, as they outlast the detector local to the test.
class NxProcessorDisturbanceSimBoardTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        // The producer is one shared instance, so what an earlier test left in it has to go first.
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz: 10 cycles a window
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }

    // The board writes SoC type (application type + 1) into a record of the application.
    template <typename Record> Record& boardFrame(std::vector<std::unique_ptr<Record>>& store, int appType)
    {
        // Held by pointer, so the reference returned stays valid when the vector grows.
        store.push_back(std::make_unique<Record>());
        std::vector<unsigned char> bytes(NxSim::Soc::frameSize(appType + 1));
        // The board's frame size and the application's record must agree, since the bytes are
        // copied over as they are.
        EXPECT_EQ(bytes.size(), sizeof(Record));
        NxSim::FrameProducer::instance().fill(appType + 1, bytes.data(), unsigned(bytes.size()));
        std::memcpy(static_cast<void*>(store.back().get()), bytes.data(), sizeof(Record));
        return *store.back();
    }

    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw1b>> halfCycleFrames;
    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw1a>> tenCycleFrames;
};

TEST_F(NxProcessorDisturbanceSimBoardTest, DipOnV2BecomesOneFinishedDip)
{
    // 230 V to 150 V on V2 for 100 ms, 50 ms into the fourth window.
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    const int64_t dipStart = tc_c_disturbanceSimBase + 3 * tc_c_disturbanceSimTick + 50000000LL;
    // 3 x 200 ms + 50 ms = 0.65 s after the base, and 34.7826087 % of 230 V is 80 V, which leaves
    // 150 V.
    ASSERT_TRUE(scenario.addEvent("dip start=+0.65 duration=0.1 depth=34.7826087 phases=2", tc_c_disturbanceSimBase));
    ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));

    HoldingRoot root;
    FlagProbe probe;
    Reports reports;
    NxProcessorDisturbance detector(&root, nullptr);
    detector.setDistributionSystem(NxConf::DISTRIBUTION_3P_4W);
    detector.setNominalFreq(NxConf::NOMINAL_FREQ_50HZ);
    detector.setUDinPtoN(230);
    detector.setThresholdDip(90);
    detector.setHystDip(2);
    detector.link(NxFrameRaw::FRAME_1B, probe);
    reports.connectTo(detector);

    int64_t instant = tc_c_disturbanceSimBase;
    for (int n = 0; n < 8; ++n) {
        // Time moves on by one window before its two frames are read, so round n covers n x 200 ms
        // to (n + 1) x 200 ms. The dip from 650 to 750 ms lies wholly within round 3.
        NxSim::FrameProducer::instance().advanceTo(instant += tc_c_disturbanceSimTick);
        NxFrame half = FrameStore::frameOf(boardFrame(halfCycleFrames, NxFrameRaw::FRAME_1B));
        ASSERT_TRUE(detector.process(half));
        NxFrame ten = FrameStore::frameOf(boardFrame(tenCycleFrames, NxFrameRaw::FRAME_1A));
        ASSERT_TRUE(detector.process(ten));
    }

    const auto dips = Reports::ofType(reports.finished, DISTURBANCE_DIP);
    ASSERT_EQ(dips.size(), 1u);
    NxDisturbance const& dip = dips[0];
    EXPECT_EQ(dip.measureType, MEASURE_PHASE_TO_NEUTRAL);
    // One half-cycle at 50 Hz lasts 10 ms, and the measured start and end can be no finer than
    // that.
    EXPECT_LE(std::llabs(disturbanceSimNs(dip.startTime) - dipStart), 10000000LL);
    EXPECT_LE(std::llabs(disturbanceSimNs(dip.endTime) - (dipStart + 100000000LL)), 10000000LL);
    EXPECT_NEAR(dip.resVal, 150, 1);
    EXPECT_NEAR(dip.voices[1].resVal, 150, 1);
    EXPECT_TRUE(Reports::ofType(reports.finished, DISTURBANCE_SWELL).empty());
    // 150 V is far above the interruption limit, so the dip must not be told as one.
    EXPECT_TRUE(Reports::ofType(reports.finished, DISTURBANCE_INTERRUPT).empty());

    // The fourth half-cycle frame reached the probe flagged on V2 and its derived channels.
    ASSERT_EQ(probe.frames.size(), 8u);
    EXPECT_EQ(probe.frames[3].flags, (std::array<uint32_t, 11>{0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(probe.frames[3].words[0], 1);
    // The window just before the dip must stay unflagged.
    EXPECT_EQ(probe.frames[2].flags, (std::array<uint32_t, 11>{}));
}

} // namespace NxProcessorDisturbanceSimBoardTestCases
