/*
 * Tests how the records of a transient capture are cut from its frames. The first tests check two
 * static helpers alone: the placing of the window and the clearing of bytes nobody wrote. The
 * others fill a before, trigger and after frame per sample type, mark the trigger for a capture
 * number, and let buildData match that number with the one in Frame13. The results are then read
 * back at fixed byte offsets. Sample values encode the frame's tag, the channel and the index, so
 * a value read from a record tells where it was copied from.
 */
#include "nxtransienttestframes.h"

#include "Acquisition/Transient/nxdatatransient.h"
#include "Acquisition/Transient/nxwritertransient.h"

#include <QByteArray>

#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace NxDataTransientTestCases {

using namespace NxAcquisition;
using namespace NxTransientTest;

// Inputs of one window, then the expected result. The first row is in the trigger frame's own
// samples; `first` is where copying starts in that frame and `position` is where the trigger lands
// in the window, so position = before + j - first. For the last row that is 0 + 4700 - 3584 =
// 1116.
struct WindowCase {
    int j, z, b, f;
    int before, fromTrigger, after, first, position;
};

TEST(DataTransientWindowTest, PlacesThirteenCyclesAroundTheTrigger)
{
    // A cycle is 512 samples, and the window of 6656 is 13 of them. In the second row 600 lies 88
    // samples into its cycle, short of the crossing at 200, so the start moves from 0 back to -512
    // and 512 samples come from the frame before. In the last row one cycle back would start at
    // 4096 and need 5632 samples after, but that frame has 5120; the start is therefore held at 2
    // × 5120 - 6656 = 3584.
    const WindowCase cases[] = {
        {1000, 100, 1, 5120, 0, 5120, 1536, 0, 1000},  // window from the trigger frame
        {600, 200, 1, 5120, 512, 5120, 1024, 0, 1112}, // before the zero crossing: one more cycle
        {300, 0, 4, 5120, 2048, 4608, 0, 0, 2348},     // four cycles from the frame before
        {5800, 0, 1, 6144, 0, 1024, 5632, 5120, 680},  // 60 Hz, late trigger: M = F - O
        {4700, 0, 1, 5120, 0, 1536, 5120, 3584, 1116}, // last cycle at 50 Hz: O clamped to 2F - T
    };
    for (WindowCase const& c : cases) {
        const NxTransientWindow w = NxDataTransient::window(c.j, c.z, c.b, c.f, 6656);
        SCOPED_TRACE(c.j);
        EXPECT_EQ(w.before, c.before);
        EXPECT_EQ(w.fromTrigger, c.fromTrigger);
        EXPECT_EQ(w.after, c.after);
        EXPECT_EQ(w.first, c.first);
        EXPECT_EQ(w.position, c.position);
        // The three parts fill the window exactly, whichever frames they come from.
        EXPECT_EQ(w.before + w.fromTrigger + w.after, 6656);
        EXPECT_LE(w.after, c.f) << "never more than the frame after holds";
    }
}

// '-' bytes are kept as written, '0' cleared.
TEST(DataTransientClearTest, ClearsEveryByteOutsideTheRangesWritten)
{
    // A range runs from its first offset up to, but not including, its second: {2, 5} keeps bytes
    // 2, 3 and 4.
    struct Case {
        std::vector<std::pair<unsigned, unsigned>> filled;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "0000000000"},
        {{{0, 10}}, "----------"},
        {{{2, 5}}, "00---00000"},
        {{{6, 8}, {1, 3}}, "0--000--00"},         // in any order
        {{{1, 6}, {3, 4}, {5, 7}}, "0------000"}, // nested and overlapping
        {{{4, 4}, {8, 20}}, "00000000--"},        // empty, and past the end
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.expected);
        unsigned char record[10];
        // A non-zero pattern makes a cleared byte distinguishable from an untouched one.
        std::memset(record, 0xA5, sizeof record);
        // The table is const, so the call works on a copy of the ranges.
        auto filled = c.filled;
        NxDataTransient::clearUnfilled(record, sizeof record, filled);
        for (unsigned i = 0; i < sizeof record; ++i)
            EXPECT_EQ(record[i], c.expected[i] == '-' ? 0xA5 : 0) << i;
    }
}

