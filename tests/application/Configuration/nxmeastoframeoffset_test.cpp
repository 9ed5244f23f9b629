/*
 * Checks where MeasToFrameOffset places a measure: the frame or som it is in, its offset, and the
 * time, mask and count that go with it. The table tests hold Case rows, and check turns a row into
 * the library's types, makes the call and compares the six outputs. Measures are looked up by
 * their text first, so the rows depend on those texts and not on enumerator numbers. The last test
 * covers the overload that reports a single snapshot number, then runs through the measures with
 * null optional outputs.
 */
#include "Configuration/Trend/nxmeastoframeoffset.h"

#include <gtest/gtest.h>

namespace NxMeasToFrameOffsetTestCases {

using namespace NxConf;

// Start value of the four integer outputs, so that one the call leaves alone can be told from one
// it sets to 0. The VSamplesMin row relies on it: value must stay untouched there while time and
// mask become 0.
constexpr unsigned tc_c_untouched = 0xDEADu;

// What one call must give, with the enums held as int so that rows can use plain numbers. The
// recurring {26, 0, 7, 0, 0, 1} is the result for a measure without a location. Neither 26 nor 7
// means that alone: ArmsMax expects {26, 136, 6, 256, 256, 1}, a real place told by som 6, while
// many located measures have som 7 and another frame.
struct Expected {
    int frameType;
    uint32_t value;
    int som;
    uint32_t time;
    uint32_t mask;
    uint32_t count;
};

// Rows are initialised by position, so a field added or moved here changes the meaning of the Case
// tables below and they must be changed with it.
struct Case {
    const char* measure;
    int occurrence; // for the names the measure table holds twice
    Channel channel;
    Period period;
    NominalFreq freq;
    // The harmonic rank for harmonic measures; surge rows use it as the number of the surge. It is
    // cast to uint8_t for the call, so it must stay below 256.
    unsigned rank;
    HarmRatiosRef ref;
    DistributionSystem dist;
    NxHarmonicRapport rapport;
    Expected out;
};

// Walks the enum values from 0 and compares their texts, letting the first matches go by until
// occurrence is used up. With 0 the first match is returned; with 1, as for TransFirstSampleAx,
// the second.
NxGlobalType measureOf(const char* text, int occurrence)
{
    for (int v = 0; v < GT_COUNT; ++v) {
        // The text comparison must come first: && evaluates occurrence-- only after a match, so
        // other measures do not use up the count.
        if (NxGlobalType(GlobalType(v)).toText() == QLatin1String(text) && occurrence-- == 0)
            return NxGlobalType(GlobalType(v));
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a default measure
    // is still returned and the remaining rows still run.
    ADD_FAILURE() << "no measure " << text;
    return NxGlobalType();
}

void check(Case const& c)
{
    // One test runs a whole table, so a failed comparison needs this text to tell its row.
    // Frequency, reference, distribution and rapport are not in it: the two half-cycle Arms rows
    // give the same trace and differ in their count, 20 or 24.
    SCOPED_TRACE(std::string(c.measure) + " channel " + std::to_string(c.channel) + " period " +
                 std::to_string(c.period) + " rank " + std::to_string(c.rank));
    NxFrameRaw::NxFrameType frame = NxFrameRaw::FRAME_0A;
    NxAcquisition::NxFrameSomType som = NxAcquisition::FRAME_SOM_ENERGY;
    uint32_t value = tc_c_untouched, time = tc_c_untouched, mask = tc_c_untouched, count = tc_c_untouched;
    // The rapport sits between two groups of outputs: frame, value and som before it, time, mask
    // and count after it. Value, time, mask and count are all uint32_t pointers, so two of them
    // swapped would still compile.
    NxTools::NxTrend::MeasToFrameOffset(measureOf(c.measure, c.occurrence), NxChannel(c.channel), NxPeriod(c.period),
                                        NxNominalFreq(c.freq), uint8_t(c.rank), NxHarmRatiosRef(c.ref),
                                        NxDistributionSystem(c.dist), &frame, &value, &som, c.rapport, &time, &mask,
                                        &count);
    // EXPECT and not ASSERT, so that a failing row reports all its wrong outputs in one run.
    EXPECT_EQ(int(frame), c.out.frameType);
    EXPECT_EQ(value, c.out.value);
    EXPECT_EQ(int(som), c.out.som);
    EXPECT_EQ(time, c.out.time);
    EXPECT_EQ(mask, c.out.mask);
    EXPECT_EQ(count, c.out.count);
}

constexpr NominalFreq F50 = NOMINAL_FREQ_50HZ;
constexpr NominalFreq F60 = NOMINAL_FREQ_60HZ;
constexpr HarmRatiosRef RF = HARM_RATIOS_REF_FUNDAMENTAL;
constexpr HarmRatiosRef RR = HARM_RATIOS_REF_RMS;
constexpr NxHarmonicRapport RATIO = HARMONIC_RAPPORT_RATIO;
constexpr NxHarmonicRapport RAW = HARMONIC_RAPPORT_RAW;

// A measure without a location does not always clear everything. Hz on CHANNEL_L1 loses its
// offsets but keeps mask 73 and count 20, as on CHANNEL_EMPTY, while Arms at PERIOD_200MS falls
// back to mask 0 and count 1. A nonzero mask or a count above 1 is therefore no proof of a
// location.
TEST(NxMeasToFrameOffsetTest, LookupRules)
{
    // The first two rows differ only in frequency. The count is the number of half cycles in the
    // frame: 10 cycles at 50 Hz give 20, and 12 cycles at 60 Hz give 24.
    const Case cases[] = {
        {"Hz", 0, CHANNEL_EMPTY, PERIOD_HALF_CYCLE, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {19, 80, 7, 176, 73, 20}},
        {"Hz", 0, CHANNEL_EMPTY, PERIOD_HALF_CYCLE, F60, 0, RR, DISTRIBUTION_3P_4W, RAW, {19, 80, 7, 176, 73, 24}},
        {"Hz", 0, CHANNEL_L1, PERIOD_HALF_CYCLE, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 73, 20}},
        {"Arms", 0, CHANNEL_L1, PERIOD_200MS, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"", 0, CHANNEL_L1, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"Utc", 0, CHANNEL_L1, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"UMSV1Min", 0, CHANNEL_L1, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"A-hrMax", 0, CHANNEL_L1, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RATIO, {26, 0, 7, 0, 0, 1}},
    };
    for (Case const& c : cases)
        check(c);
}

// The period chooses the frame, and a measure may move within it: Useqz is at 352 in frame 4 but
// at 384 in frames 6 and 20. Hz goes its own way: at PERIOD_10_12C it is in frame 19 with time
// 5660, where Vrms is in frame 4 with time 32592.
TEST(NxMeasToFrameOffsetTest, CycleAggregatedValues)
{
    // Time is not fixed by the frame: Plt and FK are both in frame 20, yet Plt expects 32624 and
    // FK 51044. In the Min and Max rows the frame stays 26 and som tells the place, 6 at
    // PERIOD_10_12C and 3 at PERIOD_150_180C. UrmsMin on CHANNEL_N keeps som 6 although it has no
    // offset.
    const Case cases[] = {
        {"Arms", 0, CHANNEL_L2, PERIOD_HALF_CYCLE, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {19, 468, 7, 3732, 16, 20}},
        {"Arms", 0, CHANNEL_L2, PERIOD_HALF_CYCLE, F60, 0, RR, DISTRIBUTION_3P_4W, RAW, {19, 468, 7, 3732, 16, 24}},
        {"Urms", 0, CHANNEL_N, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"Vrms", 0, CHANNEL_N, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {4, 120, 7, 32592, 0, 1}},
        {"Vrms", 0, CHANNEL_L1, PERIOD_10MIN, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {20, 116, 7, 51044, 2, 1}},
        {"FK", 0, CHANNEL_L2, PERIOD_10MIN, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {20, 328, 7, 51044, 8, 1}},
        {"Pst", 0, CHANNEL_L1, PERIOD_2H, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"Plt", 0, CHANNEL_L1, PERIOD_10MIN, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {20, 288, 7, 32624, 1, 1}},
        {"a2", 0, CHANNEL_L1, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"a2", 0, CHANNEL_EMPTY, PERIOD_2H, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {21, 336, 7, 51044, 146, 1}},
        // The voltage zero sequence after the current's, where the board writes it.
        {"Aseqz", 0, CHANNEL_EMPTY, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {4, 348, 7, 32592, 0, 1}},
        {"Useqz", 0, CHANNEL_EMPTY, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {4, 352, 7, 32592, 0, 1}},
        {"Useqz", 0, CHANNEL_EMPTY, PERIOD_150_180C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {6, 384, 7, 32624, 0, 1}},
        {"Useqz", 0, CHANNEL_EMPTY, PERIOD_10MIN, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {20, 384, 7, 51044, 2, 1}},
        {"Useqz", 0, CHANNEL_L1, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"Hz", 0, CHANNEL_EMPTY, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {19, 368, 7, 5660, 73, 1}},
        {"Hz", 0, CHANNEL_EMPTY, PERIOD_10S, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {22, 80, 7, 92, 73, 1}},
        {"Hz", 0, CHANNEL_EMPTY, PERIOD_10MIN, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"VBIN", 0, CHANNEL_L2, PERIOD_3S, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {7, 12468, 7, 18492, 16, 1}},
        {"UBIN", 0, CHANNEL_L3, PERIOD_150_180C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {6, 20616, 7, 32624, 128, 1}},
        {"VMSV1", 0, CHANNEL_N, PERIOD_10MIN, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"ArmsMax", 0, CHANNEL_N, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 136, 6, 256, 256, 1}},
        {"UrmsMin", 0, CHANNEL_N, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 6, 0, 0, 1}},
        {"VBINMAX", 0, CHANNEL_L2, PERIOD_150_180C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 73368, 3, 79480, 32, 1}},
    };
    for (Case const& c : cases)
        check(c);
}

