/*
 * Drives NxSocAcq against the simulated SoC on a hand-moved clock, so that each frame comes at a
 * known instant. A test initialises the object, allocates pools, sets the measuring bit and starts
 * the acquisition; each tick then moves the clock 200 ms and waits for the producer, after which
 * the waiting frames are fetched and, where wanted, released by type. The clock, the frame
 * producer, the FPGA registers and the counters are reached through static calls, so the fixture
 * resets the producer and replaces the clock around each test.
 */
#include "nxsimboard.h"
#include "nxsimcrc16.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimsoc.h"
#include "nxsimtestsupport.h"
#include "nxsocacq.h"

#include <cstring>
#include <poll.h>
#include <vector>

using namespace NxSimTest;

namespace {

constexpr int64_t SOCT_TICK = 200000000LL;
constexpr int64_t SOCT_SECOND = 1000000000LL;
// A 2-hour boundary of the board clock.
constexpr int64_t SOCT_BASE = 7200LL * 100000 * SOCT_SECOND;

// One allocBuffer request: size is in bytes per buffer, count is the number of buffers in the
// pool.
struct SocTestPool {
    int type;
    unsigned size;
    unsigned count;
};

// The pools the application asks for, in its order.
const SocTestPool tc_c_socTestPools[] = {
    {1, 111312, 18}, {2, 111312, 18}, {3, 111312, 18}, {4, 74288, 18},  {5, 32612, 14}, {6, 464, 13},
    {7, 32644, 7},   {8, 18512, 8},   {9, 50008, 12},  {10, 50008, 12}, {11, 50008, 4}, {12, 50008, 2},
    {13, 50008, 2},  {14, 50008, 2},  {15, 50008, 2},  {16, 50008, 2},  {21, 51064, 2}, {22, 51064, 2},
    {20, 5680, 17},  {23, 112, 2},    {24, 112, 3},    {17, 1224, 19},  {18, 472, 10},  {19, 65704, 11}};

// Offset of "UtcEnd" by SoC type (0: none checked).
const unsigned tc_c_socTestUtcEnd[27] = {0, 0, 0, 0, 0, 32592, 444,  32624, 18492, 0,  0,  0, 0, 0,
                                         0, 0, 0, 0, 0, 0,     5660, 32624, 32624, 92, 92, 0, 0};

// Zero timeout: tells whether a frame waits at this moment without blocking, so the caller must
// have let the producer settle first.
bool readable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

class SocAcqTest : public BoardTest {
protected:
    void SetUp() override
    {
        // One tick before the boundary, so that the first tick() lands exactly on SOCT_BASE.
        m_clock = std::make_shared<NxSim::ManualSocClock>(SOCT_BASE - SOCT_TICK);
        NxSim::Soc::setClock(m_clock);
        NxSim::FrameProducer::instance().reset();
    }
    // The clock is static state that would outlive the test. The NxSocAcq objects are locals of
    // the test body, so they are already destroyed here.
    void TearDown() override { NxSim::Soc::setClock(nullptr); }

    static void measuring(bool on) { NxSim::Fpga::current()->setBits(0x106, 0x2, on); }
    static void allPools(NxSocAcq& soc)
    {
        for (const SocTestPool& p : tc_c_socTestPools)
            ASSERT_EQ(soc.allocBuffer(p.type, p.size, p.count), 0) << p.type;
    }
    // Advances one instant at a time and waits up to 10 s for the producer to deal with it before
    // the next, so that no instant is skipped and the descriptor can be checked right afterwards.
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            m_clock->advance(SOCT_TICK);
            ASSERT_TRUE(m_clock->settle(10000));
        }
    }
    // Every waiting frame: (type, address); released at once when asked.
    static std::vector<std::pair<int, unsigned short*>> drain(NxSocAcq& soc, bool release)
    {
        // Frames keep the order in which getFrame gave them, which the tests compare. With release
        // set, the stored addresses point to buffers already given back, so they may be read only
        // until the next tick.
        std::vector<std::pair<int, unsigned short*>> out;
        while (readable(soc.getFileDesc())) {
            frametype type = 0;
            unsigned short* data = nullptr;
            EXPECT_EQ(soc.getFrame(&type, &data), 0);
            out.emplace_back(type, data);
            if (release) {
                EXPECT_EQ(soc.releaseFrame(type), 0);
            }
        }
        return out;
    }
    static std::vector<int> types(std::vector<std::pair<int, unsigned short*>> const& frames)
    {
        std::vector<int> t;
        for (const auto& f : frames)
            t.push_back(f.first);
        return t;
    }

    std::shared_ptr<NxSim::ManualSocClock> m_clock;
};

