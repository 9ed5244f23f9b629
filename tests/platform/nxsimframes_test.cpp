#include "nxsimboard.h"
#include "nxsimcrc16.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxsimtestsupport.h"
#include "nxsocacq.h"
#include "nxsocframelayout.h"

#include <cmath>
#include <cstring>
#include <poll.h>
#include <tuple>
#include <vector>

using namespace NxSimTest;

namespace {

constexpr int64_t SIMF_TICK = 200000000LL;
constexpr int64_t SIMF_SECOND = 1000000000LL;
// A 2-hour boundary of the board clock.
constexpr int64_t SIMF_BASE = 7200LL * 100000 * SIMF_SECOND;
constexpr double SIMF_PI = 3.14159265358979323846;

using Frame = std::vector<unsigned char>;

float simfFloat(const Frame& f, unsigned off)
{
    float v = 0;
    std::memcpy(&v, f.data() + off, sizeof v);
    return v;
}
uint32_t simfWord(const Frame& f, unsigned off)
{
    uint32_t v = 0;
    std::memcpy(&v, f.data() + off, sizeof v);
    return v;
}
int64_t simfTime(const Frame& f, unsigned off)
{
    return int64_t(simfWord(f, off)) * SIMF_SECOND + simfWord(f, off + 4);
}
int16_t simfSample(const Frame& f, unsigned off)
{
    int16_t v = 0;
    std::memcpy(&v, f.data() + off, sizeof v);
    return v;
}

uint32_t simfBits(float v)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

class SimFramesTest : public BoardTest {
protected:
    void SetUp() override
    {
        NxSim::FrameProducer::instance().reset();
        m_fpga = NxSim::Fpga::current();
        ASSERT_NE(m_fpga, nullptr);
        m_fpga->poke(0x505, 1); // 50 Hz nominal: 10 cycles a window
    }
    static void use(const NxSim::Scenario& s) { ASSERT_TRUE(NxSim::ScenarioFile::write(s)); }
    static void measure(int64_t instant) { NxSim::FrameProducer::instance().advanceTo(instant); }
    static Frame frame(int socType)
    {
        Frame f(NxSim::Soc::frameSize(socType));
        NxSim::FrameProducer::instance().fill(socType, f.data(), unsigned(f.size()));
        return f;
    }
    static NxSim::Scenario scenario(int brand, std::initializer_list<std::pair<const char*, const char*>> keys)
    {
        NxSim::Scenario s = NxSim::Scenario::defaults(brand);
        for (const auto& [k, v] : keys) {
            std::string error;
            EXPECT_TRUE(s.set(k, v, &error)) << error;
        }
        return s;
    }

    // One channel's samples in a sample frame (block at its offset), scaled.
    static std::vector<double> samplesOf(const Frame& f, unsigned block, int cycles)
    {
        std::vector<double> x;
        for (int c = 0; c < cycles; ++c) {
            const float scale = simfFloat(f, block + 12288 + unsigned(4 * c));
            for (int n = 0; n < 512; ++n)
                x.push_back(simfSample(f, block + unsigned(2 * (c * 512 + n))) * double(scale));
        }
        return x;
    }

    // RMS of one channel's samples in a sample frame (block at its offset).
    static double samplesRms(const Frame& f, unsigned block, int cycles)
    {
        double sq = 0;
        for (double x : samplesOf(f, block, cycles))
            sq += x * x;
        return std::sqrt(sq / (cycles * 512));
    }