// The mask of CHANNEL_S depends on the distribution system. P at PERIOD_200MS expects 292, which
// is 4 + 32 + 256, for DISTRIBUTION_3P_3W but only 4 for DISTRIBUTION_SPLIT_2W, both at offset
// 136.
TEST(NxMeasToFrameOffsetTest, PowerDcAndEnergyValues)
{
    // A channel may have a place for one period and not for another: Adc on CHANNEL_N has none at
    // PERIOD_3S but one at PERIOD_2H. The energy rows have som 0 and time 0; a channel they lack
    // keeps som 0 with offset 0, while a period they lack gives som 7.
    const Case cases[] = {
        {"P", 0, CHANNEL_S, PERIOD_200MS, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {5, 136, 7, 444, 292, 1}},
        {"P", 0, CHANNEL_S, PERIOD_200MS, F50, 0, RR, DISTRIBUTION_SPLIT_2W, RAW, {5, 136, 7, 444, 4, 1}},
        {"P", 0, CHANNEL_S, PERIOD_10MIN, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {20, 32688, 7, 51044, 0, 1}},
        {"P", 0, CHANNEL_L2, PERIOD_3S, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {7, 128, 7, 18492, 8, 1}},
        {"Adc", 0, CHANNEL_N, PERIOD_3S, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {26, 0, 7, 0, 0, 1}},
        {"Adc", 0, CHANNEL_N, PERIOD_2H, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {21, 32644, 7, 51044, 0, 1}},
        {"Adc", 0, CHANNEL_S, PERIOD_10MIN, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {26, 0, 7, 0, 0, 1}},
        {"DV", 0, CHANNEL_L3, PERIOD_3S, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {7, 332, 7, 18492, 64, 1}},
        {"DV", 0, CHANNEL_L3, PERIOD_200MS, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {5, 332, 7, 444, 64, 1}},
        {"LUNB", 0, CHANNEL_EMPTY, PERIOD_10MIN, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {20, 32984, 7, 51044, 2, 1}},
        {"PhConsumed", 0, CHANNEL_L2, PERIOD_3S, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {26, 124, 0, 0, 32, 1}},
        {"PhConsumed", 0, CHANNEL_N, PERIOD_3S, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {26, 0, 0, 0, 0, 1}},
        {"ShGenerated", 0, CHANNEL_S, PERIOD_200MS, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {26, 352, 0, 0, 256, 1}},
        {"PhConsumed", 0, CHANNEL_L1, PERIOD_10MIN, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {26, 0, 7, 0, 0, 1}},
        {"UtcEnd", 0, CHANNEL_EMPTY, PERIOD_200MS, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {26, 368, 0, 0, 4, 1}},
        {"UtcEnd", 0, CHANNEL_EMPTY, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_3W, RAW, {26, 0, 7, 0, 0, 1}},
    };
    for (Case const& c : cases)
        check(c);
}

