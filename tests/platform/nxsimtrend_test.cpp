#include "nxpowerman.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxsimtestsupport.h"
#include "nxsimtrend.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace NxSimTest;

namespace {

constexpr int64_t SIMT_TICK = 200000000LL;
constexpr int64_t SIMT_SECOND = 1000000000LL;
// A 2-hour boundary of the board clock.
constexpr int64_t SIMT_BASE = 7200LL * 100000 * SIMT_SECOND;
constexpr uint32_t SIMT_PERIOD_1S = 0x000100FD; // frame 8 every second, 10 to 15 at their periods
constexpr uint32_t SIMT_PERIOD_5S = 0x000500F9;
// Arms (bit 1) and Vrms (bit 3) in the first selection word.
constexpr uint32_t SIMT_ARMS_VRMS = 0x0000000A;

using SimtFrame = std::vector<unsigned char>;

float simtFloat(const SimtFrame& f, unsigned off)
{
    float v = 0;
    std::memcpy(&v, f.data() + off, sizeof v);
    return v;
}
int64_t simtTime(const SimtFrame& f, unsigned off)
{
    uint32_t s = 0, ns = 0;
    std::memcpy(&s, f.data() + off, 4);
    std::memcpy(&ns, f.data() + off + 4, 4);
    return int64_t(s) * SIMT_SECOND + ns;
}

class SimTrendTest : public BoardTest {
protected:
    void SetUp() override
    {
        NxSim::FrameProducer::instance().reset();
        m_fpga = NxSim::Fpga::current();
        ASSERT_NE(m_fpga, nullptr);
        m_fpga->poke(0x505, 1); // 50 Hz
        ASSERT_TRUE(NxSim::ScenarioFile::write(NxSim::Scenario::defaults(0)));
    }
    // The trend registers as the FPGA context programs them, then the start command.
    void program(uint32_t period, uint32_t word1, uint32_t start = 0, uint32_t stop = 0)
    {
        const uint32_t words[4] = {word1, 0x40000000, 0x80000000, 0xC0000000};
        for (uint16_t i = 0; i < 4; ++i)
            m_fpga->poke(uint16_t(0x900 + i), words[i]);
        m_fpga->poke(0x907, period);
        m_fpga->poke(0x908, start);
        m_fpga->poke(0x909, stop);
        m_fpga->poke(0x90A, 1);
    }
    // Measures every instant up to `to` and gives the trend frame types due at each.
    std::vector<std::pair<int64_t, std::vector<int>>> run(int64_t from, int64_t to)
    {
        std::vector<std::pair<int64_t, std::vector<int>>> due;
        for (int64_t t = from; t <= to; t += SIMT_TICK) {
            NxSim::FrameProducer::instance().advanceTo(t);
            std::vector<int> types;
            for (int type = 8; type <= 15; ++type)
                if (NxSim::FrameProducer::instance().eventFrameDue(type + 1))
                    types.push_back(type);
            if (!types.empty())
                due.emplace_back(t, types);
        }
        return due;
    }
    static SimtFrame frame(int type)
    {
        SimtFrame f(NxSim::Soc::frameSize(type + 1));
        NxSim::FrameProducer::instance().fill(type + 1, f.data(), unsigned(f.size()));
        return f;
    }
    // Frame offset of a trend entry for the registers as they are.
    unsigned at(int type, int measure, int entry) const
    {
        const NxSim::TrendLayout layout(NxSim::TrendRegisters::read(m_fpga), type);
        const NxSim::TrendEntry* e = layout.find(measure, entry);
        EXPECT_NE(e, nullptr) << measure << "/" << entry;
        return e ? e->offset + 8 : 0;
    }

