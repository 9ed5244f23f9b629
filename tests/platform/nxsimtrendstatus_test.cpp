#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimtestsupport.h"

using namespace NxSimTest;

namespace nx_simtrendstatus {

constexpr int64_t TICK = 200000000LL;
constexpr int64_t SECOND = 1000000000LL;
// A whole second of the board clock, far from zero.
constexpr int64_t BASE = 1800000000LL * SECOND;
constexpr uint32_t PERIOD_1S = 0x000100FD;

class SimTrendStatusTest : public BoardTest {
protected:
    void SetUp() override
    {
        NxSim::FrameProducer::instance().reset();
        m_fpga = NxSim::Fpga::current();
        ASSERT_NE(m_fpga, nullptr);
        m_fpga->poke(0x505, 1);
        ASSERT_TRUE(NxSim::ScenarioFile::write(NxSim::Scenario::defaults(0)));
    }
    // The trend campaign as the FPGA context programs it: period, start, stop, command.
    void programme(uint32_t command, int64_t startS, int64_t stopS)
    {
        m_fpga->poke(0x900, 0x0000000A);
        m_fpga->poke(0x907, PERIOD_1S);
        m_fpga->poke(0x908, uint32_t(BASE / SECOND + startS));
        m_fpga->poke(0x909, uint32_t(BASE / SECOND + stopS));
        m_fpga->poke(0x90A, command);
    }

    NxSim::Fpga* m_fpga = nullptr;
};

// The status word the application polls tells where the programmed interval is; 3 is
// what makes it stop the recording on its date.
TEST_F(SimTrendStatusTest, StatusFollowsTheProgrammedInterval)
{
    struct Case {
        const char* what;
        uint32_t command;
        int64_t startS, stopS; // from BASE
        int64_t instantNs;     // from BASE
        uint32_t status;
    };
    const Case cases[] = {
        {"before the start", 1, 60, 120, TICK, 1},
        {"at the start", 1, 60, 120, 60 * SECOND, 2},
        {"within the interval", 1, 60, 120, 119 * SECOND + 4 * TICK, 2},
        {"at the stop", 1, 60, 120, 120 * SECOND, 3},
        {"after the stop", 1, 60, 120, 300 * SECOND, 3},
        {"no stop programmed", 1, 0, 0, 3600 * SECOND, 2},
        {"stopped", 2, 0, 60, 30 * SECOND, 0},
        {"stopped after its stop", 2, 0, 60, 90 * SECOND, 0},
    };
    NxSim::FrameProducer& producer = NxSim::FrameProducer::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        producer.reset();
        m_fpga->poke(0x90B, 0xFF);
        programme(c.command, c.startS, c.stopS);
        producer.advanceTo(BASE + c.instantNs);
        EXPECT_EQ(m_fpga->peek(0x90B), c.status);
    }
}

// Through a whole campaign: 1, then 2, then 3 from the stop on, and 0 once stopped.
TEST_F(SimTrendStatusTest, StatusAlongACampaign)
{
    programme(1, 2, 5);
    NxSim::FrameProducer& producer = NxSim::FrameProducer::instance();
    int64_t firstRunning = -1, firstEnded = -1;
    for (int64_t t = BASE; t <= BASE + 7 * SECOND; t += TICK) {
        producer.advanceTo(t);
        const uint32_t status = m_fpga->peek(0x90B);
        if (status == 2 && firstRunning < 0)
            firstRunning = t - BASE;
        if (status == 3 && firstEnded < 0)
            firstEnded = t - BASE;
        if (firstEnded >= 0) {
            EXPECT_EQ(status, 3u) << "at " << t - BASE;
        }
    }
    EXPECT_EQ(firstRunning, 2 * SECOND);
    EXPECT_EQ(firstEnded, 5 * SECOND);
    m_fpga->poke(0x90A, 2);
    producer.advanceTo(BASE + 7 * SECOND + TICK);
    EXPECT_EQ(m_fpga->peek(0x90B), 0u);
}

} // namespace nx_simtrendstatus