TEST_F(SocAcqTest, PoolsOfTheApplicationAndWhatIsRefused)
{
    NxSocAcq soc;
    EXPECT_EQ(soc.getFileDesc(), -1); // before init
    EXPECT_EQ(soc.allocBuffer(1, 111312, 18), -1);
    ASSERT_EQ(soc.init(), 0);
    allPools(soc);
    // The totals follow from the table: 24 entries, 218 as the sum of the counts, and 11139636 as
    // the sum of size times count.
    const NxSim::SocCounts c = NxSim::Soc::localCounts();
    EXPECT_EQ(c.pools, 24);
    EXPECT_EQ(c.buffers, 218);
    EXPECT_EQ(c.bytes, 11139636);
    EXPECT_EQ(NxSim::Soc::boardCounts().bytes, 11139636);
    struct Refused {
        int type;
        unsigned size;
        unsigned count;
    };
    // Type 1 is refused because allPools already gave it a pool; the other four types are refused
    // although they have none.
    const Refused refused[] = {{1, 111312, 1}, {25, 1000, 1}, {0, 1000, 1}, {27, 1000, 1}, {26, 1000, 1}};
    for (const Refused& r : refused)
        EXPECT_EQ(soc.allocBuffer(r.type, r.size, r.count), -1) << r.type;
    NxSocAcq other;
    ASSERT_EQ(other.init(), 0);
    EXPECT_EQ(other.allocBuffer(6, 463, 1), -1); // smaller than the frame
    EXPECT_EQ(other.allocBuffer(6, 464, 0), -1);
    EXPECT_EQ(other.allocBuffer(6, 464, 100000), -1);
    EXPECT_EQ(other.allocBuffer(6, 500, 1), 0);
    // Refused requests are recorded as well as the accepted one, in call order, and nothing
    // remains of the 24 pools asked for through soc.
    EXPECT_EQ(NxSim::Soc::asked(), "6:463:1 6:464:0 6:464:100000 6:500:1");
}

TEST_F(SocAcqTest, FramesOnlyWhileStartedAndMeasuring)
{
    NxSocAcq soc;
    ASSERT_EQ(soc.init(), 0);
    allPools(soc);
    measuring(true);
    // This instant passes before the start with measuring on; starting afterwards must not deliver
    // its frames late.
    m_clock->advance(SOCT_TICK); // not started yet
    ASSERT_EQ(soc.startAcq(), 0);
    ASSERT_TRUE(m_clock->settle(10000));
    EXPECT_FALSE(readable(soc.getFileDesc()));
    measuring(false);
    tick();
    EXPECT_FALSE(readable(soc.getFileDesc()));
    measuring(true);
    tick();
    const auto frames = drain(soc, false);
    EXPECT_EQ(types(frames), (std::vector<int>{1, 2, 3, 4, 20, 5, 6}));
    EXPECT_FALSE(readable(soc.getFileDesc()));
    // Right size, first frame of its type, sealed: CRC-16 of the body, zero pad, stop word.
    for (const auto& [type, data] : frames) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(data);
        const unsigned size = NxSim::Soc::frameSize(type);
        const unsigned header = (type <= 4 || (type >= 17 && type <= 19)) ? 24 : 80;
        EXPECT_EQ(NxSim::Soc::headerSize(type), header);
        EXPECT_EQ(bytes[2] | bytes[3] << 8, 0) << type; // numFrame
        // The last 12 bytes are the seal. For type 6, of 464 bytes, the CRC covers bytes 0 to 451
        // and sits low byte first at 452, the padding is at 454 and 455, and the stop word fills
        // 456 to 463.
        const uint16_t crc = NxSim::crc16(bytes, size - 12);
        EXPECT_EQ(bytes[size - 12] | bytes[size - 11] << 8, crc) << type;
        EXPECT_EQ(bytes[size - 10] | bytes[size - 9], 0) << type;
        for (unsigned i = size - 8; i < size; ++i)
            EXPECT_EQ(bytes[i], 0x55) << type;
    }
    EXPECT_EQ(NxSim::Soc::frameSize(1), 111312u);
    EXPECT_EQ(NxSim::Soc::frameSize(20), 5680u);
    ASSERT_EQ(soc.stopAcq(), 0);
    m_clock->advance(SOCT_TICK);
    // A short wait, because settle is expected to time out here.
    EXPECT_FALSE(m_clock->settle(50)); // no producer any more
    EXPECT_FALSE(readable(soc.getFileDesc()));
    const NxSim::SocCounts c = NxSim::Soc::localCounts();
    // One frame for each of the seven fast types. All are still held, since drain did not release
    // them and stopping does not take them back.
    EXPECT_EQ(c.total(c.produced), 7);
    EXPECT_EQ(c.total(c.held), 7);
}