// Raw values and ratios are in different places. A-h on L2 at rank 5 is at 1060 with som 7 when
// raw. As a ratio it has som 2, and the reference chooses between 11832 for the fundamental and
// 612 for RMS.
TEST(NxMeasToFrameOffsetTest, HarmonicValues)
{
    // V-hang shows how an offset is built: 13312, plus 248 per channel, plus 4 per rank. L2 at
    // rank 10 gives 13312 + 248 + 40 = 13600. As 248 is 62 * 4, rank 61 is the last of a channel,
    // and rank 62 must give no location.
    const Case cases[] = {
        {"A-h", 0, CHANNEL_L2, PERIOD_10_12C, F50, 5, RR, DISTRIBUTION_3P_4W, RAW, {4, 1060, 7, 32592, 16, 1}},
        {"A-h", 0, CHANNEL_L2, PERIOD_10_12C, F50, 5, RF, DISTRIBUTION_3P_4W, RATIO, {4, 11832, 2, 79392, 16, 1}},
        {"A-h", 0, CHANNEL_L2, PERIOD_10_12C, F50, 5, RR, DISTRIBUTION_3P_4W, RATIO, {4, 612, 2, 79392, 16, 1}},
        {"V-h", 0, CHANNEL_N, PERIOD_150_180C, F50, 3, RF, DISTRIBUTION_3P_4W, RATIO, {6, 5300, 3, 79480, 0, 1}},
        {"U-ih", 0, CHANNEL_L3, PERIOD_10MIN, F50, 0, RF, DISTRIBUTION_3P_4W, RATIO, {20, 9284, 7, 51044, 128, 1}},
        {"A-h", 0, CHANNEL_L1, PERIOD_10MIN, F50, 0, RF, DISTRIBUTION_3P_4W, RATIO, {26, 0, 7, 0, 0, 1}},
        {"A-h", 0, CHANNEL_L1, PERIOD_10MIN, F50, 0, RF, DISTRIBUTION_3P_4W, NxHarmonicRapport(2), {26, 0, 7, 0, 0, 1}},
        {"A-hFund", 0, CHANNEL_L1, PERIOD_2H, F50, 9, RF, DISTRIBUTION_3P_4W, RAW, {21, 564, 7, 51044, 2, 1}},
        {"V-hang", 0, CHANNEL_L2, PERIOD_150_180C, F50, 10, RF, DISTRIBUTION_3P_4W, RATIO, {6, 13600, 7, 32624, 32, 1}},
        {"U-h", 0, CHANNEL_N, PERIOD_10_12C, F50, 1, RF, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"A-ih", 0, CHANNEL_N, PERIOD_10_12C, F50, 2, RF, DISTRIBUTION_3P_4W, RAW, {4, 7736, 7, 32592, 128, 1}},
        // Ranks past their arrays give no location rather than an offset into the next channel.
        {"A-h", 0, CHANNEL_L1, PERIOD_10_12C, F50, 128, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"A-ih", 0, CHANNEL_L1, PERIOD_10_12C, F50, 127, RR, DISTRIBUTION_3P_4W, RATIO, {26, 0, 2, 0, 0, 1}},
        {"V-hang", 0, CHANNEL_L3, PERIOD_2H, F50, 62, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"V-hang",
         0,
         CHANNEL_L3,
         PERIOD_2H,
         F50,
         61,
         RR,
         DISTRIBUTION_3P_4W,
         RAW,
         {21, 13312 + 496 + 244, 7, 51044, 128, 1}},
    };
    for (Case const& c : cases)
        check(c);
}