    NxSim::Fpga* m_fpga = nullptr;
};

TEST(SimCrc16, CheckValueAndZeroBody)
{
    const char digits[] = "123456789";
    EXPECT_EQ(NxSim::crc16(reinterpret_cast<const unsigned char*>(digits), 9), 0xFEE8);
    const std::vector<unsigned char> zero(464, 0);
    EXPECT_EQ(NxSim::crc16(zero.data(), zero.size() - 12), 0);
    std::vector<unsigned char> frame(21, 0xAB);
    std::memcpy(frame.data(), digits, 9);
    NxSim::sealFrame(frame.data(), frame.size());
    EXPECT_EQ(frame[9], 0xE8);
    EXPECT_EQ(frame[10], 0xFE);
    EXPECT_EQ(frame[11] | frame[12], 0);
    for (size_t i = 13; i < 21; ++i)
        EXPECT_EQ(frame[i], 0x55);
}

// The table-driven CRC against the FPGA's bit-by-bit one, on every length around the
// eight-byte steps and on a frame-sized buffer.
TEST(SimCrc16, EqualsTheBitByBitCrcOnAnyLength)
{
    auto bitwise = [](const unsigned char* data, size_t size) {
        uint16_t reg = 0;
        for (size_t i = 0; i < size; ++i) {
            reg = uint16_t(reg ^ (data[i] << 8));
            for (int bit = 0; bit < 8; ++bit)
                reg = (reg & 0x8000) ? uint16_t((reg << 1) ^ 0x8005) : uint16_t(reg << 1);
        }
        return reg;
    };
    std::vector<unsigned char> bytes(50008);
    uint32_t x = 12345;
    for (unsigned char& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<unsigned char>(x >> 16);
    }
    for (size_t n = 0; n <= 40; ++n)
        EXPECT_EQ(NxSim::crc16(bytes.data() + 3, n), bitwise(bytes.data() + 3, n)) << n;
    EXPECT_EQ(NxSim::crc16(bytes.data(), bytes.size()), bitwise(bytes.data(), bytes.size()));
}

// Known installations: the frames carry the textbook values of their scenario.
TEST_F(SimFramesTest, AggregatedValuesEqualTheAnalyticOnes)
{
    struct Case {
        const char* name;
        int brand;
        uint32_t nominalReg;
        std::initializer_list<std::pair<const char*, const char*>> keys;
        double v, a, phiDeg, f;
        double vh[2], ah[2]; // percent of 3rd and 5th
        int cycles;
    };
    const Case cases[] = {
        {"default 230 V", 0, 1, {}, 230, 5, -std::acos(0.9) * 180 / SIMF_PI, 50, {3, 2}, {3, 2}, 10},
        {"pure sine PF 0.8",
         0,
         1,
         {{"V.h3", "0"}, {"V.h5", "0"}, {"A.h3", "0"}, {"A.h5", "0"}, {"A.rms", "10"}, {"A.phase", "-36.8698976458"}},
         230,
         10,
         -36.8698976458,
         50,
         {0, 0},
         {0, 0},
         10},
        {"120 V 60 Hz, 10 % 5th",
         1,
         0,
         {{"V.h3", "0"}, {"V.h5", "10"}, {"A.h3", "0"}, {"A.h5", "20"}, {"A.rms", "2"}, {"A.phase", "0"}},
         120,
         2,
         0,
         60,
         {0, 10},
         {0, 20},
         12},
        {"leading, 49.5 Hz",
         0,
         1,
         {{"frequency", "49.5"}, {"A.phase", "30"}, {"V.rms", "100"}},
         100,
         5,
         30,
         49.5,
         {3, 2},
         {3, 2},
         10},
    };
    int64_t instant = SIMF_BASE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_fpga->poke(0x505, c.nominalReg);
        use(scenario(c.brand, c.keys));
        instant += SIMF_TICK;
        measure(instant);
        const Frame f1a = frame(5), f2 = frame(6), f1b = frame(20), f0a = frame(1);
        const double orders[2] = {3, 5};
        double vr = 1, ar = 1, vt = 0, at = 0, p = std::cos(c.phiDeg * SIMF_PI / 180);
        for (int i = 0; i < 2; ++i) {
            vr += c.vh[i] * c.vh[i] / 1e4;
            ar += c.ah[i] * c.ah[i] / 1e4;
            vt += c.vh[i] * c.vh[i];
            at += c.ah[i] * c.ah[i];
            p += c.vh[i] * c.ah[i] / 1e4 * std::cos(orders[i] * c.phiDeg * SIMF_PI / 180);
        }
        const double vrms = c.v * std::sqrt(vr), arms = c.a * std::sqrt(ar);
        const double pPhase = c.v * c.a * p, q1 = -c.v * c.a * std::sin(c.phiDeg * SIMF_PI / 180);
        auto near = [](double got, double expected, const char* what) {
            EXPECT_NEAR(got, expected, 1e-4 * std::max(1.0, std::fabs(expected))) << what;
        };
        for (int ph = 0; ph < 3; ++ph) {
            const unsigned o = unsigned(4 * ph);
            near(simfFloat(f1a, 108 + o), vrms, "Vrms");
            near(simfFloat(f1a, 80 + o), arms, "Arms");
            near(simfFloat(f1a, 464 + o), std::sqrt(vt), "Vthdf");
            near(simfFloat(f1a, 440 + o), std::sqrt(at), "Athdf");
            near(simfFloat(f2, 80 + 44 + o), pPhase, "P");
            near(simfFloat(f2, 80 + 92 + o), q1, "Q1");
            near(simfFloat(f2, 80 + 140 + o), vrms * arms, "S");
            near(simfFloat(f2, 80 + 156 + o), pPhase / (vrms * arms), "PF");
            near(simfFloat(f2, 80 + 172 + o), std::cos(c.phiDeg * SIMF_PI / 180), "PF1");
        }
        near(simfFloat(f2, 80 + 44 + 12), 3 * pPhase, "P total");
        near(simfFloat(f2, 80 + 156 + 12), pPhase / (vrms * arms), "PF total");
        near(simfFloat(f1b, 368), c.f, "window Hz");
        near(simfFloat(f1b, 80), c.f, "half-cycle Hz");
        near(simfFloat(f1a, 528 + 4 * (4 * 128 + 1)), c.v * std::sqrt(3.0), "U1 fundamental");
        // Its own samples give the frame's RMS; the window has the cycles of the nominal.
        EXPECT_NEAR(samplesRms(f0a, 24, c.cycles), simfFloat(f1a, 108), 1e-3 * vrms);
        EXPECT_NEAR(samplesRms(f0a, 37032, c.cycles), simfFloat(f1a, 80), 1e-3 * arms);
        EXPECT_NEAR(samplesRms(f0a, 74040, c.cycles), simfFloat(f1a, 96), 1e-3 * vrms * std::sqrt(3.0));
        EXPECT_NE(simfTime(f0a, 111056 + unsigned(8 * (c.cycles - 1))), 0);
        if (c.cycles < 12) {
            EXPECT_EQ(simfTime(f0a, 111056 + 8 * 11), 0);
            EXPECT_EQ(simfWord(f1b, 1044 + 4 * 23), 0xFFFFFFFFu); // unused half cycles stay invalid
        }
        // The first window lasts its cycles; the next ones start where the previous ended.
        if (&c == cases)
            EXPECT_NEAR(double(simfTime(f1b, 5660) - simfTime(f1b, 5652)), c.cycles / c.f * 1e9, 2);
        else
            EXPECT_EQ(simfTime(f1b, 5652), instant - SIMF_TICK);
        EXPECT_EQ(simfTime(f1b, 5660), instant);
        EXPECT_EQ(simfTime(f1b, 3540 + 8 * unsigned(2 * c.cycles - 1)), instant) << "last half cycle";
        // A block's stamp is the time of its last sample, one sample step before the window's end.
        const double stepNs = double(instant - simfTime(f1b, 5652)) / (c.cycles * 512);
        EXPECT_NEAR(double(simfTime(f0a, 111056 + 8 * unsigned(c.cycles - 1))), double(instant) - stepNs, 1)
            << "last cycle";
        // The zero-crossing words: where V, A and U first cross zero upwards in the first cycle.
        for (unsigned role = 0; role < 3; ++role) {
            const unsigned block = 24 + 37008 * role;
            const unsigned zero = simfWord(f0a, 111048 + 2 * role) & 0xFFFF;
            ASSERT_LT(zero, 512u) << role;
            EXPECT_GE(simfSample(f0a, block + 2 * zero), 0) << role;
            EXPECT_LT(simfSample(f0a, block + 2 * (zero > 0 ? zero - 1 : 511)), 0) << role;
            for (unsigned n = 1; n < zero; ++n)
                EXPECT_FALSE(simfSample(f0a, block + 2 * (n - 1)) < 0 && simfSample(f0a, block + 2 * n) >= 0) << n;
        }
        for (const Frame* f : {&f1a, &f2, &f1b, &f0a}) {
            const size_t n = f->size();
            EXPECT_EQ((*f)[n - 12] | (*f)[n - 11] << 8, NxSim::crc16(f->data(), n - 12));
        }
    }
}

// 3 s, 10 s and 10-minute values aggregate the windows class-A style on the board clock.
TEST_F(SimFramesTest, LongerIntervalsAggregateTheWindows)
{
    use(scenario(0, {{"V.h3", "0"}, {"V.h5", "0"}}));
    int64_t instant = SIMF_BASE;
    for (int i = 0; i < 14; ++i)
        measure(instant += SIMF_TICK);
    // V1 230 V for 14 windows, then one at 115 V.
    NxSim::Scenario half = scenario(0, {{"V.h3", "0"}, {"V.h5", "0"}, {"V1.rms", "115"}});
    use(half);
    measure(instant += SIMF_TICK);
    ASSERT_EQ(instant % (3 * SIMF_SECOND), 0);
    const Frame f3 = frame(7), f4 = frame(8), hz = frame(24);
    EXPECT_NEAR(simfFloat(f3, 116), std::sqrt((14 * 230.0 * 230 + 115.0 * 115) / 15), 1e-3);
    EXPECT_NEAR(simfFloat(f3, 120), 230, 1e-3);
    EXPECT_EQ(simfTime(f3, 32624), instant);
    EXPECT_NEAR(double(instant - simfTime(f3, 32616)), 3e9, 1e3);
    EXPECT_NEAR(simfFloat(hz, 80), 50, 1e-4);
    EXPECT_EQ(simfTime(hz, 92), instant);
    EXPECT_GT(simfFloat(f4, 80 + 140 + 12), 0); // S total of the 3 s power values
    EXPECT_EQ(simfWord(f3, 80), 0xFFFFFFFFu);   // reserved words stay invalid
    // Frame numbers count per type.
    const Frame again = frame(7);
    EXPECT_EQ((again[2] | again[3] << 8) - (f3[2] | f3[3] << 8), 1);
    measure(instant += SIMF_TICK);
    const Frame next = frame(5);
    EXPECT_NEAR(simfFloat(next, 108), 115, 1e-3); // a new window

    // Ten minutes of 3 s values: the first one above, then V1 115 V; Pst and Plt from the
    // scenario.
    half.pst = 0.7;
    half.plt = 0.6;
    use(half);
    while (instant % (600 * SIMF_SECOND) != 0)
        measure(instant += SIMF_TICK);
    const Frame tenMin = frame(21);
    const double first = (14 * 230.0 * 230 + 115.0 * 115) / 15;
    EXPECT_NEAR(simfFloat(tenMin, 116), std::sqrt((first + 199 * 115.0 * 115) / 200), 1e-3);
    EXPECT_NEAR(simfFloat(tenMin, 276), 0.7, 1e-6);
    EXPECT_NEAR(simfFloat(tenMin, 288), 0.6, 1e-6);
    EXPECT_EQ(simfTime(tenMin, 32624), instant);
    EXPECT_EQ(simfWord(tenMin, 80), 0u);
}