// The index in m_frames is the sample type, which is also the bit number in the mask given to
// buildData: mask 15 takes types 0 to 3, mask 7 leaves out the neutral.
class DataTransientTest : public ::testing::Test {
protected:
    // Types 0 to 3 (system 8): frames numbered 9, 10, 11; tags 10k + 1..3.
    void fill(int type)
    {
        auto& e = m_frames[size_t(type)];
        e.before = sampleFrame(type, 9, 10 * type + 1);
        e.trigger = sampleFrame(type, 10, 10 * type + 2);
        e.after = sampleFrame(type, 11, 10 * type + 3);
    }
    QByteArray record(int type) const
    {
        auto const& b = m_frames[size_t(type)].buffer;
        // This constructor copies the bytes, so a record taken earlier survives a later change of
        // the buffer.
        return QByteArray(reinterpret_cast<char const*>(b.getData()), int(b.getSize()));
    }
    std::array<NxTransientRebuildedFrame, 4> m_frames;
    NxFrameAndContainer m_f13;
};

TEST_F(DataTransientTest, CutsTheWindowFromTheThreeFramesOfEachType)
{
    NxDataTransient data(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W),
                         NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ), 1);
    for (int k = 0; k < 4; ++k)
        fill(k);
    m_f13.frame = frame13(7, 1);
    // Slot 1 holds capture 7, the number in Frame13. Taking slot 0 without comparing numbers would
    // use index 50 and shift the whole window.
    trigger(m_frames[0].trigger, 1, 7, 0, 600);
    trigger(m_frames[0].trigger, 0, 3, 0, 50); // another capture in slot 0
    setZeroCrossing(m_frames[0].trigger, 0, 200);
    // The two crossings differ on purpose. The window is placed with the trigger frame's 200; with
    // 17, sample 600 would count as past the crossing and no extra cycle would be taken. The
    // record stores the 17, because its first samples come from the frame before.
    setZeroCrossing(m_frames[0].before, 0, 17);
    ASSERT_TRUE(data.buildData(m_f13, m_frames, 15, false));

    const QByteArray meas(reinterpret_cast<char const*>(m_f13.buffer.getData()), int(m_f13.buffer.getSize()));
    ASSERT_EQ(meas.size(), 1208);
    // The record starts at byte 4 of the frame, so a record offset is the frame offset less 4.
    EXPECT_EQ(meas.left(20), QByteArray(static_cast<char const*>(m_f13.frame.data()) + 4, 20));
    EXPECT_EQ(meas.mid(20, 4), QByteArray(static_cast<char const*>(m_f13.frame.data()) + 24, 4));
    EXPECT_EQ(meas.mid(24, 148), QByteArray(static_cast<char const*>(m_f13.frame.data()) + 28, 148))
        << "V1 count and characteristics";

    const QByteArray l1 = record(0);
    ASSERT_EQ(l1.size(), 120502);
    // 512 samples from the end of the frame before, the whole trigger frame, 1024 after.
    EXPECT_EQ(get<int16_t>(l1, 0), sampleValue(1, 0, 4608));
    // The joins are checked on both sides: 512 + 5120 = 5632 is the first sample from the frame
    // after.
    EXPECT_EQ(get<int16_t>(l1, 2 * 511), sampleValue(1, 0, 5119));
    EXPECT_EQ(get<int16_t>(l1, 2 * 512), sampleValue(2, 0, 0));
    EXPECT_EQ(get<int16_t>(l1, 2 * 5631), sampleValue(2, 0, 5119));
    EXPECT_EQ(get<int16_t>(l1, 2 * 5632), sampleValue(3, 0, 0));
    EXPECT_EQ(get<int16_t>(l1, 2 * 6655), sampleValue(3, 0, 1023));
    // A channel takes 40092 bytes, samples first and then its further fields, so A starts at 40092
    // and U at 80184.
    EXPECT_EQ(get<int16_t>(l1, 40092), sampleValue(1, 1, 4608)) << "A samples";
    EXPECT_EQ(get<int16_t>(l1, 80184 + 2 * 6655), sampleValue(3, 2, 1023)) << "U samples";
    // Scales per cycle: cycle 9 before, 0 to 9 of the trigger frame, 0 and 1 after.
    EXPECT_FLOAT_EQ(get<float>(l1, 13312), 109.0f);
    // Scales follow the 6656 two-byte samples, at 13312. Their test values are 100 × tag + cycle,
    // so 200 is cycle 0 of the frame tagged 2. Offset 48 is the thirteenth and last.
    EXPECT_FLOAT_EQ(get<float>(l1, 13312 + 4), 200.0f);
    EXPECT_FLOAT_EQ(get<float>(l1, 13312 + 48), 301.0f);
    EXPECT_EQ(get<uint16_t>(l1, 120276), 17) << "zero crossing of the first contributing frame";
    EXPECT_EQ(get<int32_t>(l1, 120490), 1112) << "trigger position in the window";
    // A record ends with one position per channel; -1 marks a channel that did not trigger.
    EXPECT_EQ(get<int32_t>(l1, 120494), -1);
    EXPECT_EQ(get<int32_t>(l1, 120498), -1);
    EXPECT_EQ(get<int32_t>(record(1), 120490), -1) << "L2 does not hold the trigger";
    // The neutral record has two channels, not three, so its positions lie at 80396 and 80400.
    ASSERT_EQ(record(3).size(), 80404);
    EXPECT_EQ(get<int16_t>(record(3), 0), sampleValue(31, 0, 4608));
    EXPECT_EQ(get<int32_t>(record(3), 80396), -1);
}

