// The simulated board's frames under a drifting mains frequency through the frame flagger:
// an hour of them follows on without a single continuity error.
#include "Acquisition/Flagging/nxprocessorflagframe.h"
#include "nxflagtestsupport.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxtestlog.h"
#include "nxtestroot.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace NxFrameTimeDriftTestCases {

using namespace NxFlagTest;

constexpr int64_t tc_c_driftTick = 200 * MS;
constexpr int64_t tc_c_driftBase = 7200LL * 100000 * S; // a 2-hour boundary
// The frames of one instant in the order the board writes them (SoC types), samples aside.
const int tc_c_driftOrder[] = {20, 5, 6, 7, 8, 24, 23, 21, 22};

class NxFrameTimeDriftTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
    }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }
};

// An hour of the board's frames at that drift through the flagger.
void driftHour(const char* driftHz, const char* periodS)
{
    NxSim::FrameProducer::instance().reset();
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    ASSERT_TRUE(scenario.set("drift", driftHz));
    ASSERT_TRUE(scenario.set("drift_period", periodS));
    ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));

    NxTest::LogLines log("NxProcessorFlagFrame");
    CountingSource source;
    RecordingSink sink;
    NxAcquisition::NxProcessorFlagFrame flagger(&source, nullptr, nullptr);
    for (int type = NxFrameRaw::FRAME_1A; type < NxFrameRaw::FRAME_TYPE_COUNT; ++type)
        flagger.link(NxFrameRaw::NxFrameType(type), sink);
    int errors = 0;
    QObject::connect(&flagger, &NxAcquisition::NxProcessorFlagFrame::errorFlagging, [&] { ++errors; });

    NxSim::FrameProducer& fpga = NxSim::FrameProducer::instance();
    long long previousEnd = -1, minDuration = S, maxDuration = 0;
    float lowHz = 100, highHz = 0;
    int frames1a = 0, notFollowing = 0, flagged = 0;
    for (int64_t instant = tc_c_driftBase + tc_c_driftTick; instant <= tc_c_driftBase + 3600 * S;
         instant += tc_c_driftTick) {
        fpga.advanceTo(instant);
        for (int t : tc_c_driftOrder) {
            if (instant % (NxSim::Soc::periodMs(t) * MS) != 0)
                continue;
            const unsigned size = NxSim::Soc::frameSize(t);
            void* data = std::malloc(size);
            fpga.fill(t, static_cast<unsigned char*>(data), size);
            NxFrame frame(NxFrameRaw::NxFrameType(t - 1), data, [](void* p) { std::free(p); });
            Nx::NxAdvancedTimeSpec start, end;
            unsigned short number = 0;
            NxTools::NxFrameRawTools::getTimeStampAndNumFrame(frame, start, end, number);
            if (t == 20) {
                float hz = 0;
                std::memcpy(&hz, static_cast<unsigned char*>(data) + 368, sizeof hz);
                lowHz = std::min(lowHz, hz);
                highHz = std::max(highHz, hz);
            }
            if (t == 5) {
                ++frames1a;
                // The first window lasts its ten cycles; the next ones start where the
                // previous ended.
                if (previousEnd >= 0) {
                    notFollowing += start.toNanoSeconds() != previousEnd ? 1 : 0;
                    minDuration = std::min(minDuration, end.toNanoSeconds() - start.toNanoSeconds());
                    maxDuration = std::max(maxDuration, end.toNanoSeconds() - start.toNanoSeconds());
                }
                previousEnd = end.toNanoSeconds();
            }
            flagger.process(frame);
        }
        // The detector has analysed the instant: every held frame goes on.
        flagger.newTimeEnd(Nx::NxTimeSpec(instant + S));
    }
    for (Seen const& s : sink.seen)
        flagged += NxTools::NxFrameRawTools::testFlagNull(s.flags) ? 0 : 1;

    EXPECT_EQ(frames1a, 5 * 3600);
    EXPECT_EQ(notFollowing, 0);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(log.count("is not good"), 0);
    EXPECT_EQ(log.count("Time frame ERROR"), 0);
    EXPECT_EQ(flagged, 0);
    EXPECT_GT(sink.seen.size(), size_t(3 * 5 * 3600)) << "every frame was passed on";
    EXPECT_EQ(source.held(), 0);
    // The drift shows in the frequency the frames carry, not in their stamps.
    EXPECT_EQ(minDuration, tc_c_driftTick);
    EXPECT_EQ(maxDuration, tc_c_driftTick);
    const double drift = std::atof(driftHz);
    EXPECT_NEAR(lowHz, 50 - drift, drift / 10);
    EXPECT_NEAR(highHz, 50 + drift, drift / 10);
}

// Each in a suite of its own, so that CTest runs the two hours side by side.
class NxFrameTimeSlowDriftTest : public NxFrameTimeDriftTest {};
class NxFrameTimeFastDriftTest : public NxFrameTimeDriftTest {};

TEST_F(NxFrameTimeSlowDriftTest, AnHourAtDrift005HzOver600sFollowsOn)
{
    driftHour("0.05", "600");
}

TEST_F(NxFrameTimeFastDriftTest, AnHourAtDrift03HzOver5sFollowsOn)
{
    driftHour("0.3", "5");
}

} // namespace NxFrameTimeDriftTestCases
