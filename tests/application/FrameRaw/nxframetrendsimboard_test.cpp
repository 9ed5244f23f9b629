// The trend frames of the simulated board, read through the application's trend record
// layout built from the same trend configuration: both sides place every entry alike.
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxframetrend.h"
#include "FrameRaw/nxframechannels.h"
#include "FrameRaw/nxframetype.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxsimtrend.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace NxFrameTrendSimBoardTestCases {

using NxConf::NxGlobalType;

// At 50 Hz the ten cycles of a window last 200 ms, so one step of the board's clock is one window
// and a second takes five steps. The values are in nanoseconds.
constexpr int64_t tc_c_trendSimTick = 200000000LL;
constexpr int64_t tc_c_trendSimSecond = 1000000000LL;
// 7200 * 100000 gives 720000000 s, a whole number of 2-hour periods, so the end time expected
// after three seconds of running is 720000003.
constexpr int64_t tc_c_trendSimBase = 7200LL * 100000 * tc_c_trendSimSecond; // a 2-hour boundary

NxGlobalType trendSimMeas(int g)
{
    return NxGlobalType(static_cast<NxConf::GlobalType>(g));
}

// The harmonic range word the FPGA context writes for an (inter-harmonic, harmonic) pair.
uint32_t trendSimRangeWord(NxConf::NxConfTrend const& conf, int inter, int harmonic)
{
    // Bit 31 is set in any case. The inter-harmonic range has its last rank from bit 23 and its
    // first from bit 16, the harmonic range its last from bit 7 and its first from bit 0. Bit 15
    // means that even ranks are kept too, and follows the harmonic measure alone. U-h odd 1 to 25
    // gives a low half of 25 * 128 + 1 = 0x0C81; A-h 0 to 50 with all ranks gives 0x9900.
    const NxGlobalType h = trendSimMeas(harmonic), ih = trendSimMeas(inter);
    return 0x80000000u | (uint32_t(conf.getLastHarmonic(ih)) << 23) | (uint32_t(conf.getFirstHarmonic(ih)) << 16) |
           (conf.getOddHarmonicsOnly(h) ? 0u : 0x8000u) | (uint32_t(conf.getLastHarmonic(h)) << 7) |
           uint32_t(conf.getFirstHarmonic(h));
}

struct TrendSimCase {
    const char* name;
    // An empty list stands for all measures below GT_UBIN, not for none.
    std::vector<int> selected;
    // Null leaves the ranges of a fresh configuration. The harmonic value checks then stay off,
    // because they rely on ranks set by the case itself.
    std::function<void(NxConf::NxConfTrend&)> ranges;
    // The application's number of the frame. The simulator's calls take this number plus one.
    int frameType;
};

class NxFrameTrendSimBoardTest : public NxTest::InstrumentRootTest {
protected:
    // Also called by hand before each case of the first test, so that no case starts from the
    // clock or the registers' window setting left by the one before.
    void SetUp() override
    {
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz: 10 cycles a window
        ASSERT_TRUE(NxSim::ScenarioFile::write(NxSim::Scenario::defaults(0)));
    }
    // Programs the trend of the configuration (frame 8 every second), runs the board for
    // three seconds and gives the last frame of the type.
    static std::vector<unsigned char> trendFrame(NxConf::NxConfTrend const& conf, int frameType)
    {
        NxSim::Fpga* fpga = NxSim::Fpga::current();
        NxConf::NxConfTrendMeasSelected const& words = conf.measSelected();
        // The board gets the selection and ranges through registers alone. They must be programmed
        // before the clock advances, since the frames are produced during the loop below.
        fpga->poke(0x900, words.getTrendMeasSelected1());
        fpga->poke(0x901, words.getTrendMeasSelected2());
        fpga->poke(0x902, words.getTrendMeasSelected3());
        fpga->poke(0x903, words.getTrendMeasSelected4());
        fpga->poke(0x904, trendSimRangeWord(conf, NxConf::GT_A_ih, NxConf::GT_A_h));
        fpga->poke(0x905, trendSimRangeWord(conf, NxConf::GT_U_ih, NxConf::GT_U_h));
        fpga->poke(0x906, trendSimRangeWord(conf, NxConf::GT_V_ih, NxConf::GT_V_h));
        fpga->poke(0x907, 0x000100FD);
        fpga->poke(0x90A, 1);
        std::vector<unsigned char> frame(NxSim::Soc::frameSize(frameType + 1));
        bool seen = false;
        // Both ends are included: 15 steps of 200 ms make 16 passes, and the last one, at exactly
        // three seconds, is needed for the frame that ends there.
        for (int64_t t = tc_c_trendSimBase; t <= tc_c_trendSimBase + 3 * tc_c_trendSimSecond; t += tc_c_trendSimTick) {
            NxSim::FrameProducer::instance().advanceTo(t);
            if (NxSim::FrameProducer::instance().eventFrameDue(frameType + 1)) {
                // A later frame overwrites an earlier one in the same buffer, which is how the
                // last one is returned.
                NxSim::FrameProducer::instance().fill(frameType + 1, frame.data(), unsigned(frame.size()));
                seen = true;
            }
        }
        // A fatal ASSERT cannot be used in a function that returns a value. If no frame came, the
        // test is marked failed and the caller goes on with a buffer of zeros.
        EXPECT_TRUE(seen);
        return frame;
    }
};