// The records are built in memory that is not cleared first: what the memory held before
// never shows in them, on the wirings whose voltage V1 triggers and at either frequency.
TEST_F(DataTransientTest, RecordsAreTheSameWhateverTheMemoryHeldBefore)
{
    using NxConf::NxDistributionSystem;
    for (int system : {NxConf::DISTRIBUTION_1P_2W, NxConf::DISTRIBUTION_1P_3W, NxConf::DISTRIBUTION_3P_4W,
                       NxConf::DISTRIBUTION_3P_5W})
        for (auto frequency : {NxConf::NOMINAL_FREQ_50HZ, NxConf::NOMINAL_FREQ_60HZ}) {
            SCOPED_TRACE(::testing::Message() << "system " << system << " frequency " << int(frequency));
            const NxDistributionSystem wiring{NxConf::DistributionSystem(system)};
            const int mask = NxWriterTransient::maskOf(wiring);
            NxDataTransient data(wiring, NxConf::NxNominalFreq(frequency), 1);
            for (auto& entry : m_frames) {
                entry.reset();
                // Without this, a type outside the new mask would still show the record of the
                // previous wiring.
                entry.buffer.deAllocData();
            }
            for (int k = 0; k < 4; ++k)
                if (mask & (1 << k))
                    fill(k);
            m_f13.frame = frame13(7, 1);
            trigger(m_frames[0].trigger, 1, 7, 0, 600);
            setZeroCrossing(m_frames[0].trigger, 0, 200);
            ASSERT_TRUE(data.buildData(m_f13, m_frames, mask, false));
            std::array<QByteArray, 4> first;
            for (int k = 0; k < 4; ++k)
                first[size_t(k)] = record(k);
            // The buffers given back and taken again hold a pattern instead of the last records.
            for (auto& entry : m_frames)
                if (entry.buffer.getData())
                    std::memset(entry.buffer.getData(), 0xA5, entry.buffer.getSize());
            // Same frames, same mask: a byte that buildData neither wrote nor cleared would now
            // read 0xA5 and differ from the first run.
            ASSERT_TRUE(data.buildData(m_f13, m_frames, mask, false));
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(record(k), first[size_t(k)]) << "type " << k;
        }
}

TEST_F(DataTransientTest, LateTriggerAt50HzKeepsTheWindowInsideTheFrameAfter)
{
    NxDataTransient data(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W),
                         NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ), 1);
    fill(0);
    m_f13.frame = frame13(1, 16); // A1
    trigger(m_frames[0].trigger, 0, 1, 1, 4700);
    ASSERT_TRUE(data.buildData(m_f13, m_frames, 1, false));
    const QByteArray l1 = record(0);
    // The window starts at 3584 of the trigger frame and takes all 5120 samples of the frame
    // after, so its last one is 5119.
    EXPECT_EQ(get<int16_t>(l1, 40092), sampleValue(2, 1, 3584));
    EXPECT_EQ(get<int16_t>(l1, 40092 + 2 * 6655), sampleValue(3, 1, 5119)) << "the last valid sample after";
    EXPECT_EQ(get<int32_t>(l1, 120494), 1116);
    EXPECT_EQ(get<int16_t>(l1, 40092 + 2 * 1116), sampleValue(2, 1, 4700)) << "the position is the trigger";
    EXPECT_EQ(get<int32_t>(l1, 120490), -1);
}