// Which frames come at each boundary of the board clock.
TEST_F(SocAcqTest, CadencesFollowTheBoardClock)
{
    struct Case {
        int64_t instant;
        std::vector<int> types;
    };
    const std::vector<int> fast{1, 2, 3, 4, 20, 5, 6};
    auto with = [&](std::vector<int> more) {
        std::vector<int> t = fast;
        t.insert(t.end(), more.begin(), more.end());
        return t;
    };
    // SOCT_BASE is a multiple of 7200 s, so the offsets alone decide: 7, 8 and 24 come every 3 s,
    // 23 every 10 s, 21 every 600 s and 22 every 7200 s. At 10 s only 23 joins the fast types,
    // since 10 is not a multiple of 3; one tick past 1200 s nothing does.
    const Case cases[] = {
        {SOCT_BASE + SOCT_TICK, fast},
        {SOCT_BASE + 3 * SOCT_SECOND, with({7, 8, 24})},
        {SOCT_BASE + 10 * SOCT_SECOND, with({23})},
        {SOCT_BASE + 30 * SOCT_SECOND, with({7, 8, 24, 23})},
        {SOCT_BASE + 600 * SOCT_SECOND, with({7, 8, 24, 23, 21})},
        {SOCT_BASE + 1200 * SOCT_SECOND + SOCT_TICK, fast},
        {SOCT_BASE + 7200 * SOCT_SECOND, with({7, 8, 24, 23, 21, 22})},
    };
    measuring(true);
    for (const Case& c : cases) {
        // The jump is made before this case's acquisition starts, so the hours skipped yield no
        // frames and the single tick below lands on the instant.
        m_clock->set(c.instant - SOCT_TICK);
        NxSocAcq soc;
        ASSERT_EQ(soc.init(), 0);
        allPools(soc);
        ASSERT_EQ(soc.startAcq(), 0);
        ASSERT_TRUE(m_clock->settle(10000));
        tick();
        const auto frames = drain(soc, true);
        EXPECT_EQ(types(frames), c.types) << c.instant;
        // Every aggregated frame ends its interval at the boundary it came at.
        for (const auto& [type, data] : frames) {
            const unsigned utcEnd = tc_c_socTestUtcEnd[type];
            if (utcEnd == 0)
                continue;
            uint32_t seconds = 0;
            std::memcpy(&seconds, reinterpret_cast<const unsigned char*>(data) + utcEnd, sizeof seconds);
            // Whole seconds only: for the first case, at SOCT_BASE + 0.2 s, the expected value is
            // that of SOCT_BASE.
            EXPECT_EQ(int64_t(seconds), c.instant / SOCT_SECOND) << "type " << type;
        }
    }
}

// A trend the registers start gives its frames at the boundaries of their periods on the
// producer's clock, and none once stopped.
TEST_F(SocAcqTest, TrendFramesFollowTheTrendRegisters)
{
    NxSim::Fpga* fpga = NxSim::Fpga::current();
    const uint32_t words[4] = {0x00000008, 0x40000000, 0x80000000, 0xC0000000}; // Vrms
    for (uint16_t i = 0; i < 4; ++i)
        fpga->poke(uint16_t(0x900 + i), words[i]);
    fpga->poke(0x907, 0x000100FD); // frame 8 every second, 10 to 15 at their own periods
    fpga->poke(0x90A, 1);
    NxSocAcq soc;
    ASSERT_EQ(soc.init(), 0);
    allPools(soc);
    measuring(true);
    ASSERT_EQ(soc.startAcq(), 0);
    ASSERT_TRUE(m_clock->settle(10000));
    std::vector<std::pair<int64_t, int>> trend; // (instant, SoC type)
    // Instants are kept as ticks since SOCT_BASE, so 5 means 1 s. SoC types 9 to 16 carry the
    // trend frames 8 to 15, one number lower.
    auto collect = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            tick();
            for (const auto& [type, data] : drain(soc, true))
                if (type >= 9 && type <= 16)
                    trend.emplace_back((m_clock->nowNs() - SOCT_BASE) / SOCT_TICK, type);
        }
    };
    // The first of the 16 ticks lands on SOCT_BASE and the last on tick 15, that is 3 s, where
    // frame 10 (type 11) joins the one-second frame.
    collect(16); // up to 3 s after the first boundary
    const std::vector<std::pair<int64_t, int>> expected{{5, 9}, {10, 9}, {15, 9}, {15, 11}};
    EXPECT_EQ(trend, expected);
    fpga->poke(0x90A, 2);
    trend.clear();
    // Ten ticks cross two more one-second boundaries, at ticks 20 and 25, so a trend still running
    // would show.
    collect(10);
    EXPECT_TRUE(trend.empty());
    ASSERT_EQ(soc.stopAcq(), 0);
}