// Over one 10-minute interval, 45 s at +1,840 W a phase (230 V, 10 A, PF 0.8) then 555 s with
// the currents reversed: the interval's powers are the mean of its windows' powers, signs
// kept, while its voltages and currents stay the RMS of the windows'.
TEST_F(SimFramesTest, TenMinutePowersAreTheMeanOfTheWindows)
{
    auto load = [this](const char* phase) {
        use(scenario(
            0, {{"V.h3", "0"}, {"V.h5", "0"}, {"A.h3", "0"}, {"A.h5", "0"}, {"A.rms", "10"}, {"A.phase", phase}}));
    };
    const double phi = std::acos(0.8) * 180 / SIMF_PI;
    load(std::to_string(-phi).c_str());
    int64_t instant = SIMF_BASE;
    for (int i = 0; i < 45 * 5; ++i)
        measure(instant += SIMF_TICK);
    load(std::to_string(180 - phi).c_str());
    while (instant % (600 * SIMF_SECOND) != 0)
        measure(instant += SIMF_TICK);
    const Frame tenMin = frame(21);
    const unsigned energy = 32632;
    const double share = 45.0 / 600; // of the windows at +P
    const double p = 1840 * (share - (1 - share)), q = 1380 * (share - (1 - share));
    for (unsigned c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const double n = c == 3 ? 3 : 1;
        EXPECT_NEAR(simfFloat(tenMin, energy + 44 + 4 * c), n * p, n * 0.5);     // P
        EXPECT_NEAR(simfFloat(tenMin, energy + 92 + 4 * c), n * q, n * 0.5);     // Q1
        EXPECT_NEAR(simfFloat(tenMin, energy + 140 + 4 * c), n * 2300, n * 0.5); // S
        EXPECT_NEAR(simfFloat(tenMin, energy + 156 + 4 * c), p / 2300, 1e-3);    // PF of the means
    }
    EXPECT_NEAR(simfFloat(tenMin, 88), 10, 1e-3);   // Arms L1
    EXPECT_NEAR(simfFloat(tenMin, 116), 230, 1e-3); // Vrms L1
}

// A 50 % dip on V1 for 100 ms shows in the half cycles it covers, and only there.
TEST_F(SimFramesTest, DipShowsInItsHalfCyclesOnly)
{
    const int64_t instant = SIMF_BASE + SIMF_TICK;
    const int64_t windowStart = instant - SIMF_TICK;
    NxSim::Scenario s = scenario(0, {{"V.h3", "0"}, {"V.h5", "0"}});
    ASSERT_TRUE(s.addEvent("dip start=+0.04 duration=0.1 depth=50 phases=1", windowStart));
    use(s);
    measure(instant);
    const Frame f1b = frame(20), f1a = frame(5);
    for (int i = 0; i < 20; ++i) {
        const bool in = i >= 4 && i < 14;
        EXPECT_NEAR(simfFloat(f1b, 1044 + unsigned(4 * i)), in ? 115 : 230, 0.05) << "V1 half cycle " << i;
        EXPECT_NEAR(simfFloat(f1b, 1044 + 96 + unsigned(4 * i)), 230, 0.05) << "V2 half cycle " << i;
    }
    EXPECT_NEAR(simfFloat(f1a, 108), std::sqrt((10 * 115.0 * 115 + 10 * 230.0 * 230) / 20), 0.05);
    EXPECT_NEAR(simfFloat(f1a, 112), 230, 0.05);
}

// Each kind of event changes the windows it covers as it says.
TEST_F(SimFramesTest, EventsChangeTheWindowsTheyCover)
{
    struct Case {
        const char* event;
        unsigned offset; // in "Frame1a" (type 4), or "Frame1b" when half
        bool half;
        double expected, tolerance;
    };
    const Case cases[] = {
        {"swell depth=20 phases=2", 112, false, 276, 0.05},
        {"swell depth=20 phases=2", 108, false, 230, 0.05},
        {"interruption phases=123", 116, false, 0, 1e-3},
        {"rvc depth=10 phases=1", 108, false, 253, 0.05},
        {"frequency frequency=51", 368, true, 51, 1e-4},
        {"inrush peak=50 decay=1000 phases=1", 80, false, 50, 0.05},
        {"inrush peak=50 decay=1000 phases=1", 84, false, 5, 1e-3},
        {"signalling depth=5 frequency=175 phases=1", 14540, false, 11.5, 0.05},
        {"signalling depth=5 frequency=175 phases=1", 14544, false, 0, 0.05},
    };
    m_fpga->poke(0x502, simfBits(175.0f));
    int64_t instant = SIMF_BASE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        NxSim::FrameProducer::instance().reset();
        NxSim::Scenario s = scenario(0, {{"V.h3", "0"}, {"V.h5", "0"}, {"A.h3", "0"}, {"A.h5", "0"}});
        instant += 10 * SIMF_SECOND;
        ASSERT_TRUE(s.addEvent(std::string(c.event) + " start=+0 duration=100", instant - SIMF_SECOND));
        use(s);
        measure(instant);
        EXPECT_NEAR(simfFloat(frame(c.half ? 20 : 5), c.offset), c.expected, c.tolerance);
    }
}

// The frequency drifts slowly around the scenario's; a window takes it at its middle.
TEST_F(SimFramesTest, FrequencyDriftsSlowly)
{
    use(scenario(0, {{"drift", "0.1"}, {"drift_period", "100"}, {"V.ih2.5", "1"}}));
    const int64_t instant = SIMF_BASE + 25 * SIMF_SECOND + SIMF_TICK / 2; // middle at a quarter period
    measure(instant);
    const Frame f1b = frame(20), f1a = frame(5);
    EXPECT_NEAR(simfFloat(f1b, 368), 50.1, 1e-4);
    EXPECT_NEAR(double(simfTime(f1b, 5660) - simfTime(f1b, 5652)), 10 / 50.1 * 1e9, 2);
    EXPECT_NEAR(simfFloat(f1a, 9760 + 4 * 2), 2.3, 1e-4); // V1 inter-harmonic group 2
}

// A window starts where the previous one ended, at either nominal frequency and any drift;
// a late instant stretches it, a longer gap or a clock set back starts the sequence afresh.
TEST_F(SimFramesTest, WindowsFollowOnThroughLateInstantsAndStartAfreshAfterGaps)
{
    struct Step {
        int64_t after; // from the previous instant
        bool follows;
    };
    struct Case {
        const char* name;
        uint32_t nominalReg;
        int brand;
        const char* frequency;
        int cycles;
    };
    const Case cases[] = {{"50 Hz nominal, 49.7 Hz", 1, 0, "49.7", 10}, {"60 Hz nominal, 60.4 Hz", 0, 1, "60.4", 12}};
    const Step steps[] = {{SIMF_TICK, false},    {SIMF_TICK, true},      {2 * SIMF_TICK, true},
                          {3 * SIMF_TICK, true}, {4 * SIMF_TICK, false}, {10 * SIMF_SECOND, false},
                          {SIMF_TICK, true},     {-SIMF_SECOND, false},  {SIMF_TICK, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NxSim::FrameProducer::instance().reset();
        m_fpga->poke(0x505, c.nominalReg);
        use(scenario(c.brand, {{"frequency", c.frequency}, {"drift", "0.2"}, {"drift_period", "3"}}));
        int64_t instant = SIMF_BASE, previousEnd = -1;
        for (const Step& step : steps) {
            instant += step.after;
            SCOPED_TRACE(instant - SIMF_BASE);
            measure(instant);
            const Frame f1a = frame(5), f1b = frame(20);
            const int64_t start = simfTime(f1a, 32584), end = simfTime(f1a, 32592);
            EXPECT_EQ(end, instant);
            if (step.follows)
                EXPECT_EQ(start, previousEnd);
            else
                EXPECT_NEAR(double(end - start), c.cycles / simfFloat(f1b, 368) * 1e9, 1000); // its cycles
            EXPECT_EQ(simfTime(f1b, 5652), start);
            EXPECT_EQ(simfTime(f1b, 5660), end);
            previousEnd = end;
        }
    }
}

// A channel beyond its input range shows saturation in its flag word.
TEST_F(SimFramesTest, OutOfRangeChannelsAreFlagged)
{
    use(scenario(0, {{"V2.rms", "1500"}}));
    measure(SIMF_BASE + SIMF_TICK);
    const Frame f1a = frame(5), f1b = frame(20), f0b = frame(2);
    // The first marking word: bit i for channel i of V1, A1, U1, V2, A2, U2, V3, A3, U3, VN,
    // AN; V2 only, U2 stays in its range. The flag words carry events only.
    EXPECT_EQ(simfWord(f1a, 8), 0x8u);
    EXPECT_EQ(simfWord(f1b, 8), 0x8u);
    EXPECT_EQ(simfWord(f0b, 4), 0x8u);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(simfWord(f1a, 16 + unsigned(4 * i)), 0u) << i;
        EXPECT_EQ(simfWord(f1b, 16 + unsigned(4 * i)), 0u) << i;
    }
}