    NxSim::Fpga* m_fpga = nullptr;
};

TEST(SimTrendLayout, EntriesFollowTheRegisters)
{
    NxSim::TrendRegisters r;
    r.selection[0] = 0x00000004;              // Urms
    r.selection[1] = 0x40000000 | (1u << 16); // U-h
    // U-h from rank 1 to 25, odd ranks only; U-ih 0 to 3.
    r.ranges[1] = 0x80000000u | (3u << 23) | (0u << 16) | (25u << 7) | 1u;
    const NxSim::TrendLayout layout(r, 8);
    struct Expected {
        int measure, entry;
        unsigned offset, size;
    };
    const Expected expected[] = {{1, 0, 72, 8},     {1, 3, 96, 8},     {4, 0, 104, 12},  {4, 2, 128, 24},
                                 {4, 4, 164, 24},   {47, 0, 188, 156}, {47, 1, 344, 12}, {47, 2, 356, 12},
                                 {47, 3, 368, 144}, {47, 4, 512, 144}};
    for (const Expected& e : expected) {
        const NxSim::TrendEntry* got = layout.find(e.measure, e.entry);
        ASSERT_NE(got, nullptr) << e.measure << "/" << e.entry;
        EXPECT_EQ(got->offset, e.offset) << e.measure << "/" << e.entry;
        EXPECT_EQ(got->size, e.size) << e.measure << "/" << e.entry;
    }
    EXPECT_EQ(layout.size(), 656u);
    EXPECT_EQ(layout.ranks(47).size(), 13u);
    EXPECT_EQ(layout.angleRanks(47).front(), 3);
    NxSim::TrendRegisters timeOnly;
    timeOnly.selection[0] = 0;
    EXPECT_EQ(NxSim::TrendLayout(timeOnly, 8).size(), 104u);
    EXPECT_EQ(NxSim::TrendLayout(NxSim::TrendRegisters(), 8).size(), 108u); // the default selects Hz
    // The spectra are laid out in the 3-second trend frame only.
    r.selection[2] = 0x80000000u | (1u << 17); // UBIN
    EXPECT_EQ(NxSim::TrendLayout(r, 10).size(), 656u + 18000u);
    EXPECT_EQ(NxSim::TrendLayout(r, 8).size(), 656u);
}

// The period code selects the frame types and their periods; each comes at its boundaries.
TEST_F(SimTrendTest, FramesComeAtTheirPeriods)
{
    struct Case {
        uint32_t period;
        std::vector<std::pair<int64_t, std::vector<int>>> due; // seconds after the start
    };
    const Case cases[] = {
        {SIMT_PERIOD_1S, {{1, {8}}, {2, {8}}, {3, {8, 10}}, {4, {8}}, {5, {8}}, {6, {8, 10}}}},
        {SIMT_PERIOD_5S, {{5, {8}}}},
        {0x000000F8, {}}, // 10 s: frame 11 after 10 s only
        {0x0000DEAD, {}}, // no period
    };
    int64_t start = SIMT_BASE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        NxSim::FrameProducer::instance().reset();
        program(c.period, SIMT_ARMS_VRMS);
        const auto due = run(start, start + 6 * SIMT_SECOND);
        std::vector<std::pair<int64_t, std::vector<int>>> got;
        for (const auto& [t, types] : due)
            got.emplace_back((t - start) / SIMT_SECOND, types);
        EXPECT_EQ(got, c.due);
        start += 7200 * SIMT_SECOND;
    }
}

// Mean, minimum and maximum of the period from the windows of the same signal model; a
// swell in the second period raises that period's maximum only.
TEST_F(SimTrendTest, ValuesOfThePeriod)
{
    NxSim::Scenario s = NxSim::Scenario::defaults(0);
    ASSERT_TRUE(s.addEvent("swell start=" + std::to_string((SIMT_BASE + 1400000000LL) / SIMT_SECOND) +
                               ".4 duration=0.2 depth=20 phases=1",
                           0));
    ASSERT_TRUE(NxSim::ScenarioFile::write(s));
    program(SIMT_PERIOD_1S, SIMT_ARMS_VRMS);
    const double vrms = 230 * std::sqrt(1 + 0.0013), arms = 5 * std::sqrt(1 + 0.0013);
    NxSim::FrameProducer::instance().advanceTo(SIMT_BASE);
    std::vector<SimtFrame> frames;
    for (int64_t t = SIMT_BASE + SIMT_TICK; t <= SIMT_BASE + 3 * SIMT_SECOND; t += SIMT_TICK) {
        NxSim::FrameProducer::instance().advanceTo(t);
        if (NxSim::FrameProducer::instance().eventFrameDue(9))
            frames.push_back(frame(8));
    }
    ASSERT_EQ(frames.size(), 3u);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        const SimtFrame& f = frames[i];
        EXPECT_EQ(f[2] | f[3] << 8, int(i)); // numFrame
        EXPECT_EQ(simtTime(f, at(8, 1, 0)), SIMT_BASE + int64_t(i) * SIMT_SECOND);
        EXPECT_EQ(simtTime(f, at(8, 1, 1)), SIMT_BASE + int64_t(i + 1) * SIMT_SECOND);
        EXPECT_NEAR(simtFloat(f, at(8, 3, 0)), arms, 1e-4);     // A1 mean
        EXPECT_NEAR(simtFloat(f, at(8, 5, 0) + 4), vrms, 1e-3); // V2 mean
        EXPECT_LE(simtFloat(f, at(8, 3, 1)), arms + 1e-4);      // A1 minimum
        EXPECT_GE(simtFloat(f, at(8, 3, 3)), arms - 1e-4);      // A1 maximum
        const double v1Max = simtFloat(f, at(8, 5, 3));
        EXPECT_NEAR(v1Max, i == 1 ? 1.2 * vrms : vrms, 0.05);
        if (i == 1) {
            EXPECT_EQ(simtTime(f, at(8, 5, 4)), SIMT_BASE + 1600000000LL); // V1 maximum at its window
            EXPECT_GT(simtFloat(f, at(8, 5, 0)), vrms + 1);                // and the mean rises
        }
        // The swell's bit in the V1 flag word of the period it overlaps (a swell is 2).
        uint32_t flag = 0;
        std::memcpy(&flag, f.data() + 16, 4);
        EXPECT_EQ(flag, i == 1 ? 2u : 0u);
    }
}