TEST_F(DataTransientTest, TriggerIndex65535ReadsAsZero)
{
    NxDataTransient data(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W),
                         NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ), 1);
    fill(0);
    m_f13.frame = frame13(1, 1);
    trigger(m_frames[0].trigger, 0, 1, 0, 65535);
    NxContainer::ChannelIndex channel{};
    // The outputs start at -2, a value distinct from both the expected 0 and the -1 used for no
    // trigger.
    int index = -2, zero = -2, zero2 = -2;
    NxFrameRaw::NxFrameType type{};
    ASSERT_TRUE(data.readTrig(m_f13, m_frames, &channel, &index, &zero, &zero2, &type));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(channel, NxContainer::V1);
    EXPECT_EQ(type, NxFrameRaw::FRAME_0A);
    ASSERT_TRUE(data.buildData(m_f13, m_frames, 1, false));
    EXPECT_EQ(get<int32_t>(record(0), 120490), 512) << "one cycle before sample 0";
}

TEST_F(DataTransientTest, SeveralMaskBitsReadAsTheNeutralCurrent)
{
    NxDataTransient data(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W),
                         NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ), 2);
    for (int k = 0; k < 4; ++k)
        fill(k);
    // Mask 3 has two bits set, so it names no single channel; the trigger is then looked for in
    // the neutral frame, type 3.
    m_f13.frame = frame13(4, 3);
    trigger(m_frames[3].trigger, 0, 4, 1, 2000);
    NxContainer::ChannelIndex channel{};
    int index = 0, zero = 0, zero2 = 0;
    NxFrameRaw::NxFrameType type{};
    ASSERT_TRUE(data.readTrig(m_f13, m_frames, &channel, &index, &zero, &zero2, &type));
    EXPECT_EQ(channel, NxContainer::AN);
    EXPECT_EQ(type, NxFrameRaw::FRAME_0D);
    ASSERT_TRUE(data.buildData(m_f13, m_frames, 15, false));
    // Sample 2000 is in the cycle starting at 1536. Two cycles back is 512, and 2000 - 512 = 1488.
    EXPECT_EQ(get<int32_t>(record(3), 80400), 1488) << "Ax of the neutral record";
    EXPECT_EQ(get<int32_t>(record(3), 80396), -1);
    EXPECT_EQ(get<int32_t>(record(0), 120494), -1);
}

TEST_F(DataTransientTest, MeasuresOnlyBuildsNoWindow)
{
    NxDataTransient data(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_3W),
                         NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_60HZ), 1);
    m_f13.frame = frame13(2, 1);
    // No sample frame at all: a window would fail to find its trigger.
    ASSERT_TRUE(data.buildData(m_f13, m_frames, 7, true));
    EXPECT_EQ(m_f13.buffer.getSize(), 1060u);
    // The sample buffers stay empty although the mask names three types.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(m_frames[size_t(k)].buffer.getSize(), 0u);
}

TEST_F(DataTransientTest, TriggerInAnUncollectedTypeOrWithoutIndexFails)
{
    NxDataTransient data(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W),
                         NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ), 1);
    fill(0);
    m_f13.frame = frame13(1, 8); // VN, no neutral frame collected
    EXPECT_FALSE(data.buildData(m_f13, m_frames, 7, false));
    // A false return therefore does not mean that nothing was built: the measure buffer is already
    // filled.
    EXPECT_EQ(m_f13.buffer.getSize(), 1208u) << "the measure record is built first";
    m_f13.frame = frame13(1, 1); // V1, but no trigger index
    EXPECT_FALSE(data.buildData(m_f13, m_frames, 7, false));
}

} // namespace NxDataTransientTestCases