// The flag words of a window carry the disturbance bits of the voltage events it overlaps,
// on the channels of the phases they touch; a rebuilt voltage (V3 left out, three phases and
// four wires) those of the phases it is made of, not its own phase's, which it has no input for.
TEST_F(SimFramesTest, EventsShowInTheFlagWords)
{
    const struct {
        uint32_t code;
        uint32_t expected[11]; // V1, A1, U1, V2, A2, U2, V3, A3, U3, VN, AN
    } cases[] = {{0, {1, 0, 0, 0, 0, 0, 2, 0, 0, 2, 0}}, {183, {1, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0}}};
    int64_t base = SIMF_BASE;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        NxSim::FrameProducer::instance().reset();
        m_fpga->poke(0x504, c.code);
        NxSim::Scenario s = scenario(0, {});
        const int64_t instant = base + SIMF_TICK;
        ASSERT_TRUE(s.addEvent("dip start=+0.05 duration=0.05 depth=30 phases=1", instant - SIMF_TICK));
        ASSERT_TRUE(s.addEvent("swell start=+0.1 duration=1 depth=10 phases=3N", instant - SIMF_TICK));
        use(s);
        measure(instant);
        const Frame f1a = frame(5);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(simfWord(f1a, 16 + unsigned(4 * i)), c.expected[i]) << i;
        // The 150/180-cycle frame carries the words of its whole interval; the last window, none.
        base += 3 * SIMF_SECOND;
        for (int64_t t = instant + SIMF_TICK; t <= base; t += SIMF_TICK)
            measure(t);
        const Frame f1aLast = frame(5), f3 = frame(7);
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(simfWord(f3, 16 + unsigned(4 * i)), c.expected[i]) << i;
            EXPECT_EQ(simfWord(f1aLast, 16 + unsigned(4 * i)), 0u) << i;
        }
    }
    m_fpga->poke(0x504, 0);
}

// A surge above its threshold with surge detection on gives both surge frames.
TEST_F(SimFramesTest, SurgeAboveItsThresholdGivesTheSurgeFrames)
{
    m_fpga->poke(0xA18, simfBits(1000.0f)); // V2E
    m_fpga->poke(0xA10, 1);
    const int64_t instant = SIMF_BASE + SIMF_TICK;
    NxSim::Scenario s = scenario(0, {});
    ASSERT_TRUE(s.addEvent("surge start=+0.02 peak=4000 decay=0.00005 phases=23", instant - SIMF_TICK));
    use(s);
    measure(instant);
    NxSim::FrameProducer& fpga = NxSim::FrameProducer::instance();
    EXPECT_FALSE(fpga.eventFrameDue(17)); // transient capture not armed
    ASSERT_TRUE(fpga.eventFrameDue(18));
    ASSERT_TRUE(fpga.eventFrameDue(19));
    const Frame f14 = frame(18), f15 = frame(19);
    EXPECT_EQ(simfWord(f14, 28), 0x2u); // first trigger channel L2E: bit 1
    EXPECT_EQ(simfWord(f14, 32), 0x2u); // only L2E above its threshold
    EXPECT_EQ(simfTime(f14, 36), instant - SIMF_TICK + 20000000LL);
    EXPECT_NEAR(simfFloat(f14, 64 + 20), 4000, 1e-3); // peak of V2E
    EXPECT_EQ(simfWord(f14, 64), 0xFFFFFFFFu);        // V1E not measured
    EXPECT_EQ(simfWord(f14, 136 + 24), 0xFFFFFFFFu);  // second block unused
    const float scale = simfFloat(f15, 28 + 4100 + 4096);
    EXPECT_NEAR(simfSample(f15, 28 + 4100 + 2 * 511) * scale, 4000, 1); // the trigger at sample 511
    EXPECT_EQ(simfSample(f15, 28 + 4100 + 2 * 510), 0);
    EXPECT_EQ(simfSample(f15, 28 + 2 * 511), 0);
    measure(instant + SIMF_TICK);
    EXPECT_FALSE(fpga.eventFrameDue(18)); // one capture per surge
}

// Two surges in one window take the first two surge blocks, in the order they began.
TEST_F(SimFramesTest, EverySurgeOfTheWindowHasItsBlock)
{
    for (unsigned c = 0; c < 4; ++c)
        m_fpga->poke(uint16_t(0xA17 + c), simfBits(1000.0f));
    m_fpga->poke(0xA10, 1);
    const int64_t instant = SIMF_BASE + SIMF_TICK;
    NxSim::Scenario s = scenario(0, {});
    ASSERT_TRUE(s.addEvent("surge start=+0.08 peak=3000 decay=0.00005 phases=3", instant - SIMF_TICK));
    ASSERT_TRUE(s.addEvent("surge start=+0.02 peak=4000 decay=0.00005 phases=1N", instant - SIMF_TICK));
    use(s);
    measure(instant);
    ASSERT_TRUE(NxSim::FrameProducer::instance().eventFrameDue(18));
    const Frame f14 = frame(18), f15 = frame(19);
    struct Block {
        unsigned channels;
        int64_t trigger;
        float peak;
    };
    const Block blocks[] = {{0x9, instant - SIMF_TICK + 20000000LL, 4000},
                            {0x4, instant - SIMF_TICK + 80000000LL, 3000}};
    for (unsigned b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        const unsigned at = 28 + 108 * b, raw = 28 + 16416 * b;
        EXPECT_EQ(simfWord(f14, at + 4), blocks[b].channels);
        EXPECT_EQ(simfTime(f14, at + 8), blocks[b].trigger);
        EXPECT_NEAR(simfFloat(f14, at + 24), blocks[b].peak, 1e-3);
        EXPECT_EQ(simfTime(f15, raw + 16408), blocks[b].trigger - 511 * 500);
        EXPECT_EQ(simfWord(f14, at), b == 0 ? 0x1u : 0x4u) << "the first channel triggered: L1E, L3E";
        for (unsigned c = 0; c < 4; ++c) {
            const bool hit = (blocks[b].channels >> c) & 1u;
            const unsigned ch = raw + 4100 * c;
            EXPECT_NEAR(simfSample(f15, ch + 2 * 511) * simfFloat(f15, ch + 4096), hit ? blocks[b].peak : 0, 1)
                << "channel " << c;
        }
    }
    EXPECT_EQ(simfWord(f14, 28 + 2 * 108 + 4), 0u); // third block unused
    EXPECT_EQ(simfTime(f15, 28 + 2 * 16416 + 16408), 0);
}