// Nothing before the programmed start nor after a stop; a period change waits for the
// boundary of the period under way.
TEST_F(SimTrendTest, StartStopAndPeriodChange)
{
    const uint32_t startSeconds = uint32_t(SIMT_BASE / SIMT_SECOND) + 2;
    program(SIMT_PERIOD_1S, SIMT_ARMS_VRMS, startSeconds);
    auto due = run(SIMT_BASE, SIMT_BASE + 4 * SIMT_SECOND);
    ASSERT_FALSE(due.empty());
    EXPECT_EQ(due.front().first, SIMT_BASE + 3 * SIMT_SECOND);
    m_fpga->poke(0x90A, 2);
    EXPECT_TRUE(run(SIMT_BASE + 4 * SIMT_SECOND + SIMT_TICK, SIMT_BASE + 8 * SIMT_SECOND).empty());

    // A programmed stop ends it too; the period ending at the stop still comes.
    program(SIMT_PERIOD_1S, SIMT_ARMS_VRMS, 0, startSeconds + 8);
    due = run(SIMT_BASE + 8 * SIMT_SECOND + SIMT_TICK, SIMT_BASE + 14 * SIMT_SECOND);
    ASSERT_FALSE(due.empty());
    EXPECT_EQ(due.back().first, SIMT_BASE + 10 * SIMT_SECOND);

    // From 1 s to 5 s in the middle of a second: the second under way still ends at 1 s.
    program(SIMT_PERIOD_1S, SIMT_ARMS_VRMS);
    run(SIMT_BASE + 14 * SIMT_SECOND + SIMT_TICK, SIMT_BASE + 20 * SIMT_SECOND + 2 * SIMT_TICK);
    m_fpga->poke(0x907, SIMT_PERIOD_5S);
    due = run(SIMT_BASE + 20 * SIMT_SECOND + 3 * SIMT_TICK, SIMT_BASE + 30 * SIMT_SECOND);
    std::vector<int64_t> frame8;
    for (const auto& [t, types] : due)
        if (types.front() == 8)
            frame8.push_back((t - SIMT_BASE) / SIMT_SECOND);
    EXPECT_EQ(frame8, (std::vector<int64_t>{21, 30}));

    // Instants the board did not measure leave their period out; the next one is whole.
    m_fpga->poke(0x90A, 2);
    run(SIMT_BASE + 30 * SIMT_SECOND + SIMT_TICK, SIMT_BASE + 30 * SIMT_SECOND + SIMT_TICK);
    program(SIMT_PERIOD_1S, SIMT_ARMS_VRMS);
    run(SIMT_BASE + 30 * SIMT_SECOND + 2 * SIMT_TICK, SIMT_BASE + 31 * SIMT_SECOND + 2 * SIMT_TICK);
    due = run(SIMT_BASE + 32 * SIMT_SECOND + 3 * SIMT_TICK, SIMT_BASE + 34 * SIMT_SECOND);
    frame8.clear();
    for (const auto& [t, types] : due)
        if (types.front() == 8)
            frame8.push_back((t - SIMT_BASE) / SIMT_SECOND);
    EXPECT_EQ(frame8, (std::vector<int64_t>{34}));
}

// Whichever way the board loses its power, the FPGA comes back with its trend recording and
// its transient and surge captures off: a trend left on by the last run records nothing more.
TEST_F(SimTrendTest, APowerLossEndsTheTrendAndTheCaptures)
{
    struct Loss {
        const char* name;
        int (*power)();
    };
    const Loss losses[] = {
        {"orderly power-off", [] { return NxPowerman().shutdown(); }},
        {"reboot", [] { return NxPowerman().reboot(REBOOT_NORMAL); }},
        {"power cut, then the power-on", [] { return NxPowerman().startup(); }},
    };
    int64_t t = SIMT_BASE;
    for (const Loss& loss : losses) {
        program(SIMT_PERIOD_1S, SIMT_ARMS_VRMS);
        m_fpga->poke(0xA0E, 1);
        m_fpga->poke(0xA10, 1);
        ASSERT_FALSE(run(t, t + 2 * SIMT_SECOND).empty()) << loss.name;
        EXPECT_EQ(m_fpga->peek(0x90B), 2u) << loss.name;
        t += 2 * SIMT_SECOND + SIMT_TICK;
        ASSERT_EQ(loss.power(), 0) << loss.name;
        for (uint16_t address : {0x90A, 0x90B, 0xA0E, 0xA10})
            EXPECT_EQ(m_fpga->peek(address), 0u) << loss.name << " " << std::hex << address;
        EXPECT_TRUE(run(t, t + 3 * SIMT_SECOND).empty()) << loss.name;
        EXPECT_EQ(m_fpga->peek(0x90B), 0u) << loss.name;
        t += 3 * SIMT_SECOND + SIMT_TICK;
    }
}

} // namespace
