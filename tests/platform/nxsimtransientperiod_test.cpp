#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimtestsupport.h"

#include <cstring>

using namespace NxSimTest;

namespace nx_simtransientperiod {

constexpr int64_t TICK = 200000000LL;
constexpr int64_t SECOND = 1000000000LL;
// A whole second of the board clock, far from zero.
constexpr int64_t BASE = 1800000000LL * SECOND;

uint32_t floatBits(float v)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The transient and surge detections of a programmed campaign, with thresholds a transient
// and a surge on V1 exceed.
class SimTransientPeriodTest : public BoardTest {
protected:
    void SetUp() override
    {
        NxSim::FrameProducer::instance().reset();
        m_fpga = NxSim::Fpga::current();
        ASSERT_NE(m_fpga, nullptr);
        m_fpga->poke(0x505, 1);
        m_fpga->poke(0xA00, floatBits(500.0f));  // V1 transient threshold
        m_fpga->poke(0xA17, floatBits(1000.0f)); // V1E surge threshold
    }
    void programme(uint32_t command, uint32_t surge, int64_t startS, int64_t stopS)
    {
        m_fpga->poke(0xA0C, uint32_t(BASE / SECOND + startS));
        m_fpga->poke(0xA0D, uint32_t(BASE / SECOND + stopS));
        m_fpga->poke(0xA0E, command);
        m_fpga->poke(0xA10, surge);
    }
    // One window ending at instant with a transient and a surge begun in it.
    static void window(int64_t instant)
    {
        NxSim::Scenario s = NxSim::Scenario::defaults(0);
        const int64_t begin = instant - TICK;
        EXPECT_TRUE(s.addEvent("transient start=+0.02 peak=900 decay=0.0005 phases=1", begin));
        EXPECT_TRUE(s.addEvent("surge start=+0.1 peak=2500 decay=0.00005 phases=1", begin));
        ASSERT_TRUE(NxSim::ScenarioFile::write(s));
        NxSim::FrameProducer::instance().advanceTo(instant);
    }

    NxSim::Fpga* m_fpga = nullptr;
};

// Captures come only within the programmed period, and the status word tells the
// application where the period is: bits 0-1 for transients, 4-5 for surges.
TEST_F(SimTransientPeriodTest, DetectionKeepsToTheProgrammedPeriod)
{
    struct Case {
        const char* what;
        uint32_t command, surge;
        int64_t startS, stopS; // from BASE
        int64_t instantNs;     // from BASE
        bool captured;
        uint32_t status;
    };
    const Case cases[] = {
        {"before the start", 1, 1, 60, 120, TICK, false, 0x11},
        {"within the period", 1, 1, 60, 120, 61 * SECOND, true, 0x22},
        {"after the stop", 1, 1, 60, 120, 120 * SECOND + TICK, false, 0x33},
        {"transients only", 1, 0, 0, 60, 30 * SECOND, true, 0x02},
        {"surges only", 0, 1, 0, 60, 30 * SECOND, true, 0x20},
        {"surges only, ended", 0, 1, 0, 60, 61 * SECOND, false, 0x30},
        {"no stop programmed", 1, 1, 0, 0, 3600 * SECOND, true, 0x22},
        {"disarmed", 0, 0, 0, 60, 30 * SECOND, false, 0x00},
    };
    NxSim::FrameProducer& producer = NxSim::FrameProducer::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        producer.reset();
        programme(c.command, c.surge, c.startS, c.stopS);
        window(BASE + c.instantNs);
        EXPECT_EQ(producer.eventFrameDue(17), c.captured && c.command == 1);
        EXPECT_EQ(producer.eventFrameDue(18), c.captured && c.surge == 1);
        EXPECT_EQ(m_fpga->peek(0xA0F), c.status);
    }
}

// Disarming clears the status word at the next window.
TEST_F(SimTransientPeriodTest, DisarmingClearsTheStatus)
{
    programme(1, 1, 0, 60);
    window(BASE + 61 * SECOND);
    EXPECT_EQ(m_fpga->peek(0xA0F), 0x33u);
    programme(0, 0, 0, 60);
    window(BASE + 61 * SECOND + TICK);
    EXPECT_EQ(m_fpga->peek(0xA0F), 0u);
}

} // namespace nx_simtransientperiod