// Transients and surges share one capture counter: a capture's number is the frame number
// of its characteristics (and of both surge frames) and marks its trigger sample frames.
TEST_F(SimFramesTest, CapturesTakeTheNextNumberInEveryFrameOfTheirs)
{
    using namespace NxSocFrameLayout;
    m_fpga->poke(0xA0E, 1);
    m_fpga->poke(0xA10, 1);
    m_fpga->poke(0xA00, simfBits(100.0f));  // V1 transient threshold
    m_fpga->poke(0xA03, simfBits(100.0f));  // VN
    m_fpga->poke(0xA17, simfBits(1000.0f)); // V1E surge threshold
    NxSim::Scenario s = scenario(0, {});
    ASSERT_TRUE(s.addEvent("transient start=+0.1 peak=800 decay=0.0005 phases=1N", SIMF_BASE));
    ASSERT_TRUE(s.addEvent("surge start=+0.3 peak=4000 decay=0.00005 phases=1", SIMF_BASE));
    ASSERT_TRUE(s.addEvent("transient start=+0.5 peak=800 decay=0.0005 phases=1", SIMF_BASE));
    use(s);
    NxSim::FrameProducer& fpga = NxSim::FrameProducer::instance();
    struct Expected {
        int64_t instant;
        bool transient, surge;
        uint16_t capture;
    };
    const Expected steps[] = {{SIMF_BASE + SIMF_TICK, true, false, 0},
                              {SIMF_BASE + 2 * SIMF_TICK, true, true, 1}, // the surge (the transient of a surge too)
                              {SIMF_BASE + 3 * SIMF_TICK, true, false, 3},
                              {SIMF_BASE + 4 * SIMF_TICK, false, false, 0}};
    for (const Expected& e : steps) {
        SCOPED_TRACE(e.instant - SIMF_BASE);
        measure(e.instant);
        const Frame f0a = frame(1), f0d = frame(4);
        EXPECT_EQ(fpga.eventFrameDue(17), e.transient);
        EXPECT_EQ(fpga.eventFrameDue(18), e.surge);
        EXPECT_EQ(simfWord(f0a, PHASE_TRANS_MARKER), e.transient ? TRANS_MARKED : 0u);
        for (unsigned slot = 1; slot < TRANS_SLOTS; ++slot)
            EXPECT_EQ(simfWord(f0a, transCaptureNumberAt(PHASE_TRANS_FIRST, PHASE_ROLES, slot)), TRANS_NONE);
        if (!e.transient) {
            EXPECT_EQ(simfWord(f0a, transCaptureNumberAt(PHASE_TRANS_FIRST, PHASE_ROLES, 0)), TRANS_NONE);
            continue;
        }
        if (e.surge) {
            const Frame f14 = frame(18), f15 = frame(19);
            EXPECT_EQ(simfWord(f14, 0) >> 16, e.capture + 1u) << "the surge after the transient of its window";
            EXPECT_EQ(simfWord(f15, 0) >> 16, e.capture + 1u);
            EXPECT_EQ(simfWord(f14, SURGE_COUNT), 1u);
            EXPECT_EQ(simfWord(f15, SURGE_COUNT), 1u);
        }
        const Frame f13 = frame(17);
        EXPECT_EQ(simfWord(f13, 0) >> 16, e.capture);
        EXPECT_EQ(simfWord(f0a, transCaptureNumberAt(PHASE_TRANS_FIRST, PHASE_ROLES, 0)), e.capture);
        EXPECT_NE(simfWord(f0a, transTriggerIndexAt(PHASE_TRANS_FIRST, PHASE_ROLES, 0, 0)), TRANS_NONE);
        EXPECT_EQ(simfWord(f0a, transTriggerIndexAt(PHASE_TRANS_FIRST, PHASE_ROLES, 0, 1)), TRANS_NONE) << "A1";
        EXPECT_EQ(simfWord(f0d, NEUTRAL_TRANS_MARKER), TRANS_MARKED);
        EXPECT_EQ(simfWord(f0d, transCaptureNumberAt(NEUTRAL_TRANS_FIRST, NEUTRAL_ROLES, 0)), e.capture);
        const bool neutral = e.capture == 0;
        EXPECT_EQ(simfWord(f0d, transTriggerIndexAt(NEUTRAL_TRANS_FIRST, NEUTRAL_ROLES, 0, 0)) != TRANS_NONE, neutral)
            << "VN";
    }
}

// The three-phase THD, the harmonic sequence ratios and the instantaneous flicker of the
// 10/12-cycle and 150/180-cycle frames.
TEST_F(SimFramesTest, DistortionAndFlickerWords)
{
    struct Case {
        const char* name;
        std::initializer_list<std::pair<const char*, const char*>> keys;
        double vthde, athde;
        double vxhr[3], axhr[3]; // positive, negative, zero sequence
        double pinst;
    };
    const Case cases[] = {
        {"default", {}, std::sqrt(13.0), std::sqrt(13.0), {0, 2, 3}, {0, 2, 3}, 0.09 / 0.5096},
        {"7th on V, none on A, Pst 1",
         {{"V.h7", "4"}, {"A.h3", "0"}, {"A.h5", "0"}, {"pst", "1"}},
         std::sqrt(29.0),
         0,
         {4, 2, 3},
         {0, 0, 0},
         1 / 0.5096},
    };
    int64_t instant = SIMF_BASE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NxSim::FrameProducer::instance().reset();
        use(scenario(0, c.keys));
        for (int i = 0; i < 15; ++i)
            measure(instant += SIMF_TICK);
        const Frame f1a = frame(5), f3 = frame(7);
        for (unsigned shift : {0u, 32u}) {
            const Frame& f = shift ? f3 : f1a;
            EXPECT_NEAR(simfFloat(f, 476 + shift), c.athde, 1e-3);
            EXPECT_NEAR(simfFloat(f, 480 + shift), c.vthde, 1e-3);
            for (unsigned q = 0; q < 3; ++q) {
                EXPECT_NEAR(simfFloat(f, 14024 + shift + 8 * q), c.axhr[q], 1e-3) << "A sequence " << q;
                EXPECT_NEAR(simfFloat(f, 14028 + shift + 8 * q), c.vxhr[q], 1e-3) << "V sequence " << q;
            }
        }
        for (unsigned p = 0; p < 3; ++p) {
            EXPECT_NEAR(simfFloat(f1a, 256 + 4 * p), c.pinst, 1e-5);
            EXPECT_NEAR(simfFloat(f3, 264 + 4 * p), c.pinst, 1e-5);
        }
    }
}

// A window an event touches keeps the inter-harmonics of its scenario, with what the event
// does to them: a dip scales them, a mains-signalling tone between two orders joins its group.
TEST_F(SimFramesTest, EventWindowsKeepTheScenarioInterHarmonics)
{
    struct Case {
        const char* event;
        unsigned group;
        double expected;
    };
    const Case cases[] = {
        {"dip depth=50 phases=1", 2, 1.15},
        {"dip depth=50 phases=2", 2, 2.3},
        {"signalling depth=5 frequency=175 phases=1", 3, 11.5},
        {"signalling depth=5 frequency=175 phases=1", 2, 2.3},
        {"swell depth=20 phases=1", 2, 2.76},
    };
    int64_t instant = SIMF_BASE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        NxSim::FrameProducer::instance().reset();
        NxSim::Scenario s = scenario(0, {{"V.ih2.5", "1"}});
        instant += 10 * SIMF_SECOND;
        ASSERT_TRUE(s.addEvent(std::string(c.event) + " start=+0 duration=100", instant - SIMF_SECOND));
        use(s);
        measure(instant);
        EXPECT_NEAR(simfFloat(frame(5), 9760 + 4 * c.group), c.expected, 1e-3); // V1 groups
    }
}

bool simfReadable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