// Some of these measures need the right period and others ignore it: VxRawSamples has a place at
// PERIOD_10_12C but none at PERIOD_3S, while LxUtcSamples gives the same place for PERIOD_2H and
// PERIOD_NONE.
TEST(NxMeasToFrameOffsetTest, SamplesTransientsAndSurges)
{
    // The surge rows show the range of the rank: SurgeUtc has a place for 4 but none for 5, and
    // SurgeCharac has one for 2 but none for 0.
    const Case cases[] = {
        {"VxRawSamples", 0, CHANNEL_L3, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {2, 24, 7, 0, 0, 1}},
        {"VxRawSamples", 0, CHANNEL_L3, PERIOD_3S, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"AxRawSamples", 0, CHANNEL_N, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {3, 37032, 7, 74044, 0, 1}},
        {"UxRawSamples", 0, CHANNEL_N, PERIOD_10_12C, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"UxRawSamples",
         0,
         CHANNEL_L2,
         PERIOD_10_12C,
         F50,
         0,
         RR,
         DISTRIBUTION_3P_4W,
         RAW,
         {1, 74040, 7, 111056, 16, 1}},
        {"VxScaleSamplesMax",
         0,
         CHANNEL_L3,
         PERIOD_10_12C,
         F50,
         0,
         RR,
         DISTRIBUTION_3P_4W,
         RAW,
         {2, 24648, 7, 0, 0, 1}},
        {"LxUtcSamples", 0, CHANNEL_N, PERIOD_2H, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {3, 74044, 7, 0, 0, 1}},
        {"LxUtcSamples", 0, CHANNEL_N, PERIOD_NONE, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {3, 74044, 7, 0, 0, 1}},
        {"TransFirstSampleAx", 1, CHANNEL_N, PERIOD_3S, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {3, 74252, 7, 0, 0, 1}},
        {"TransFirstSampleUx", 0, CHANNEL_N, PERIOD_3S, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"VSamplesMin",
         0,
         CHANNEL_L1,
         PERIOD_10_12C,
         F50,
         0,
         RR,
         DISTRIBUTION_3P_4W,
         RAW,
         {0, tc_c_untouched, 7, 0, 0, 1}},
        {"TransCharacU2", 0, CHANNEL_NONE, PERIOD_2H, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {16, 180, 7, 0, 0, 1}},
        {"SurgeCharac", 0, CHANNEL_L1, PERIOD_NONE, F50, 2, RR, DISTRIBUTION_3P_4W, RAW, {17, 136, 7, 0, 0, 1}},
        {"SurgeRawSamplesV1E",
         0,
         CHANNEL_L1,
         PERIOD_NONE,
         F50,
         3,
         RR,
         DISTRIBUTION_3P_4W,
         RAW,
         {18, 32860, 7, 0, 0, 1}},
        {"SurgeCharacV2E", 0, CHANNEL_L1, PERIOD_NONE, F50, 3, RR, DISTRIBUTION_3P_4W, RAW, {17, 292, 7, 0, 0, 1}},
        {"SurgeUtc", 0, CHANNEL_L1, PERIOD_NONE, F50, 4, RR, DISTRIBUTION_3P_4W, RAW, {18, 65684, 7, 0, 0, 1}},
        {"SurgeUtc", 0, CHANNEL_L1, PERIOD_NONE, F50, 5, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
        {"SurgeCharac", 0, CHANNEL_L1, PERIOD_NONE, F50, 0, RR, DISTRIBUTION_3P_4W, RAW, {26, 0, 7, 0, 0, 1}},
    };
    for (Case const& c : cases)
        check(c);
}

// In this overload one snapshot number replaces the pair of frame and som. Arms and ArmsMin share
// the value 80 for the same channel and period, and only the snapshots, 5 and 1, tell them apart.
TEST(NxMeasToFrameOffsetTest, SnapshotFormAndOptionalOutputs)
{
    struct SnapshotCase {
        const char* measure;
        Channel channel;
        Period period;
        int snapshot;
        uint32_t value;
    };
    const SnapshotCase cases[] = {{"Arms", CHANNEL_L1, PERIOD_10_12C, 5, 80},
                                  {"PhConsumed", CHANNEL_L1, PERIOD_200MS, 0, 120},
                                  {"TransTrigChannel", CHANNEL_L1, PERIOD_10_12C, 9, 24},
                                  {"ArmsMin", CHANNEL_L1, PERIOD_10_12C, 1, 80},
                                  {"Hz", CHANNEL_EMPTY, PERIOD_10S, 17, 80},
                                  {"AxRawSamples", CHANNEL_L3, PERIOD_10_12C, 12, 37032},
                                  {"Vrms", CHANNEL_L1, PERIOD_2H, 16, 116}};
    for (SnapshotCase const& c : cases) {
        NxAcquisition::NxSnapshotFrame snapshot = NxAcquisition::SNAPSHOT_COUNT;
        // No row expects 0, so a value that the call does not write fails the comparison.
        uint32_t value = 0;
        NxTools::NxTrend::MeasToFrameOffset(measureOf(c.measure, 0), NxChannel(c.channel), NxPeriod(c.period),
                                            NxNominalFreq(F50), 0, NxHarmRatiosRef(RR),
                                            NxDistributionSystem(DISTRIBUTION_3P_4W), &snapshot, &value, RAW, nullptr,
                                            nullptr, nullptr);
        EXPECT_EQ(int(snapshot), c.snapshot) << c.measure;
        EXPECT_EQ(value, c.value) << c.measure;
    }
    // Every measure with null optional outputs.
    for (int v = 0; v < GT_COUNT; ++v) {
        NxFrameRaw::NxFrameType frame;
        NxAcquisition::NxFrameSomType som;
        uint32_t value = 0;
        // The call itself is the main check: a write through one of the three null pointers would
        // crash the test. Rank 1 and the ratio rapport give the harmonic measures a nonzero rank
        // to work with.
        NxTools::NxTrend::MeasToFrameOffset(NxGlobalType(GlobalType(v)), NxChannel(CHANNEL_L1), NxPeriod(PERIOD_10_12C),
                                            NxNominalFreq(F50), 1, NxHarmRatiosRef(RF),
                                            NxDistributionSystem(DISTRIBUTION_3P_4W), &frame, &value, &som, RATIO,
                                            nullptr, nullptr, nullptr);
        // The frame is checked just for these values, which must have none. The others may or may
        // not have a place on CHANNEL_L1 at this period; Hz, for one, has none on a phase.
        if (v < 2 || v > 255) {
            EXPECT_EQ(frame, NxFrameRaw::FRAME_NONE) << v;
        }
    }
}

} // namespace NxMeasToFrameOffsetTestCases