TEST_F(NxFrameTrendSimBoardTest, ApplicationLayoutReadsTheBoardFrame)
{
    const TrendSimCase cases[] = {
        {"rms and power", {NxConf::GT_Hz, NxConf::GT_Arms, NxConf::GT_Vrms, 37, 39, 21, 58, 74}, nullptr, 8},
        {"U-h odd 1 to 25",
         {NxConf::GT_Urms, NxConf::GT_U_h},
         [](NxConf::NxConfTrend& c) {
             c.setFirstHarmonic(trendSimMeas(NxConf::GT_U_h), 1);
             c.setLastHarmonic(trendSimMeas(NxConf::GT_U_h), 25);
             c.setOddHarmonicsOnly(trendSimMeas(NxConf::GT_U_h), 1);
         },
         8},
        {"A-h 0 to 50, V-ih 0 to 10, spectra in the 3 s frame",
         {NxConf::GT_Vrms, NxConf::GT_A_h, NxConf::GT_V_ih, NxConf::GT_UBIN},
         [](NxConf::NxConfTrend& c) {
             c.setFirstHarmonic(trendSimMeas(NxConf::GT_A_h), 0);
             c.setLastHarmonic(trendSimMeas(NxConf::GT_A_h), 50);
             c.setOddHarmonicsOnly(trendSimMeas(NxConf::GT_A_h), 0);
             c.setFirstHarmonic(trendSimMeas(NxConf::GT_V_ih), 0);
             c.setLastHarmonic(trendSimMeas(NxConf::GT_V_ih), 10);
         },
         10},
        {"every measure but the spectra", {}, nullptr, 8},
    };
    // The scenario carries 3 % of 3rd and 2 % of 5th harmonic, and 0.03² + 0.02² = 0.0013. The
    // true RMS values are therefore about 230.149 V and 5.003 A rather than 230 and 5.
    const double vrms = 230 * std::sqrt(1 + 0.0013), arms = 5 * std::sqrt(1 + 0.0013);
    for (const TrendSimCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        NxConf::NxConfTrend conf;
        // Both true and false are written, so the selection does not depend on what a fresh
        // configuration has selected.
        for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g) {
            const bool all = c.selected.empty() && g < NxConf::GT_UBIN;
            const bool listed = std::find(c.selected.begin(), c.selected.end(), g) != c.selected.end();
            conf.setSelectedMeas(trendSimMeas(g), all || listed);
        }
        if (c.ranges)
            c.ranges(conf);
        std::vector<unsigned char> frame = trendFrame(conf, c.frameType);
        NxTools::NxTrend::NxFrameTrend layout;
        layout.init(&conf, static_cast<NxFrameRaw::NxFrameType>(c.frameType));
        // The registers have to be read after trendFrame, which programs them. The board's layout
        // thus comes from the register words and the application's from the configuration, and the
        // comparison covers the encoding between them.
        NxSim::TrendRegisters registers = NxSim::TrendRegisters::read(NxSim::Fpga::current());
        const NxSim::TrendLayout board(registers, c.frameType);
        ASSERT_EQ(layout.m_sizeFrame, board.size());
        // The record starts after 8 bytes, and the last 12 bytes of the frame must stay outside
        // it.
        ASSERT_LE(board.size() + 8, frame.size() - 12);
        // Every entry of the board's record at the application's offset and size.
        int entries = 0;
        // The scan also covers measures that were not selected, so an entry present on one side
        // alone is caught. It starts at 1 to include entries the selection loop does not handle.
        for (int g = 1; g <= NxConf::GT_UBINX; ++g)
            for (signed char k = 0; k < 10; ++k) {
                int offset = -1, size = -1;
                const bool app = layout.getOffset(trendSimMeas(g), &offset, k);
                layout.getSize(trendSimMeas(g), &size, k);
                const NxSim::TrendEntry* e = board.find(g, k);
                // Past this check a null entry means that neither side has it, so offset and size
                // are compared where both were filled.
                ASSERT_EQ(app, e != nullptr) << "measure " << g << " entry " << int(k);
                if (!e)
                    continue;
                EXPECT_EQ(unsigned(offset), e->offset) << "measure " << g << " entry " << int(k);
                EXPECT_EQ(unsigned(size), e->size) << "measure " << g << " entry " << int(k);
                ++entries;
            }
        // An entry of the board outside the scanned measures or the ten indexes would be missed
        // above; the count reveals it.
        EXPECT_EQ(size_t(entries), board.entries().size());

        // Values read through the application's layout (a record starts at frame byte 8).
        unsigned char* record = frame.data() + 8;
        NxFrameRaw::NxFrameL123NValue<float>* four = nullptr;
        NxFrameRaw::NxFrameL123Value<float>* three = nullptr;
        int utc = 0;
        ASSERT_TRUE(layout.getOffset(trendSimMeas(NxConf::GT_Utc), &utc, 1));
        uint32_t endSeconds = 0;
        // Copied byte by byte because an offset in the record gives no promise of alignment.
        std::memcpy(&endSeconds, record + utc, 4);
        EXPECT_EQ(int64_t(endSeconds), tc_c_trendSimBase / tc_c_trendSimSecond + 3);
        // The value checks are skipped for a case without the measure. Channels follow each other
        // as 4-byte floats, so V2 is at byte 4 and, further down, the third phase-to-phase voltage
        // at byte 8.
        if (layout.getMeas(trendSimMeas(NxConf::GT_Vrms), &four, record, 0)) {
            float v2 = 0;
            std::memcpy(&v2, reinterpret_cast<unsigned char*>(four) + 4, 4);
            EXPECT_NEAR(v2, vrms, 1e-3);
        }
        if (layout.getMeas(trendSimMeas(NxConf::GT_Arms), &four, record, 3)) { // maximum
            float a1 = 0;
            std::memcpy(&a1, four, 4);
            EXPECT_NEAR(a1, arms, 1e-3);
        }
        if (layout.getMeas(trendSimMeas(NxConf::GT_Urms), &three, record, 0)) {
            float u3 = 0;
            std::memcpy(&u3, reinterpret_cast<unsigned char*>(three) + 8, 4);
            EXPECT_NEAR(u3, 230 * std::sqrt(3.0) * std::sqrt(1 + 0.0004), 1e-2); // the 3rd cancels in U
        }
        int h = 0;
        // With odd ranks only, index i holds rank 2i + 1. The 3rd harmonic is in phase on the
        // three voltages and drops out of their differences; the 5th remains at 0.02 * 398.37 =
        // 7.97 V.
        if (c.ranges && layout.getOffset(trendSimMeas(NxConf::GT_U_h), &h, 0)) {
            // Ranks 1, 3, 5 ... of L1: the fundamental, no 3rd, 2 % of 5th.
            float r[3];
            std::memcpy(r, record + h, sizeof r);
            EXPECT_NEAR(r[0], 230 * std::sqrt(3.0), 1e-2);
            EXPECT_NEAR(r[1], 0, 1e-3);
            EXPECT_NEAR(r[2], 0.02 * 230 * std::sqrt(3.0), 1e-3);
        }
        if (layout.getOffset(trendSimMeas(NxConf::GT_A_h), &h, 0) && c.ranges) {
            // 51 ranks a channel: rank 3 of A2 is 3 % of 5 A.
            float a2h3 = 0;
            // Channels come one after the other, so A2 starts after the 51 ranks of A1: 4 * (51 +
            // 3) is byte 216 of the entry, and 3 % of 5 A is 0.15 A.
            std::memcpy(&a2h3, record + h + 4 * (51 + 3), 4);
            EXPECT_NEAR(a2h3, 0.15, 1e-4);
        }
    }
}