// A transient above the programmed threshold gives a transient frame while capture is
// armed, none otherwise.
TEST_F(SimFramesTest, ArmedTransientGivesItsFrame)
{
    auto clock = std::make_shared<NxSim::ManualSocClock>(SIMF_BASE);
    NxSim::Soc::setClock(clock);
    m_fpga->setBits(0x106, 0x2, true);
    m_fpga->poke(0xA00, simfBits(100.0f)); // V1 threshold
    for (int armed = 1; armed >= 0; --armed) {
        SCOPED_TRACE(armed ? "armed" : "not armed");
        m_fpga->poke(0xA0E, armed ? 1 : 2);
        NxSim::Scenario s = scenario(0, {});
        const int64_t instant = clock->nowNs() + SIMF_TICK;
        ASSERT_TRUE(s.addEvent("transient start=+0.1 peak=800 decay=0.0005 phases=1", instant - SIMF_TICK));
        use(s);
        NxSocAcq soc;
        ASSERT_EQ(soc.init(), 0);
        ASSERT_EQ(soc.allocBuffer(17, 1224, 2), 0);
        ASSERT_EQ(soc.allocBuffer(1, 111312, 2), 0);
        ASSERT_EQ(soc.startAcq(), 0);
        ASSERT_TRUE(clock->settle(10000));
        clock->advance(SIMF_TICK);
        ASSERT_TRUE(clock->settle(10000));
        std::vector<int> types;
        Frame transient, samples;
        while (simfReadable(soc.getFileDesc())) {
            frametype type = 0;
            unsigned short* data = nullptr;
            ASSERT_EQ(soc.getFrame(&type, &data), 0);
            types.push_back(type);
            const auto* bytes = reinterpret_cast<const unsigned char*>(data);
            (type == 17 ? transient : samples).assign(bytes, bytes + NxSim::Soc::frameSize(type));
            soc.releaseFrame(type);
        }
        soc.stopAcq();
        if (!armed) {
            EXPECT_EQ(types, std::vector<int>{1});
            continue;
        }
        ASSERT_EQ(types, (std::vector<int>{1, 17}));
        EXPECT_EQ(simfWord(transient, 24), 1u);  // triggered by V1
        EXPECT_EQ(simfWord(transient, 28), 1u);  // one transient on V1
        EXPECT_EQ(simfWord(transient, 176), 0u); // none on V2
        EXPECT_EQ(simfTime(transient, 32), instant - SIMF_TICK / 2);
        EXPECT_GT(std::fabs(simfFloat(transient, 40)), 700);
        EXPECT_EQ(simfWord(transient, 40 + 4 + 24), 0xFFFFFFFFu); // the next characteristic is unused
        EXPECT_EQ(simfWord(samples, 111252), 2560u);              // first sample of the transient, V1
        EXPECT_EQ(simfWord(samples, 111256), 0xFFFFFFFFu);
        EXPECT_EQ(transient[1212] | transient[1213] << 8, NxSim::crc16(transient.data(), 1212));
    }
    NxSim::Soc::setClock(nullptr);
}