TEST_F(SocAcqTest, FullPoolDropsAndReleaseFreesTheOldestHandedOut)
{
    NxSocAcq soc;
    ASSERT_EQ(soc.init(), 0);
    ASSERT_EQ(soc.allocBuffer(6, 464, 2), 0); // power values only
    measuring(true);
    ASSERT_EQ(soc.startAcq(), 0);
    ASSERT_TRUE(m_clock->settle(10000));
    tick(3);
    NxSim::SocCounts c = NxSim::Soc::localCounts();
    // Three instants against two buffers with nothing fetched: two frames are kept and one is
    // counted as an overrun.
    EXPECT_EQ(c.produced[6], 2);
    EXPECT_EQ(c.overruns[6], 1);
    const auto held = drain(soc, false);
    ASSERT_EQ(held.size(), 2u);
    unsigned short* older = held[0].second;
    unsigned short* newer = held[1].second;
    // A mark in the frame that stays held: releaseFrame takes a type and no address, so freeing
    // the wrong buffer would let the next frame overwrite it.
    newer[100] = 0x1234; // still in use
    EXPECT_EQ(soc.releaseFrame(6), 0);
    tick();
    const auto next = drain(soc, false);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].second, older);
    EXPECT_EQ(newer[100], 0x1234);
    EXPECT_EQ(soc.releaseFrame(6), 0);
    EXPECT_EQ(soc.releaseFrame(6), 0);
    EXPECT_EQ(soc.releaseFrame(6), -1); // nothing handed out
    EXPECT_EQ(soc.releaseFrame(1), -1);
    c = NxSim::Soc::localCounts();
    // The third release of type 6 and the release of type 1, which has no pool here.
    EXPECT_EQ(c.badReleases, 2);
    EXPECT_EQ(c.total(c.held), 0);
    // Starts at a value other than 0 to show that a failed getFrame with nothing waiting resets
    // the type.
    frametype type = 5;
    unsigned short* data = nullptr;
    EXPECT_EQ(soc.getFrame(&type, &data), -1); // nothing waits
    EXPECT_EQ(type, 0);
}

TEST_F(SocAcqTest, FaultSwitchesOfNxsim)
{
    // The switches are set by another process and reach this one through the board, so each stays
    // in force until it is switched off.
    EXPECT_EQ(nxsim({"soc", "fail", "init", "on"}).exitCode, 0);
    EXPECT_EQ(NxSocAcq().init(), -1);
    EXPECT_EQ(nxsim({"soc", "fail", "init", "off"}).exitCode, 0);
    EXPECT_EQ(nxsim({"soc", "fail", "pool", "23"}).exitCode, 0);
    EXPECT_NE(nxsim({"soc", "fail", "pool", "27"}).exitCode, 0);
    {
        NxSocAcq soc;
        ASSERT_EQ(soc.init(), 0);
        EXPECT_EQ(soc.allocBuffer(23, 112, 2), -1);
        EXPECT_EQ(soc.allocBuffer(24, 112, 3), 0);
        EXPECT_EQ(nxsim({"soc", "fail", "descriptor", "on"}).exitCode, 0);
        EXPECT_EQ(soc.getFileDesc(), -1);
        EXPECT_EQ(nxsim({"soc", "fail", "descriptor", "off"}).exitCode, 0);
        EXPECT_GE(soc.getFileDesc(), 0);
    }
    EXPECT_EQ(nxsim({"soc", "fail", "pool", "off"}).exitCode, 0);

    // A failed fetch loses its frame instead of leaving the descriptor readable for ever.
    NxSocAcq soc;
    ASSERT_EQ(soc.init(), 0);
    ASSERT_EQ(soc.allocBuffer(6, 464, 2), 0);
    measuring(true);
    ASSERT_EQ(soc.startAcq(), 0);
    ASSERT_TRUE(m_clock->settle(10000));
    tick();
    // Switched on only after the tick, so that a frame is already waiting when the fetch fails.
    EXPECT_EQ(nxsim({"soc", "fail", "getframe", "on"}).exitCode, 0);
    frametype type = 0;
    unsigned short* data = nullptr;
    EXPECT_EQ(soc.getFrame(&type, &data), -1);
    // The type of the lost frame is still reported, unlike when nothing waits, but there is no
    // address to read.
    EXPECT_EQ(type, 6);
    EXPECT_EQ(data, nullptr);
    EXPECT_FALSE(readable(soc.getFileDesc()));
    EXPECT_EQ(nxsim({"soc", "fail", "getframe", "off"}).exitCode, 0);
    soc.stopAcq();
    // Read from a second process: the state, the loss and the request list must have reached the
    // board, and the list holds only the request made since the last init.
    const ToolResult status = nxsim({"soc"});
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_TRUE(status.out.contains("state            stopped")) << status.out.toStdString();
    EXPECT_TRUE(status.out.contains("lost 1")) << status.out.toStdString();
    EXPECT_TRUE(status.out.contains("pools asked      6:464:2")) << status.out.toStdString();
}

} // namespace