// V2 at 207 V, V1 and V3 at 230 V: the trend records the voltage zero sequence, 23 V / 3, where
// the application's layout reads it, beside u0 and the current's zero sequence.
TEST_F(NxFrameTrendSimBoardTest, TheVoltageZeroSequenceIsRecorded)
{
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    ASSERT_TRUE(scenario.set("V2.rms", "207"));
    // This replaces the default scenario written by SetUp and must come before trendFrame starts
    // the clock.
    ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
    NxConf::NxConfTrend conf;
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        conf.setSelectedMeas(trendSimMeas(g), g == NxConf::GT_u0 || g == NxConf::GT_Aseqz || g == NxConf::GT_Useqz);
    std::vector<unsigned char> frame = trendFrame(conf, 8);
    NxTools::NxTrend::NxFrameTrend layout;
    layout.init(&conf, static_cast<NxFrameRaw::NxFrameType>(8));
    int at = -1;
    ASSERT_TRUE(layout.getOffset(trendSimMeas(NxConf::GT_Useqz), &at, 0));
    float useqz = 0;
    std::memcpy(&useqz, frame.data() + 8 + at, sizeof useqz);
    // The zero sequence is a third of the vector sum of the phases. Three equal voltages cancel,
    // so the 23 V missing on V2 are what is left: 23 / 3 = 7.67 V.
    EXPECT_NEAR(useqz, 23.0 / 3, 0.05);
    ASSERT_TRUE(layout.getOffset(trendSimMeas(NxConf::GT_Aseqz), &at, 0));
    // Started at -1 so that a value never copied cannot pass as the expected zero.
    float aseqz = -1;
    std::memcpy(&aseqz, frame.data() + 8 + at, sizeof aseqz);
    EXPECT_NEAR(aseqz, 0, 0.05) << "balanced currents";
}

} // namespace NxFrameTrendSimBoardTestCases
