// The simulated board's dips through the whole graph: the frames the flagger passes on carry
// the dip on the channels it touched, and a changed threshold pauses flagging for 65 Frame2.
#include "Acquisition/nxacqmeasure.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "Container/nxlivedisplay.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxflagtestsupport.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxtestlog.h"
#include "nxtestroot.h"

#include <deque>
#include <string>

namespace NxFlaggingScenarioTestCases {

using namespace NxFlagTest;

constexpr int64_t tc_c_flagScenarioTick = 200 * MS;
constexpr int64_t tc_c_flagScenarioBase = 7200LL * 100000 * S; // a 2-hour boundary
// The order in which the board writes the frames of one instant (SoC types), samples aside.
const int tc_c_flagScenarioOrder[] = {20, 5, 6, 7, 8, 24, 23, 21, 22};

// The frames of the probed types as the flagger passes them on.
class FlaggedProbe : public NxAcquisition::NxProcessorSinkBase {
public:
    FlaggedProbe() : NxProcessorSinkBase(nullptr) {}
    bool process(NxFrame& frame) override
    {
        Nx::NxAdvancedTimeSpec start, end;
        unsigned short number = 0;
        NxTools::NxFrameRawTools::getTimeStampAndNumFrame(frame, start, end, number);
        seen.push_back({frame.frameType(), start.toNanoSeconds(), end.toNanoSeconds(), flagsOf(frame)});
        return true;
    }
    struct Frame {
        NxFrameRaw::NxFrameType type;
        long long start, end;
        NxTools::NxFrameRawTools::FlagArray flags;
    };
    std::vector<Frame> seen;
};

class NxFlaggingScenarioTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        // The class-A log writer in the graph follows the recording states.
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->hookUp(false)->setDistributionSystem(
            NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
    }
    void TearDown() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
    }

    // Dips of V2 from 230 V to 150 V for 100 ms, at these seconds of the board clock.
    void dipsAt(std::initializer_list<double> seconds)
    {
        NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
        for (double s : seconds) {
            const std::string text = "dip start=" + std::to_string(double(tc_c_flagScenarioBase / S) + s) +
                                     " duration=0.1 depth=34.7826 phases=2";
            std::string error;
            ASSERT_TRUE(scenario.addEvent(text, tc_c_flagScenarioBase, &error)) << error;
        }
        ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
    }

    // The board's frames up to that second, each in a buffer of its own.
    void runTo(NxAcquisition::NxAcqMeasure& measure, double seconds)
    {
        NxSim::FrameProducer& fpga = NxSim::FrameProducer::instance();
        while (m_instant < tc_c_flagScenarioBase + static_cast<int64_t>(seconds * S)) {
            m_instant += tc_c_flagScenarioTick;
            fpga.advanceTo(m_instant);
            for (int t : tc_c_flagScenarioOrder) {
                const int64_t period = NxSim::Soc::periodMs(t) * MS;
                if (m_instant % period != 0)
                    continue;
                m_buffers.emplace_back(NxSim::Soc::frameSize(t));
                fpga.fill(t, m_buffers.back().data(), unsigned(m_buffers.back().size()));
                measure.receiveFrame(m_buffers.back().data(), t - 1);
            }
        }
    }

    int64_t m_instant = tc_c_flagScenarioBase;
    std::deque<std::vector<unsigned char>> m_buffers;
};

TEST_F(NxFlaggingScenarioTest, FramesOverTheDipCarryIt)
{
    using namespace NxContainer;
    // The second dip falls in the 65 Frame2 after the threshold changes, the third after.
    dipsAt({10.05, 32.85, 34.05});
    NxTest::LogLines log("NxProcessorFlagFrame");
    NxContainer::NxLiveDisplay screen, signal;
    NxAcquisition::NxAcqMeasure measure(-1, &screen, &signal, nullptr);
    FlaggedProbe probe;
    NxAcquisition::NxProcessorSrcBase const* flagged = nullptr;
    for (auto const& s : measure.graphSources())
        if (s.first == "F")
            flagged = s.second;
    ASSERT_NE(flagged, nullptr);
    // A probe downstream of the flagger, linked after the graph's own sinks.
    for (auto type : {NxFrameRaw::FRAME_1A, NxFrameRaw::FRAME_2, NxFrameRaw::FRAME_4, NxFrameRaw::FRAME_10S})
        const_cast<NxAcquisition::NxProcessorSrcBase*>(flagged)->link(type, probe);

    runTo(measure, 20);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->flagging(false)->dip()->setThreshold(85);
    runTo(measure, 41);

    const long long detected[][2] = {{10050 * MS, 10150 * MS}, {34050 * MS, 34150 * MS}};
    const long long paused[2] = {32850 * MS, 32950 * MS};
    int flaggedFrames[NxFrameRaw::FRAME_TYPE_COUNT] = {};
    for (FlaggedProbe::Frame const& f : probe.seen) {
        const long long start = f.start - tc_c_flagScenarioBase, end = f.end - tc_c_flagScenarioBase;
        bool overlaps = false;
        for (auto const& dip : detected)
            overlaps = overlaps || (start <= dip[1] && end >= dip[0]);
        SCOPED_TRACE(testing::Message() << NxFrameRaw::frameTypeName(f.type) << " " << start / MS << " ms to "
                                        << end / MS << " ms");
        // The step of the dip is also a rapid voltage change (8), which lasts a second longer.
        EXPECT_EQ(f.flags[V2] & 1u, overlaps ? 1u : 0u);
        EXPECT_EQ(f.flags[V2] & ~9u, 0u);
        for (int c : {A2, U1, U2})
            EXPECT_EQ(f.flags[c], f.flags[V2]) << "channel " << c;
        for (int c : {V1, A1, V3, A3, U3, VN, AN})
            EXPECT_EQ(f.flags[c], 0u) << "channel " << c;
        if (!overlaps && start <= paused[1] && end >= paused[0]) {
            EXPECT_EQ(f.flags[V2], 0u) << "flagging paused";
        }
        flaggedFrames[f.type] += overlaps ? 1 : 0;
    }
    // One 10/12-cycle and one 200 ms frame per dip, the 3 s frames around them and the 10 s
    // frames from 10 s to 20 s and from 30 s to 40 s.
    EXPECT_EQ(flaggedFrames[NxFrameRaw::FRAME_1A], 2);
    EXPECT_EQ(flaggedFrames[NxFrameRaw::FRAME_2], 2);
    EXPECT_EQ(flaggedFrames[NxFrameRaw::FRAME_4], 2);
    EXPECT_EQ(flaggedFrames[NxFrameRaw::FRAME_10S], 2);
    EXPECT_EQ(log.count("Time frame ERROR"), 0);
}

} // namespace NxFlaggingScenarioTestCases