// nxsim changes the scenario file; the next window measures the new installation.
TEST_F(SimFramesTest, NxsimScenarioCommands)
{
    int64_t instant = SIMF_BASE;
    measure(instant += SIMF_TICK);
    EXPECT_NEAR(simfFloat(frame(5), 108), 230 * std::sqrt(1 + 0.0013), 1e-3); // the brand's default
    ToolResult r = nxsim({"scenario", "set", "V.rms", "100"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    measure(instant += SIMF_TICK);
    EXPECT_NEAR(simfFloat(frame(5), 116), 100 * std::sqrt(1 + 0.0013), 1e-3);
    r = nxsim({"scenario", "set", "V.rms", "lots"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("not a number")) << r.err.toStdString();
    r = nxsim({"scenario", "event", "swell", "start=+0", "duration=3600", "depth=10", "phases=2"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = nxsim({"scenario", "show"});
    EXPECT_TRUE(r.out.contains("event = swell start=")) << r.out.toStdString();
    // Board times keep every nanosecond through the file.
    NxSim::Scenario exact = NxSim::Scenario::defaults(0);
    ASSERT_TRUE(exact.addEvent("dip start=1797487708.000000123 duration=0.5", 0));
    NxSim::Scenario back = NxSim::Scenario::defaults(0);
    back.events.clear();
    ASSERT_TRUE(back.parse(exact.text(), 0));
    ASSERT_EQ(back.events.size(), 1u);
    EXPECT_EQ(back.events[0].startNs, 1797487708000000123LL);
    EXPECT_EQ(back.events[0].phases, 0x7u);
    // Events are on the board clock: measure a window that lies inside the swell.
    const int64_t now = NxSim::Board::instance().boardTimeNs();
    const int64_t inside = (now / SIMF_TICK + 10) * SIMF_TICK;
    measure(inside);
    const Frame f = frame(5);
    EXPECT_NEAR(simfFloat(f, 108), 100 * std::sqrt(1 + 0.0013), 1e-2);
    EXPECT_NEAR(simfFloat(f, 112), 110 * std::sqrt(1 + 0.0013), 1e-2);
    const std::string file = m_root.root().toStdString() + "/mine.txt";
    FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("# a 60 Hz site\nfrequency = 60\nV.rms = 127\n", out);
    std::fclose(out);
    ASSERT_EQ(nxsim({"scenario", "load", QString::fromStdString(file)}).exitCode, 0);
    measure(inside + SIMF_TICK);
    EXPECT_NEAR(simfFloat(frame(20), 368), 60, 1e-4);
    EXPECT_NEAR(simfFloat(frame(5), 108), 127 * std::sqrt(1 + 0.0013), 1e-2);
    out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("V.rms = 127\nbogus = 1\n", out);
    std::fclose(out);
    r = nxsim({"scenario", "load", QString::fromStdString(file)});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("line 2")) << r.err.toStdString();
    // The current sensors of the scenario are plugged in.
    EXPECT_EQ(m_fpga->peek(0x300), 0x00B000B0u);
}

} // namespace

namespace {

// The frames' value block channels in their order A1-AN, U1-U3, V1-VN.
const char* const tc_c_simfChannelNames[11] = {"A1", "A2", "A3", "AN", "U1", "U2", "U3", "V1", "V2", "V3", "VN"};

} // namespace

// The hook-up the application programs (connection codes of register 0x504, one per
// distribution system): the inputs it leaves unconnected carry the incompatible marker in the
// values and no signal in the samples, and the totals are those of the phases it measures.
TEST_F(SimFramesTest, TheHookUpDecidesWhichChannelsAndPhasesAreMeasured)
{
    struct Case {
        const char* system;
        uint32_t code;
        const char* channels; // measured, in the value block's order
        const char* powers;   // phases with a power of their own
    };
    const Case cases[] = {
        {"1 single phase, 2 wires", 5, "A1 V1", "1"},
        {"2 single phase, 3 wires", 13, "A1 AN V1 VN", "1"},
        {"3 split phases, 2 wires", 2, "A1 U1", "1"},
        {"4 split phases, 3 wires", 6, "A1 A2 U1 V1 V2", "12"},
        {"5 split phases, 4 wires", 14, "A1 A2 AN U1 V1 V2 VN", "12"},
        {"6 three phases, 3 wires", 3, "A1 A2 A3 U1 U2 U3", ""},
        {"7 three phases, 4 wires", 7, "A1 A2 A3 U1 U2 U3 V1 V2 V3", "123"},
        {"8 three phases, 5 wires, V3 rebuilt", 191, "A1 A2 A3 AN U1 U2 U3 V1 V2 V3 VN", "123"},
    };
    use(scenario(0, {}));
    int64_t instant = SIMF_BASE;
    // Everything connected: the phase powers of the installation (230 V, 5 A, PF 0.9 each).
    measure(instant += SIMF_TICK);
    const Frame all = frame(6);
    double phase[3];
    for (int p = 0; p < 3; ++p)
        phase[p] = simfFloat(all, 80 + 44 + unsigned(4 * p));
    EXPECT_NEAR(phase[0], 230 * 5 * 0.9, 30);
    // Each sample's extremes over its interval hold it, and part from it where the signal moves.
    const Frame samples = frame(1);
    int apart = 0;
    for (int n = 0; n < 5120; ++n) {
        const int16_t x = simfSample(samples, 24 + unsigned(2 * n));
        const int16_t high = simfSample(samples, 24 + 12336 + unsigned(2 * n));
        const int16_t low = simfSample(samples, 24 + 24672 + unsigned(2 * n));
        ASSERT_LE(low, x) << n;
        ASSERT_GE(high, x) << n;
        apart += high > x && low < x;
    }
    EXPECT_GT(apart, 2560);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        m_fpga->poke(0x504, c.code);
        measure(instant += SIMF_TICK);
        const Frame f1a = frame(5), f2 = frame(6), f1b = frame(20), f0a = frame(1), f0b = frame(2);
        std::string measured;
        for (int k = 0; k < 11; ++k) {
            const uint32_t rms = simfWord(f1a, 80 + unsigned(4 * k));
            const uint32_t half = simfWord(f1b, 372 + unsigned(4 * 24 * k));
            EXPECT_EQ(rms == 0xFFFFFFFEu, half == 0xFFFFFFFEu) << tc_c_simfChannelNames[k];
            if (rms != 0xFFFFFFFEu)
                measured += std::string(measured.empty() ? "" : " ") + tc_c_simfChannelNames[k];
        }
        EXPECT_EQ(measured, c.channels);
        // Phase 2's voltage input: its samples are the signal or nothing at all.
        const bool v2 = std::string(c.channels).find("V2") != std::string::npos;
        EXPECT_EQ((simfWord(f0b, NxSocFrameLayout::PHASE_ZERO_CROSSING) & 0xFFFF) != 0xFFFFu, v2);
        EXPECT_EQ(samplesRms(f0b, 24, 10) > 100, v2);
        EXPECT_GT(samplesRms(f0a, 37032, 10), 4.0) << "A1 is always measured";
        // P of each phase, and the total.
        double total = 0;
        for (int p = 0; p < 3; ++p) {
            const bool own = std::string(c.powers).find(char('1' + p)) != std::string::npos;
            const uint32_t bits = simfWord(f2, 80 + 44 + unsigned(4 * p));
            EXPECT_EQ(bits != 0xFFFFFFFEu, own) << "phase " << p + 1;
            if (own)
                total += simfFloat(f2, 80 + 44 + unsigned(4 * p));
        }
        const double expected = c.code == 3 ? phase[0] + phase[1] + phase[2] : total;
        EXPECT_NEAR(simfFloat(f2, 80 + 44 + 12), expected, 1e-3 * std::fabs(expected) + 1e-3);
        if (c.code == 2) { // one load between the two phases: U1 by A1
            EXPECT_NEAR(simfFloat(f2, 80 + 44), 230 * std::sqrt(3.0) * 5 * std::cos((30 + 25.84193276) * SIMF_PI / 180),
                        60);
        }
        // The angle from a phase's voltage to its current: from the voltage of its power (its
        // voltage input, U1 of split phases without neutral), or from the neutral point of three
        // wires.
        for (int p = 0; p < 3; ++p) {
            const bool own = std::string(c.powers).find(char('1' + p)) != std::string::npos;
            EXPECT_EQ(simfWord(f1a, 356 + 36 + unsigned(4 * p)) != 0xFFFFFFFEu, own || c.code == 3)
                << "phase " << p + 1;
        }
        if (c.code == 2) { // U1 leads V1 by 30 degrees, A1 lags it by 25.84
            EXPECT_NEAR(simfFloat(f1a, 356 + 36), 30 + 25.84193276, 0.5);
        }
        // Flicker of phase 2 (10-minute frame): on its phase-to-neutral or phase-to-phase voltage.
        const bool flicker2 = v2 || std::string(c.channels).find("U2") != std::string::npos;
        EXPECT_EQ(simfWord(frame(21), 276 + 4) != 0xFFFFFFFEu, flicker2);
        // Only three phases have a positive sequence.
        EXPECT_EQ(simfWord(f2, 80 + 220) == 0xFFFFFFFEu, c.code == 5 || c.code == 13 || c.code == 2 ||
                                                             c.code == 6 || c.code == 14);
    }
    m_fpga->poke(0x504, 0);
}

// A hook-up with a missing channel (the codes of the three-phase systems' missing channels):
// the FPGA has no input for it and rebuilds it as minus the sum of the two other phases, a
// balanced source for a voltage (two and a half elements), the three wires' currents summing
// to zero for the reference phase's current (two wattmeters). What takes the rebuilt channel
// follows it (phase-to-phase voltages, the phase's power, the total); the rest is measured as
// with every input connected.
TEST_F(SimFramesTest, AMissingChannelIsRebuiltFromTheTwoOthers)
{
    struct Case {
        const char* hookUp;
        uint32_t code;
        uint32_t connected; // the same system with every input
        bool voltage;       // the voltage missing, else the current
        int phase;          // 0-2
    };
    const Case cases[] = {
        {"6 three phases, 3 wires, reference L3", 115, 3, false, 2},
        {"6 three phases, 3 wires, reference L1", 83, 3, false, 0},
        {"6 three phases, 3 wires, reference L2", 99, 3, false, 1},
        {"7 three phases, 4 wires, missing V3", 183, 7, true, 2},
        {"7 three phases, 4 wires, missing V1", 151, 7, true, 0},
        {"7 three phases, 4 wires, missing V2", 167, 7, true, 1},
        {"8 three phases, 5 wires, missing V3", 191, 15, true, 2},
        {"8 three phases, 5 wires, missing V1", 159, 15, true, 0},
        {"8 three phases, 5 wires, missing V2", 175, 15, true, 1},
    };
    // Distinct phases, so that a rebuilt channel is not the scenario's own.
    use(scenario(0, {{"V1.rms", "230"},
                     {"V2.rms", "220"},
                     {"V3.rms", "210"},
                     {"A1.rms", "6"},
                     {"A2.rms", "4"},
                     {"A3.rms", "2"},
                     {"A1.phase", "-20"},
                     {"A2.phase", "-35"},
                     {"A3.phase", "-50"},
                     {"V1.h3", "2"},
                     {"V2.h3", "4"},
                     {"V3.h3", "6"},
                     {"A1.h5", "5"},
                     {"A2.h5", "10"},
                     {"A3.h5", "15"}}));
    enum { VOLTS = 24, AMPS = 37032, PHASE_TO_PHASE = 74040 };
    auto near = [](double x, double y) { return std::fabs(x - y) <= 2e-3 * std::max(std::fabs(y), 1.0); };
    int64_t instant = SIMF_BASE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hookUp);
        m_fpga->poke(0x504, c.connected);
        measure(instant += SIMF_TICK);
        const Frame connected = frame(5);
        m_fpga->poke(0x504, c.code);
        measure(instant += SIMF_TICK);
        const Frame values = frame(5), power = frame(6);
        std::vector<double> v[3], a[3], u[3];
        for (int p = 0; p < 3; ++p) {
            const Frame f = frame(1 + p);
            v[p] = samplesOf(f, VOLTS, 10);
            a[p] = samplesOf(f, AMPS, 10);
            u[p] = samplesOf(f, PHASE_TO_PHASE, 10);
        }
        const int m = c.phase, next = (m + 1) % 3, previous = (m + 2) % 3;
        std::vector<double>* rebuilt = c.voltage ? v : a;
        // Sample by sample, minus the sum of the two others; its RMS is that of its samples,
        // not the installation's.
        const double peak = *std::max_element(rebuilt[m].begin(), rebuilt[m].end());
        double sq = 0;
        for (size_t n = 0; n < rebuilt[m].size(); ++n) {
            const double expected = -(rebuilt[next][n] + rebuilt[previous][n]);
            ASSERT_NEAR(rebuilt[m][n], expected, 1e-3 * peak) << "sample " << n;
            sq += expected * expected;
        }
        const int k = (c.voltage ? 7 : 0) + m; // value-block index: A1-A3 0-2, V1-V3 7-9
        const double rms = std::sqrt(sq / double(rebuilt[m].size()));
        EXPECT_TRUE(near(simfFloat(values, 80 + unsigned(4 * k)), rms)) << simfFloat(values, 80 + unsigned(4 * k));
        EXPECT_FALSE(near(simfFloat(connected, 80 + unsigned(4 * k)), rms)) << "the installation's own";
        // Phase-to-phase voltages on the rebuilt one: from it.
        if (c.voltage) {
            for (size_t n = 0; n < v[m].size(); n += 37) {
                ASSERT_NEAR(u[m][n], v[m][n] - v[next][n], 2e-3 * peak) << "U" << m + 1 << " sample " << n;
                ASSERT_NEAR(u[previous][n], v[previous][n] - v[m][n], 2e-3 * peak)
                    << "U" << previous + 1 << " sample " << n;
            }
        }
        // Every other channel as with every input connected.
        for (int i = 0; i < 11; ++i) {
            const bool takesIt = i == k || (c.voltage && (i == 4 + m || i == 4 + previous));
            if (takesIt)
                continue;
            const uint32_t was = simfWord(connected, 80 + unsigned(4 * i)), is = simfWord(values, 80 + unsigned(4 * i));
            if (was == 0xFFFFFFFEu)
                EXPECT_EQ(is, was) << tc_c_simfChannelNames[i];
            else
                EXPECT_TRUE(near(simfFloat(values, 80 + unsigned(4 * i)), simfFloat(connected, 80 + unsigned(4 * i))))
                    << tc_c_simfChannelNames[i];
        }
        // Powers from the samples: two wattmeters on the voltages to the reference phase, or
        // each phase's own with the rebuilt voltage.
        const size_t count = v[0].size();
        double total = 0, own[3] = {};
        for (size_t n = 0; n < count; ++n) {
            if (c.voltage) {
                for (int p = 0; p < 3; ++p)
                    own[p] += v[p][n] * a[p][n] / double(count);
                continue;
            }
            // V(p) - V(m) of the phase-to-phase samples: U(p) when m follows p, else -U(m).
            for (int p : {next, previous})
                total += (m == (p + 1) % 3 ? u[p][n] : -u[m][n]) * a[p][n] / double(count);
        }
        if (c.voltage) {
            for (int p = 0; p < 3; ++p)
                EXPECT_TRUE(near(simfFloat(power, 80 + 44 + unsigned(4 * p)), own[p]))
                    << "phase " << p + 1 << ": " << simfFloat(power, 80 + 44 + unsigned(4 * p)) << " " << own[p];
            total = own[0] + own[1] + own[2];
        }
        EXPECT_TRUE(near(simfFloat(power, 80 + 44 + 12), total)) << simfFloat(power, 80 + 44 + 12) << " " << total;
    }
    m_fpga->poke(0x504, 0);
}

// 10 V of DC on V1 and 1 A on A1, on pure sines at PF 1: the direct parts, the powers and the
// RMS values that hold them, in the 200 ms and the 3 s frames, equal the hand-worked figures.
TEST_F(SimFramesTest, DirectPartsOfAVoltageAndACurrentHoldInEveryValue)
{
    use(scenario(0, {{"V.h3", "0"},
                     {"V.h5", "0"},
                     {"A.h3", "0"},
                     {"A.h5", "0"},
                     {"A.phase", "0"},
                     {"V1.dc", "10"},
                     {"A1.dc", "1"}}));
    int64_t instant = SIMF_BASE;
    for (int i = 0; i < 15; ++i)
        measure(instant += SIMF_TICK);
    ASSERT_EQ(instant % (3 * SIMF_SECOND), 0);
    namespace L = NxSim::FrameLayout;
    const unsigned a1 = 4 * NxSim::FC_A1, v1 = 4 * NxSim::FC_V1, u1 = 4 * NxSim::FC_U1, v2 = 4 * NxSim::FC_V2;
    struct Interval {
        const char* name;
        int values, energy;
        unsigned head, tail, at;
    };
    const Interval intervals[] = {{"200 ms", 5, 6, 0, 0, L::F2_ENERGY}, {"3 s", 7, 8, 8, 32, L::F4_ENERGY}};
    for (const Interval& in : intervals) {
        SCOPED_TRACE(in.name);
        const Frame v = frame(in.values), e = frame(in.energy);
        EXPECT_NEAR(simfFloat(v, L::V_RMS + in.head + v1), std::sqrt(230.0 * 230 + 10 * 10), 1e-3) << "Vrms";
        EXPECT_NEAR(simfFloat(v, L::V_RMS + in.head + v2), 230, 1e-3) << "V2rms";
        EXPECT_NEAR(simfFloat(v, L::V_RMS + in.head + a1), std::sqrt(5.0 * 5 + 1), 1e-5) << "Arms";
        EXPECT_NEAR(simfFloat(v, L::V_RMS + in.head + u1), std::sqrt(3 * 230.0 * 230 + 10 * 10), 1e-3) << "Urms";
        auto rank = [&](int k, int h) {
            return simfFloat(v, L::V_HARM + in.tail + 4 * unsigned(k * NxSim::SIG_HARMONICS + h));
        };
        EXPECT_NEAR(rank(NxSim::FC_V1, 0), 10, 1e-5) << "V1 rank 0";
        EXPECT_NEAR(rank(NxSim::FC_A1, 0), 1, 1e-6) << "A1 rank 0";
        EXPECT_NEAR(rank(NxSim::FC_V1, 1), 230, 1e-3) << "V1 rank 1";
        EXPECT_NEAR(rank(NxSim::FC_V2, 0), 0, 1e-6) << "V2 rank 0";
        // Direct parts by phase (L1, L2, L3) and the total.
        const double vdc[4] = {10, 0, 0, 10}, adc[4] = {1, 0, 0, 1}, udc[3] = {10, 0, -10};
        for (unsigned p = 0; p < 4; ++p) {
            SCOPED_TRACE(p);
            const unsigned o = in.at + 4 * p;
            EXPECT_NEAR(simfFloat(e, o + L::E_VDC), vdc[p], 1e-5) << "Vdc";
            EXPECT_NEAR(simfFloat(e, o + L::E_ADC), adc[p], 1e-6) << "Adc";
            if (p < 3)
                EXPECT_NEAR(simfFloat(e, o + L::E_UDC), udc[p], 1e-5) << "Udc";
            const double pdc = p == 0 || p == 3 ? 10 : 0;
            EXPECT_NEAR(simfFloat(e, o + L::E_PDC), pdc, 1e-4) << "Pdc";
            EXPECT_NEAR(simfFloat(e, o + L::E_P), (p == 3 ? 3 : 1) * 230.0 * 5 + pdc, 1e-2) << "P";
            EXPECT_NEAR(simfFloat(e, o + L::E_P1), (p == 3 ? 3 : 1) * 230.0 * 5, 1e-2) << "P1";
        }
    }
    // The window's own samples: their mean is the direct part, their RMS the frame's.
    const Frame samples = frame(1);
    const Frame values = frame(5);
    for (const auto& [block, value, dc, rms] :
         {std::tuple{L::SAMPLE_BLOCK[0], v1, 10.0, 230.0}, std::tuple{L::SAMPLE_BLOCK[1], a1, 1.0, 5.0}}) {
        const std::vector<double> x = samplesOf(samples, block, 10);
        double sum = 0;
        for (double s : x)
            sum += s;
        EXPECT_NEAR(sum / double(x.size()), dc, 1e-3 * dc);
        EXPECT_NEAR(samplesRms(samples, block, 10), simfFloat(values, L::V_RMS + value), 1e-3 * rms);
    }
}
