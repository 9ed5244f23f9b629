/*
 * Checks the layout of trend records, the running minimum and maximum blocks derived from them,
 * and the tables that describe single measures in JSON. An NxConfTrend selects measures and
 * harmonic ranks; init turns it into offsets and sizes, and write and read carry the same layout
 * through a descriptor. NxFrameTrendMinMax keeps its own layout and also a buffer, into which
 * setMeasureMinMax folds one record at a time with the help of the NxFrameTrend that describes the
 * record. Both layouts must therefore come from the same configuration. The last part covers the
 * table for measures outside trend campaigns.
 */
#include "Configuration/Trend/nxframetrend.h"
#include "Configuration/Trend/nxframetrendminmax.h"
#include "Configuration/Trend/nxtoolsmeasnottrend.h"
#include "Configuration/Trend/nxtoolsmeastrend.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace NxFrameTrendTestCases {

using NxConf::NxGlobalType;
using NxTools::NxTrend::NxFrameTrend;
using NxTools::NxTrend::NxFrameTrendMinMax;

NxGlobalType meas(NxConf::GlobalType g)
{
    return NxGlobalType(g);
}

// A configuration selecting only "Utc" and the given measures.
void selectOnly(NxConf::NxConfTrend& conf, std::vector<NxConf::GlobalType> const& selected)
{
    // Deselects the whole range first, so that the result does not depend on what a new
    // configuration has selected. "Utc" is left out of the loop.
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        conf.setSelectedMeas(meas(static_cast<NxConf::GlobalType>(g)), false);
    for (NxConf::GlobalType g : selected)
        EXPECT_EQ(conf.setSelectedMeas(meas(g), true), 0);
}

// "Urms" and "U-h" with the odd ranks 1 to 25.
void workedExample(NxConf::NxConfTrend& conf)
{
    // The odd ranks from 1 to 25 are 13 ranks. The numbers 13, and 12 for the angles, return in
    // the offsets of the tests below.
    selectOnly(conf, {NxConf::GT_Urms, NxConf::GT_U_h});
    conf.setFirstHarmonic(meas(NxConf::GT_U_h), 1);
    conf.setLastHarmonic(meas(NxConf::GT_U_h), 25);
    conf.setOddHarmonicsOnly(meas(NxConf::GT_U_h), 1);
}

void putFloat(std::vector<unsigned char>& record, int offset, float value)
{
    // The offset may be unaligned for a float, hence the byte copy. The caller keeps offset + 4
    // within the record.
    std::memcpy(record.data() + offset, &value, sizeof value);
}

void putStamp(std::vector<unsigned char>& record, int offset, unsigned int seconds)
{
    // A stamp takes 8 bytes, first the seconds and then the nanoseconds, which stay 0 because the
    // tests compare seconds only.
    const unsigned int ns = 0;
    std::memcpy(record.data() + offset, &seconds, 4);
    std::memcpy(record.data() + offset + 4, &ns, 4);
}

float floatOf(uint32_t bits)
{
    // Builds a float from an exact bit pattern. A numeric conversion would give a different value,
    // and 0xFFFFFFFF is a NaN that no ordinary literal spells.
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

TEST(NxFrameTrendTest, WorkedExampleLayout)
{
    NxConf::NxConfTrend conf;
    workedExample(conf);
    NxFrameTrend layout;
    EXPECT_EQ(layout.m_sizeFrame, 0u);
    layout.init(&conf, NxFrameRaw::FRAME_1A);
    // The total is 72 bytes of header, 32 for four stamps, 84 for "Urms" and 468 for "U-h": 72 +
    // 32 + 84 + 468 = 656.
    EXPECT_EQ(layout.m_sizeFrame, 656u);

    struct EntryCase {
        NxConf::GlobalType g;
        signed char entry;
        int offset;
        int size;
    };
    // The entries of a measure lie back to back. "Urms" has values of 12 bytes (three floats) and
    // stamps of 24 bytes (three times 8): 104, 116, 128, 152, 164. Entry 0 of "U-h" is 13 ranks x
    // 3 channels x 4 bytes = 156. Its angle entries 3 and 4 are 144 bytes each, because only 12 of
    // the 13 ranks have an angle.
    const EntryCase cases[] = {
        {NxConf::GT_Utc, 0, 72, 8},    {NxConf::GT_Utc, 3, 96, 8},     {NxConf::GT_Urms, 0, 104, 12},
        {NxConf::GT_Urms, 1, 116, 12}, {NxConf::GT_Urms, 2, 128, 24},  {NxConf::GT_Urms, 4, 164, 24},
        {NxConf::GT_U_h, 0, 188, 156}, {NxConf::GT_U_h, 1, 344, 12},   {NxConf::GT_U_h, 2, 356, 12},
        {NxConf::GT_U_h, 3, 368, 144}, {NxConf::GT_U_h, 4, 512, 144},
    };
    for (EntryCase const& c : cases) {
        int offset = -1;
        int size = -1;
        EXPECT_TRUE(layout.getOffset(meas(c.g), &offset, c.entry)) << c.g << "/" << int(c.entry);
        EXPECT_TRUE(layout.getSize(meas(c.g), &size, c.entry)) << c.g << "/" << int(c.entry);
        EXPECT_EQ(offset, c.offset) << c.g << "/" << int(c.entry);
        EXPECT_EQ(size, c.size) << c.g << "/" << int(c.entry);
    }

    // Entry 5 is one past the last entry of both measures. Neither a bad entry nor a measure that
    // is not in the layout may change the output.
    int out = 1234;
    EXPECT_FALSE(layout.getOffset(meas(NxConf::GT_Urms), &out, 5));
    EXPECT_FALSE(layout.getOffset(meas(NxConf::GT_Urms), &out, -1));
    EXPECT_FALSE(layout.getSize(meas(NxConf::GT_U_h), &out, 5));
    EXPECT_FALSE(layout.getOffset(meas(NxConf::GT_Arms), &out, 0));
    EXPECT_EQ(out, 1234);
    EXPECT_EQ(layout.getMeasureIndex(meas(NxConf::GT_Utc)), 0);
    // The index is the position among the measures of this layout, not the enum value: "Utc" is 0,
    // "Urms" 1 and "U-h" 2.
    EXPECT_EQ(layout.getMeasureIndex(meas(NxConf::GT_U_h)), 2);
    EXPECT_EQ(layout.getMeasureIndex(meas(NxConf::GT_Arms)), -1);

    std::vector<unsigned char> record(layout.m_sizeFrame);
    NxFrameRaw::NxFrameL123Value<float>* urms = nullptr;
    ASSERT_TRUE(layout.getMeas(meas(NxConf::GT_Urms), &urms, record.data(), 3));
    // Entry 3 starts at 116 + 12 + 24 = 152. The pointer goes straight into the record, so nothing
    // is copied.
    EXPECT_EQ(reinterpret_cast<unsigned char*>(urms), record.data() + 152);
}

TEST(NxFrameTrendTest, OnlyUtcGivesTheHeaderAndFourStamps)
{
    NxConf::NxConfTrend conf;
    selectOnly(conf, {});
    NxFrameTrend layout;
    layout.init(&conf, NxFrameRaw::FRAME_7);
    // 72 bytes of header and four stamps of 8 bytes give 104, the smallest size the layouts of
    // these tests reach.
    EXPECT_EQ(layout.m_sizeFrame, 104u);
    int out = 0;
    EXPECT_TRUE(layout.getOffset(meas(NxConf::GT_Utc), &out, 1));
    EXPECT_EQ(out, 80);
}

TEST(NxFrameTrendTest, LongSeriesOnlyInFrameSevenLayouts)
{
    NxConf::NxConfTrend conf;
    selectOnly(conf, {NxConf::GT_UBIN});
    NxFrameTrend layout;
    layout.init(&conf, NxFrameRaw::FRAME_1A);
    // Selected and laid out are two different questions. The selection keeps "UBIN", but a
    // FRAME_1A record has no room for it, so code that reads records has to ask getStatusMeasure.
    EXPECT_FALSE(layout.getStatusMeasure(meas(NxConf::GT_UBIN)));
    EXPECT_TRUE(layout.isMeasSelected(meas(NxConf::GT_UBIN)));
    EXPECT_EQ(layout.m_sizeFrame, 104u);

    // The second init on the same object starts over. The size grows by exactly the two series and
    // nothing is left of the first layout.
    layout.init(&conf, NxFrameRaw::FRAME_7);
    EXPECT_TRUE(layout.getStatusMeasure(meas(NxConf::GT_UBIN)));
    // Each of the two series takes 750 floats x 4 bytes x 3 channels = 9000 bytes.
    EXPECT_EQ(layout.m_sizeFrame, 104u + 2 * 9000u);

    NxFrameTrend fromJson;
    // The objects are empty, so read computes the offsets itself from the measures that are
    // present. It is given no frame type and still accepts the long series.
    QJsonObject json{{"Utc", QJsonObject{}}, {"UBIN", QJsonObject{}}};
    EXPECT_EQ(fromJson.read(json), 0);
    EXPECT_TRUE(fromJson.getStatusMeasure(meas(NxConf::GT_UBIN)));
    EXPECT_EQ(fromJson.m_sizeFrame, 104u + 2 * 9000u);
}

TEST(NxFrameTrendTest, HarmonicBlocksFollowTheRanks)
{
    NxConf::NxConfTrend conf;
    selectOnly(conf, {NxConf::GT_A_h, NxConf::GT_A_ih});
    conf.setFirstHarmonic(meas(NxConf::GT_A_h), 0);
    conf.setLastHarmonic(meas(NxConf::GT_A_h), 50);
    conf.setOddHarmonicsOnly(meas(NxConf::GT_A_h), 0);
    NxFrameTrend layout;
    layout.init(&conf, NxFrameRaw::FRAME_1A);
    unsigned char angles = 0;
    // Ranks 0 to 50 are 51 values, but angles start at rank 2, which leaves 49.
    EXPECT_EQ(layout.getSizeHarmonic(meas(NxConf::GT_A_h), &angles), 51);
    EXPECT_EQ(angles, 49);
    int size = 0;
    ASSERT_TRUE(layout.getSize(meas(NxConf::GT_A_h), &size, 0));
    // The values cover four channels, 51 x 4 x 4 = 816 bytes, while the angles cover only three,
    // 49 x 3 x 4 = 588 bytes.
    EXPECT_EQ(size, 816);
    ASSERT_TRUE(layout.getSize(meas(NxConf::GT_A_h), &size, 3));
    EXPECT_EQ(size, 588);
    ASSERT_TRUE(layout.getSize(meas(NxConf::GT_A_h), &size, 4));
    EXPECT_EQ(size, 588);
    // Inter-harmonics never carry angles.
    int offset = 0;
    EXPECT_FALSE(layout.getOffset(meas(NxConf::GT_A_ih), &offset, 3));
    EXPECT_TRUE(layout.getOffset(meas(NxConf::GT_A_ih), &offset, 2));

    // A range without angle ranks: three entries only.
    conf.setFirstHarmonic(meas(NxConf::GT_A_h), 0);
    conf.setLastHarmonic(meas(NxConf::GT_A_h), 1);
    // The changed ranks take effect only with a new init. Ranks 0 and 1 are both below the first
    // angle rank, so entries 3 and 4 disappear instead of staying with size 0.
    layout.init(&conf, NxFrameRaw::FRAME_1A);
    EXPECT_TRUE(layout.getOffset(meas(NxConf::GT_A_h), &offset, 2));
    EXPECT_FALSE(layout.getOffset(meas(NxConf::GT_A_h), &offset, 3));
}

TEST(NxFrameTrendTest, ReadStopsAtAMissingHarmonicParameter)
{
    // "Odd" is left out on purpose, as the parameter at which the reading stops.
    const QJsonObject l1{{"FirstHarm", 1}, {"LastHarm", 25}};
    const QJsonObject json{{"Utc", QJsonObject{}},
                           {"Urms", QJsonObject{}},
                           {"V-h", QJsonObject{{"V-h", QJsonObject{{"L1", l1}}}}},
                           {"Aseqp", QJsonObject{}}};
    NxFrameTrend layout;
    // Status 5 does not undo the work so far: "Urms" and "V-h" stay in the layout, "Aseqp" does
    // not get in. QJsonObject sorts its keys, which puts "Aseqp" before "V-h", so the reading
    // follows the order of the measures and not that of the keys.
    EXPECT_EQ(layout.read(json), 5);
    EXPECT_TRUE(layout.getStatusMeasure(meas(NxConf::GT_Urms)));
    EXPECT_TRUE(layout.getStatusMeasure(meas(NxConf::GT_V_h)));
    EXPECT_FALSE(layout.getStatusMeasure(meas(NxConf::GT_Aseqp)));
    int size = 0;
    // The ranks read are used, the odd-only flag stays the default one.
    NxConf::NxConfTrend expected;
    expected.setFirstHarmonic(meas(NxConf::GT_V_h), 1);
    expected.setLastHarmonic(meas(NxConf::GT_V_h), 25);
    ASSERT_TRUE(layout.getSize(meas(NxConf::GT_V_h), &size, 0));
    // Four channels of 4-byte floats make 16 bytes per rank. The rank count comes from a
    // configuration with the same ranks, so the test does not fix what the default of the odd flag
    // is.
    EXPECT_EQ(size, expected.getSizeHarmonic(meas(NxConf::GT_V_h), nullptr) * 16);

    QJsonObject complete = json;
    QJsonObject withOdd = l1;
    // An odd flag of 0 is a given value and not a missing one, so all 25 ranks from 1 to 25 count.
    withOdd.insert("Odd", 0);
    complete.insert("V-h", QJsonObject{{"V-h", QJsonObject{{"L1", withOdd}}}});
    // The same object is read again. The result of the earlier partial read must not remain, and
    // "Aseqp" is now reached.
    EXPECT_EQ(layout.read(complete), 0);
    EXPECT_TRUE(layout.getStatusMeasure(meas(NxConf::GT_Aseqp)));
    ASSERT_TRUE(layout.getSize(meas(NxConf::GT_V_h), &size, 0));
    EXPECT_EQ(size, 25 * 16);

    // A harmonic measure that is not an object has no range to read.
    EXPECT_EQ(layout.read(QJsonObject{{"U-h", 3}}), 5);
}

// The ranks of a descriptor are a set-up's: ranks the instrument does not record (the 200..44 of
// a set-up that took 200..300) or a first above the last describe no layout it wrote.
TEST(NxFrameTrendTest, DescriptorRanksTheInstrumentDoesNotRecordAreRefused)
{
    // 300 does not fit into 8 bits and would wrap to 300 - 256 = 44. The pair 0 and 300 would then
    // look like the valid range 0 to 44, so the check has to come before the value is narrowed.
    for (auto const& ranks : {std::pair<int, int>{200, 44}, {30, 10}, {0, 300}}) {
        // Adds the ranks to the message of a failure in either reader, which would otherwise not
        // show the pair that caused it.
        SCOPED_TRACE(testing::Message() << ranks.first << ".." << ranks.second);
        const QJsonObject l1{{"FirstHarm", ranks.first}, {"LastHarm", ranks.second}, {"Odd", 0}};
        const QJsonObject json{{"Utc", QJsonObject{}}, {"V-h", QJsonObject{{"V-h", QJsonObject{{"L1", l1}}}}}};
        NxFrameTrend layout;
        EXPECT_EQ(layout.read(json), 5);
        // The minimum and maximum layout reads the same rank parameters and has to refuse them
        // with the same status.
        NxFrameTrendMinMax blocks;
        EXPECT_EQ(blocks.read(json), 5);
    }
}

TEST(NxFrameTrendMinMaxTest, WorkedExampleBlocks)
{
    NxConf::NxConfTrend conf;
    workedExample(conf);
    NxFrameTrendMinMax minMax;
    minMax.init(&conf);
    // There is neither a header nor "Utc" here, so the first block starts at 0. "Urms" takes 12 +
    // 24 + 12 + 24 = 72 bytes and "U-h" 156 + 312 + 156 + 312 = 936, together 1008.
    EXPECT_EQ(minMax.m_sizeFrame, 1008u);
    EXPECT_FALSE(minMax.getStatusMeasure(meas(NxConf::GT_Utc)));

    struct BlockCase {
        NxConf::GlobalType g;
        int min, minUtc, max, maxUtc;
    };
    // Each measure has four blocks in the order minimum, stamps of the minimum, maximum, stamps of
    // the maximum. For "U-h" a stamp block is 13 ranks x 3 channels x 8 bytes = 312, so the
    // maximum starts at 72 + 156 + 312 = 540 and its stamps at 696.
    const BlockCase cases[] = {{NxConf::GT_Urms, 0, 12, 36, 48}, {NxConf::GT_U_h, 72, 228, 540, 696}};
    for (BlockCase const& c : cases) {
        int a = -1, b = -1, d = -1, e = -1;
        ASSERT_TRUE(minMax.getOffsetMin(meas(c.g), &a));
        ASSERT_TRUE(minMax.getOffsetMinUtc(meas(c.g), &b));
        ASSERT_TRUE(minMax.getOffsetMax(meas(c.g), &d));
        ASSERT_TRUE(minMax.getOffsetMaxUtc(meas(c.g), &e));
        EXPECT_EQ(a, c.min);
        EXPECT_EQ(b, c.minUtc);
        EXPECT_EQ(d, c.max);
        EXPECT_EQ(e, c.maxUtc);
    }
    int out = 77;
    EXPECT_FALSE(minMax.getSizeMin(meas(NxConf::GT_Arms), &out));
    EXPECT_EQ(out, 77);

    std::vector<unsigned char> bytes(1008, 0);
    // A block holds the ranks of L1 first, then those of L2 and L3. Rank index 2 is at 540 + 2 x 4
    // = 548 for L1, and each further channel is 13 x 4 = 52 bytes on: 600 and 652.
    putFloat(bytes, 548, 1.5f);
    putFloat(bytes, 600, 2.5f);
    putFloat(bytes, 652, 3.5f);
    // The stamps follow the same scheme with 8 bytes each: 696 + 2 x 8 = 712, then steps of 13 x 8
    // = 104 to 816 and 920.
    putStamp(bytes, 712, 11);
    putStamp(bytes, 816, 22);
    putStamp(bytes, 920, 33);
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    NxFrameRaw::NxFrameL123Value<float> values;
    NxFrameRaw::NxFrameL123Value<Nx::NxTimeSpec> stamps;
    // The second argument is an index into the recorded ranks and not the harmonic order: with odd
    // ranks from 1, index 2 stands for rank 5. The values are gathered from three places, so they
    // are returned in structures of the caller.
    ASSERT_TRUE(minMax.getMeasRankMax(meas(NxConf::GT_U_h), 2, &values, &stamps, &data));
    EXPECT_EQ(values.L1, 1.5f);
    EXPECT_EQ(values.L2, 2.5f);
    EXPECT_EQ(values.L3, 3.5f);
    EXPECT_EQ(stamps.L1.seconds, 11u);
    EXPECT_EQ(stamps.L2.seconds, 22u);
    EXPECT_EQ(stamps.L3.seconds, 33u);
    // The 13 ranks have the indexes 0 to 12, so 13 is the first invalid one. It would otherwise
    // read the value of the next channel.
    EXPECT_FALSE(minMax.getMeasRankMax(meas(NxConf::GT_U_h), 13, &values, &stamps, &data));
    // Without a running record and without data there is nothing to read.
    EXPECT_FALSE(minMax.getMeasRankMin(meas(NxConf::GT_U_h), 0, &values, &stamps));
    // Data shorter than the block is never read past.
    QByteArray shortData = data.left(700);
    EXPECT_FALSE(minMax.getMeasRankMax(meas(NxConf::GT_U_h), 2, &values, &stamps, &shortData));
}

TEST(NxFrameTrendMinMaxTest, FoldsRecordsWithTheirEndStamps)
{
    NxConf::NxConfTrend conf;
    workedExample(conf);
    conf.setSelectedMeas(meas(NxConf::GT_Pst), true);
    conf.setSelectedMeas(meas(NxConf::GT_Hz), true);
    NxFrameTrend layout;
    // The record layout and the blocks are set up from one configuration. setMeasureMinMax needs
    // both: it finds the input with the first and the place of the result with the second.
    layout.init(&conf, NxFrameRaw::FRAME_1A);
    NxFrameTrendMinMax minMax;
    minMax.init(&conf);
    // init computes the offsets only. The buffer appears with the first folded record, so a null
    // pointer means that nothing has been folded yet.
    EXPECT_EQ(minMax.buffer(), nullptr);

    int urmsMin = 0, urmsMax = 0, pst = 0, hz = 0, uh = 0;
    // A trend record already carries its own extremes: entry 1 of "Urms" is the minimum within the
    // record and entry 3 the maximum. The overall minimum is compared with the one and the overall
    // maximum with the other.
    ASSERT_TRUE(layout.getOffset(meas(NxConf::GT_Urms), &urmsMin, 1));
    ASSERT_TRUE(layout.getOffset(meas(NxConf::GT_Urms), &urmsMax, 3));
    // "Pst", "Hz" and "U-h" are folded from entry 0, so one value feeds both the minimum and the
    // maximum.
    ASSERT_TRUE(layout.getOffset(meas(NxConf::GT_Pst), &pst, 0));
    ASSERT_TRUE(layout.getOffset(meas(NxConf::GT_Hz), &hz, 0));
    ASSERT_TRUE(layout.getOffset(meas(NxConf::GT_U_h), &uh, 0));
    // The marker for a missing value is a NaN. Comparisons with it are false, even with itself, so
    // it has to be recognised by its bits.
    const float error = floatOf(0xFFFFFFFFu);

    struct RecordValues {
        unsigned int utcEnd;
        float urmsMin;
        float urmsMax;
        float pst;
        float hz;
        float uhRank0L2;
    };
    // The rows are chosen by what changes. The second repeats the "Urms" values, the third beats
    // both of them, "Pst" is valid only in the third, and "Hz" is missing in the first.
    const RecordValues records[] = {
        {100, 230.0f, 240.0f, error, error, 5.0f},
        {200, 230.0f, 240.0f, error, 50.0f, 4.0f},
        {300, 229.0f, 241.0f, 1.2f, 49.0f, 6.0f},
    };
    std::vector<unsigned char> record(layout.m_sizeFrame, 0);
    for (RecordValues const& r : records) {
        // The end stamp is entry 1 of "Utc", at 72 + 8 = 80. The start stamp is set 10 seconds
        // earlier, so a fold that took the wrong one would show 90 instead of 100.
        putStamp(record, 80, r.utcEnd);
        putStamp(record, 72, r.utcEnd - 10);
        for (int c = 0; c < 3; ++c) {
            putFloat(record, urmsMin + 4 * c, r.urmsMin);
            putFloat(record, urmsMax + 4 * c, r.urmsMax);
            putFloat(record, pst + 4 * c, r.pst);
        }
        putFloat(record, hz, r.hz);
        // The 13 ranks of L1 come first, so 13 x 4 bytes further is rank index 0 of L2.
        putFloat(record, uh + 13 * 4, r.uhRank0L2);
        minMax.setMeasureMinMax(layout, record.data());

        // Looks at the state between two records. After the third one the extremes are replaced
        // and the tie could no longer be seen.
        if (r.utcEnd == 200) {
            // An equal value keeps the time stamp of its first occurrence.
            NxFrameRaw::NxFrameL123Value<float>* v = nullptr;
            NxFrameRaw::NxFrameL123Value<Nx::NxTimeSpec>* t = nullptr;
            ASSERT_TRUE(minMax.getMeasureMin(meas(NxConf::GT_Urms), &v, &t));
            EXPECT_EQ(v->L2, 230.0f);
            EXPECT_EQ(t->L2.seconds, 100u);
            // A marker in the first record stays for good outside "Pst" and "Plt".
            QByteArray const* b = minMax.buffer();
            ASSERT_NE(b, nullptr);
            int hzMin = 0;
            ASSERT_TRUE(minMax.getOffsetMin(meas(NxConf::GT_Hz), &hzMin));
            uint32_t bits = 0;
            // A NaN never compares equal as a float, so the bits are compared. The value 50 of the
            // second record has not replaced the marker.
            std::memcpy(&bits, b->constData() + hzMin, 4);
            EXPECT_EQ(bits, 0xFFFFFFFFu);
        }
    }

    NxFrameRaw::NxFrameL123Value<float>* values = nullptr;
    NxFrameRaw::NxFrameL123Value<Nx::NxTimeSpec>* stamps = nullptr;
    ASSERT_TRUE(minMax.getMeasureMin(meas(NxConf::GT_Urms), &values, &stamps));
    EXPECT_EQ(values->L1, 229.0f);
    EXPECT_EQ(stamps->L1.seconds, 300u);
    ASSERT_TRUE(minMax.getMeasureMax(meas(NxConf::GT_Urms), &values, &stamps));
    EXPECT_EQ(values->L3, 241.0f);
    EXPECT_EQ(stamps->L3.seconds, 300u);

    // For "Pst" the marker does give way: 1.2 from the third record becomes both minimum and
    // maximum, with that record's end stamp 300. Without this rule a value that is missing at the
    // start would hide the later ones.
    ASSERT_TRUE(minMax.getMeasureMin(meas(NxConf::GT_Pst), &values, &stamps));
    EXPECT_EQ(values->L1, 1.2f);
    EXPECT_EQ(stamps->L1.seconds, 300u);
    ASSERT_TRUE(minMax.getMeasureMax(meas(NxConf::GT_Pst), &values, &stamps));
    EXPECT_EQ(values->L3, 1.2f);
    EXPECT_EQ(stamps->L3.seconds, 300u);

    NxFrameRaw::NxFrameL123Value<float> rank;
    NxFrameRaw::NxFrameL123Value<Nx::NxTimeSpec> rankStamps;
    ASSERT_TRUE(minMax.getMeasRankMin(meas(NxConf::GT_U_h), 0, &rank, &rankStamps));
    // L2 went through 5, 4 and 6. The minimum 4 belongs to the record ending at 200 and the
    // maximum 6 to the one ending at 300.
    EXPECT_EQ(rank.L2, 4.0f);
    EXPECT_EQ(rankStamps.L2.seconds, 200u);
    ASSERT_TRUE(minMax.getMeasRankMax(meas(NxConf::GT_U_h), 0, &rank, &rankStamps));
    EXPECT_EQ(rank.L2, 6.0f);
    EXPECT_EQ(rankStamps.L2.seconds, 300u);
    // L1 was 0 in each record, so value and stamp still come from the first one. This also shows
    // that the channels are folded separately.
    EXPECT_EQ(rank.L1, 0.0f);
    EXPECT_EQ(rankStamps.L1.seconds, 100u);

    // A new campaign starts from nothing again.
    minMax.init(&conf);
    EXPECT_EQ(minMax.buffer(), nullptr);
}

TEST(NxFrameTrendMinMaxTest, FoldsFourChannelHarmonicsRankByRank)
{
    NxConf::NxConfTrend conf;
    selectOnly(conf, {NxConf::GT_V_h});
    conf.setFirstHarmonic(meas(NxConf::GT_V_h), 1);
    conf.setLastHarmonic(meas(NxConf::GT_V_h), 3);
    conf.setOddHarmonicsOnly(meas(NxConf::GT_V_h), 0);
    NxFrameTrend layout;
    layout.init(&conf, NxFrameRaw::FRAME_1A);
    NxFrameTrendMinMax minMax;
    minMax.init(&conf);
    int vh = 0;
    ASSERT_TRUE(layout.getOffset(meas(NxConf::GT_V_h), &vh, 0));
    // Ranks 1, 2 and 3 without the odd restriction give three values per channel.
    const int ranks = 3;
    std::vector<unsigned char> record(layout.m_sizeFrame, 0);
    // The marker comes third, after valid values. There it must change neither extreme: the
    // minimum stays 1 from the second record, and the maximum moves from 2 to 3 only with the
    // fourth.
    const float rankTwoOfN[] = {2.0f, 1.0f, floatOf(0xFFFFFFFFu), 3.0f};
    const unsigned int ends[] = {100, 200, 300, 400};
    for (int i = 0; i < 4; ++i) {
        putStamp(record, 80, ends[i]);
        // N is the fourth channel, so three channels of three ranks lie before it: (3 x 3 + 2) x 4
        // = 44 bytes from the start of the entry.
        putFloat(record, vh + (3 * ranks + 2) * 4, rankTwoOfN[i]);
        // L1 runs through 10, 9, 8 and 7. The minimum is thus renewed by each record and ends with
        // stamp 400, while the maximum keeps the first value and stamp 100.
        putFloat(record, vh + 0, float(10 - i)); // L1, rank index 0: always falling
        minMax.setMeasureMinMax(layout, record.data());
    }
    NxFrameRaw::NxFrameL123NValue<float> values;
    NxFrameRaw::NxFrameL123NValue<Nx::NxTimeSpec> stamps;
    ASSERT_TRUE(minMax.getMeasRankMin(meas(NxConf::GT_V_h), 2, &values, &stamps));
    EXPECT_EQ(values.N, 1.0f);
    EXPECT_EQ(stamps.N.seconds, 200u);
    ASSERT_TRUE(minMax.getMeasRankMax(meas(NxConf::GT_V_h), 2, &values, &stamps));
    EXPECT_EQ(values.N, 3.0f);
    EXPECT_EQ(stamps.N.seconds, 400u);
    // L3 was never written and stays 0 with the stamp of the first record. A wrong channel step
    // would bring in the values of N here.
    EXPECT_EQ(values.L3, 0.0f);
    EXPECT_EQ(stamps.L3.seconds, 100u);
    ASSERT_TRUE(minMax.getMeasRankMin(meas(NxConf::GT_V_h), 0, &values, &stamps));
    EXPECT_EQ(values.L1, 7.0f);
    EXPECT_EQ(stamps.L1.seconds, 400u);
    ASSERT_TRUE(minMax.getMeasRankMax(meas(NxConf::GT_V_h), 0, &values, &stamps));
    EXPECT_EQ(values.L1, 10.0f);
    EXPECT_EQ(stamps.L1.seconds, 100u);
    EXPECT_FALSE(minMax.getMeasRankMax(meas(NxConf::GT_V_h), 3, &values, &stamps));
}

TEST(NxFrameTrendMinMaxTest, ReadKeepsThePreviousLayoutOnAMissingRange)
{
    NxConf::NxConfTrend conf;
    workedExample(conf);
    NxFrameTrendMinMax minMax;
    minMax.init(&conf);

    const QJsonObject json{{"Arms", QJsonObject{}},
                           {"A-h", QJsonObject{{"A-h", QJsonObject{{"L1", QJsonObject{{"FirstHarm", 1}}}}}}}};
    // "LastHarm" and "Odd" are missing. Unlike NxFrameTrend, which keeps what it had read before
    // the stop, this read leaves the former layout untouched: the size is still 1008 and "Arms"
    // was not added.
    EXPECT_EQ(minMax.read(json), 5);
    EXPECT_EQ(minMax.m_sizeFrame, 1008u);
    EXPECT_FALSE(minMax.getStatusMeasure(meas(NxConf::GT_Arms)));

    const QJsonObject good{
        {"Arms", QJsonObject{}},
        {"A-h", QJsonObject{{"A-h", QJsonObject{{"L1", QJsonObject{{"FirstHarm", 1}, {"LastHarm", 3}, {"Odd", 0}}}}}}}};
    // A successful read replaces the layout and does not add to it, so "Urms" from the
    // configuration is gone.
    EXPECT_EQ(minMax.read(good), 0);
    EXPECT_TRUE(minMax.getStatusMeasure(meas(NxConf::GT_Arms)));
    EXPECT_FALSE(minMax.getStatusMeasure(meas(NxConf::GT_Urms)));
    // "Arms": 16 + 32 + 16 + 32; "A-h": 3 ranks x 96.
    EXPECT_EQ(minMax.m_sizeFrame, 96u + 3u * 96u);
}

// Every measure a trend record can hold, harmonic ranges on both odd settings.
void everything(NxConf::NxConfTrend& conf)
{
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        conf.setSelectedMeas(meas(static_cast<NxConf::GlobalType>(g)), true);
    // Each row holds a measure value, the first rank, the last rank and the odd flag. The ranges
    // start at different ranks from 0 to 3, so that blocks with and without ranks below the first
    // angle rank are covered. The numbers fit into quint8, so the casts below lose nothing.
    const int ranges[][4] = {{46, 0, 50, 0}, {47, 1, 25, 1}, {48, 2, 40, 1}, {49, 0, 10, 0}, {50, 3, 7, 0},
                             {51, 1, 49, 0}};
    for (auto const& r : ranges) {
        const NxGlobalType g = meas(static_cast<NxConf::GlobalType>(r[0]));
        conf.setFirstHarmonic(g, static_cast<quint8>(r[1]));
        conf.setLastHarmonic(g, static_cast<quint8>(r[2]));
        conf.setOddHarmonicsOnly(g, static_cast<quint8>(r[3]));
    }
}

TEST(NxFrameTrendTest, DescriptorReadsBackToTheSameLayout)
{
    NxConf::NxConfTrend conf;
    everything(conf);
    NxFrameTrend layout;
    // FRAME_7 is needed here, because the long series would be left out of a FRAME_1A layout and
    // never reach the descriptor.
    layout.init(&conf, NxFrameRaw::FRAME_7);
    QJsonObject json;
    layout.write(json);
    EXPECT_TRUE(json.contains("Marking"));

    NxFrameTrend back;
    ASSERT_EQ(back.read(json), 0);
    EXPECT_EQ(back.m_sizeFrame, layout.m_sizeFrame);
    for (int g = 0; g <= NxConf::GT_UBINX; ++g) {
        const NxGlobalType m = meas(static_cast<NxConf::GlobalType>(g));
        EXPECT_EQ(back.getStatusMeasure(m), layout.getStatusMeasure(m)) << g;
        // The loop runs past the last entry on purpose: "Urms", for one, ends at entry 4. Both
        // layouts must then refuse alike, and the variables keep the same preset -1, so the
        // comparisons below still hold.
        for (signed char k = 0; k < 8; ++k) {
            int a = -1, b = -1, c = -1, d = -1;
            EXPECT_EQ(layout.getOffset(m, &a, k), back.getOffset(m, &b, k)) << g << "/" << int(k);
            EXPECT_EQ(layout.getSize(m, &c, k), back.getSize(m, &d, k)) << g << "/" << int(k);
            EXPECT_EQ(a, b) << g << "/" << int(k);
            EXPECT_EQ(c, d) << g << "/" << int(k);
        }
    }

    // Every entry-0 offset the descriptor gives is the layout's own.
    for (int g = 1; g <= NxConf::GT_UBINX; ++g) {
        const NxGlobalType m = meas(static_cast<NxConf::GlobalType>(g));
        // Two different presets, so that outputs left unwritten could not pass as equal.
        int written = -1, laidOut = -2;
        ASSERT_TRUE(NxTools::NxTrend::trendJsonFirstOffset(m, json, &written)) << g;
        ASSERT_TRUE(layout.getOffset(m, &laidOut, 0)) << g;
        EXPECT_EQ(written, laidOut) << g;
    }

    // A measure placed past the record is refused.
    QJsonObject urms = json.value("Urms").toObject();
    QJsonObject group = urms.value("Urms").toObject();
    QJsonObject l1 = group.value("L1").toObject();
    // The offset is larger than the whole record, so not even the first byte of the field would
    // lie inside it.
    l1.insert("Offset", int(layout.m_sizeFrame) + 4);
    group.insert("L1", l1);
    urms.insert("Urms", group);
    json.insert("Urms", urms);
    EXPECT_EQ(back.read(json), 5);
}

TEST(NxFrameTrendMinMaxTest, DescriptorReadsBackToTheSameBlocks)
{
    NxConf::NxConfTrend conf;
    everything(conf);
    NxFrameTrendMinMax minMax;
    minMax.init(&conf);
    QJsonObject json;
    minMax.write(json);
    EXPECT_FALSE(json.contains("Utc"));

    NxFrameTrendMinMax back;
    ASSERT_EQ(back.read(json), 0);
    EXPECT_EQ(back.m_sizeFrame, minMax.m_sizeFrame);
    for (int g = 1; g <= NxConf::GT_UBINX; ++g) {
        const NxGlobalType m = meas(static_cast<NxConf::GlobalType>(g));
        int a = -1, b = -1, c = -1, d = -1;
        // The stamps of the maximum are the last of the four blocks of a measure, so their offset
        // depends on the sizes of the three before. A difference in one of those would show here
        // as well. The loop starts at 1 because "Utc" has no blocks.
        EXPECT_EQ(minMax.getOffsetMaxUtc(m, &a), back.getOffsetMaxUtc(m, &b)) << g;
        EXPECT_EQ(minMax.getSizeMaxUTC(m, &c), back.getSizeMaxUTC(m, &d)) << g;
        EXPECT_EQ(a, b) << g;
        EXPECT_EQ(c, d) << g;
    }

    QJsonObject hz = json.value("Hz").toObject();
    // An offset equal to the size is the first position outside the blocks and must already be
    // refused.
    hz.insert("Offset", int(minMax.m_sizeFrame));
    json.insert("Hz", hz);
    EXPECT_EQ(back.read(json), 5);
    // The refused read keeps the layout of the successful one before it.
    EXPECT_EQ(back.m_sizeFrame, minMax.m_sizeFrame);
}

TEST(NxToolsMeasTrendJsonTest, LeavesOfTheMeasureForms)
{
    NxTools::NxTrend::NxToolsMeasTrend const* table = NxTools::NxTrend::NxToolsMeasTrend::GetInstance();
    // The extra key shows that toJsonObject adds its measure to the target and leaves other
    // members alone.
    QJsonObject target{{"keep", 1}};
    ASSERT_TRUE(table->toJsonObject(meas(NxConf::GT_Hz), target, 8, 0, 0, 0, 1, 0));
    EXPECT_EQ(target.value("Hz").toObject(),
              (QJsonObject{{"Name", "Hz"}, {"Format", "float"}, {"Unit", "Hz"}, {"Offset", 8}}));
    EXPECT_EQ(target.value("keep").toInt(), 1);

    ASSERT_TRUE(table->toJsonObject(meas(NxConf::GT_Utc), target, 0, 0, 0, 0, 1, 0));
    const QJsonObject utc = target.value("Utc").toObject();
    // The class A end stamp is the fourth stamp of "Utc", 3 x 8 = 24 bytes from the start. A stamp
    // leaf has no "Unit".
    EXPECT_EQ(utc.value("UtcClasseAEnd").toObject(),
              (QJsonObject{{"Name", "UtcClasseAEnd"}, {"Format", "timespec32"}, {"Offset", 24}}));

    ASSERT_TRUE(table->toJsonObject(meas(NxConf::GT_Arms), target, 100, 0, 0, 0, 1, 0));
    const QJsonObject arms = target.value("Arms").toObject();
    // From 100 the four channel values take 16 bytes, so "ArmsMin" starts at 116 and its N is at
    // 116 + 12 = 128. The stamps of the minimum start at 132 with 8 bytes per channel, which puts
    // L2 at 140. Those of the maximum start at 180, with N at 204.
    EXPECT_EQ(arms.value("ArmsMin").toObject().value("N").toObject().value("Offset").toInt(), 128);
    const QJsonObject minUtc = arms.value("ArmsMinUtc").toObject();
    EXPECT_EQ(minUtc.value("L2").toObject().value("Offset").toInt(), 140);
    EXPECT_FALSE(minUtc.value("L2").toObject().contains("Unit"));
    EXPECT_EQ(arms.value("ArmsMaxUtc").toObject().value("N").toObject().value("Offset").toInt(), 204);

    ASSERT_TRUE(table->toJsonObject(meas(NxConf::GT_a2), target, 40, 0, 0, 0, 1, 0));
    const QJsonObject a2 = target.value("a2").toObject();
    // One measure can mix units: the first float is a percentage and the next two are in amperes.
    // They follow each other in steps of 4 bytes, 40, 44 and 48.
    EXPECT_EQ(a2.value("Unbn").toObject().value("Unit").toString(), "%");
    EXPECT_EQ(a2.value("Seqp").toObject().value("Unit").toString(), "A");
    EXPECT_EQ(a2.value("Seqn").toObject().value("Offset").toInt(), 48);

    // The rank counts are passed in and not worked out from the range, so the caller has to supply
    // numbers that match the first and last rank.
    ASSERT_TRUE(table->toJsonObject(meas(NxConf::GT_A_h), target, 0, 50, 0, 49, 0, 50));
    const QJsonObject ah = target.value("A-h").toObject();
    const QJsonObject ahN = ah.value("A-h").toObject().value("N").toObject();
    // With 50 ranks a channel takes 200 bytes, so N is at 600 and the values end at 800. "A-hrms"
    // starts 16 bytes later at 816 and the angles at 832. L3 of the first angle entry is at 832 +
    // 400 = 1232, and the second entry starts at 832 + 600 = 1432.
    EXPECT_EQ(ahN.value("Offset").toInt(), 600);
    EXPECT_EQ(ahN.value("Format").toString(), "float<50>");
    EXPECT_EQ(ahN.value("LastHarm").toInt(), 49);
    EXPECT_EQ(ah.value("A-hrms").toObject().value("L1").toObject().value("Offset").toInt(), 816);
    EXPECT_EQ(ah.value("A-hangMin").toObject().value("L3").toObject().value("Offset").toInt(), 1232);
    EXPECT_EQ(ah.value("A-hangMax").toObject().value("L1").toObject().value("Offset").toInt(), 1432);

    ASSERT_TRUE(table->toJsonObject(meas(NxConf::GT_UBIN), target, 0, 0, 0, 0, 1, 0));
    const QJsonObject vbin = target.value("UBIN").toObject().value("VBIN").toObject();
    // "VBIN" follows the 9000 bytes of the first series, and each channel has 750 x 4 = 3000
    // bytes: 9000 + 2 x 3000 = 15000.
    EXPECT_EQ(vbin.value("L3").toObject().value("Offset").toInt(), 15000);
    EXPECT_EQ(vbin.value("L3").toObject().value("Format").toString(), "float<750>");

    const QJsonObject before = target;
    // A measure the table does not know is refused before the target is touched, so the caller
    // does not have to restore anything.
    EXPECT_FALSE(table->toJsonObject(NxGlobalType(static_cast<NxConf::GlobalType>(77)), target, 0, 0, 0, 0, 1, 0));
    EXPECT_EQ(target, before);
}

TEST(NxToolsMeasTrendJsonTest, EntriesReadBackFromTheWrittenForm)
{
    NxTools::NxTrend::NxToolsMeasTrend const* table = NxTools::NxTrend::NxToolsMeasTrend::GetInstance();
    QJsonObject target;
    // Each measure gets its own start offset, so an entry read back from the wrong measure would
    // show a wrong number.
    ASSERT_TRUE(table->toJsonObject(meas(NxConf::GT_Arms), target, 100, 0, 0, 0, 1, 0));
    ASSERT_TRUE(table->toJsonObject(meas(NxConf::GT_A_h), target, 300, 50, 0, 49, 0, 50));
    ASSERT_TRUE(table->toJsonObject(meas(NxConf::GT_Hz), target, 8, 0, 0, 0, 1, 0));
    ASSERT_TRUE(table->toJsonObject(meas(NxConf::GT_Aseqp), target, 12, 0, 0, 0, 1, 0));
    ASSERT_TRUE(table->toJsonObject(meas(NxConf::GT_a2), target, 40, 0, 0, 0, 1, 0));

    // The variables are shared by the calls below and keep the results of the call before, so each
    // check belongs to the call just above it. The preset unit shows whether a call writes it.
    QString name, format, unit = "kept";
    int offset = -1, first = -1, last = -1, odd = -1, count = -1, angles = -1;
    const QJsonObject arms = target.value("Arms").toObject();
    // Entry 2 holds stamps, which have no unit, so the variable is left as it was. Measures
    // without ranks accept null pointers for the three harmonic outputs. The offset is 100 + 16 +
    // 16 = 132.
    EXPECT_EQ(table->fromJsonObject(meas(NxConf::GT_Arms), 2, arms, &name, &offset, &format, &unit, nullptr, nullptr,
                                    nullptr, &count, &angles),
              0);
    EXPECT_EQ(name, "ArmsMinUtc");
    EXPECT_EQ(offset, 132);
    EXPECT_EQ(format, "timespec32");
    EXPECT_EQ(unit, "kept");
    // "Arms" has the entries 0 to 4. Status 5 says that the table has no such entry, whatever the
    // object contains.
    EXPECT_EQ(table->fromJsonObject(meas(NxConf::GT_Arms), 5, arms, &name, &offset, &format, &unit, nullptr, nullptr,
                                    nullptr, &count, &angles),
              5);

    const QJsonObject ah = target.value("A-h").toObject();
    ASSERT_EQ(table->fromJsonObject(meas(NxConf::GT_A_h), 0, ah, &name, &offset, &format, &unit, &first, &last, &odd,
                                    &count, &angles),
              0);
    EXPECT_EQ(offset, 300);
    EXPECT_EQ(count, 50);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 49);
    EXPECT_EQ(odd, 0);
    // Entry 3 is the first angle entry, at 300 + 800 + 16 + 16 = 1132.
    ASSERT_EQ(table->fromJsonObject(meas(NxConf::GT_A_h), 3, ah, &name, &offset, &format, &unit, &first, &last, &odd,
                                    &count, &angles),
              0);
    EXPECT_EQ(angles, 50);
    EXPECT_EQ(offset, 1132);

    EXPECT_EQ(table->fromJsonObject(meas(NxConf::GT_Hz), 0, target.value("Hz").toObject(), &name, &offset, &format,
                                    &unit, nullptr, nullptr, nullptr, &count, &angles),
              0);
    EXPECT_EQ(offset, 8);
    EXPECT_EQ(table->fromJsonObject(meas(NxConf::GT_Hz), 1, target.value("Hz").toObject(), &name, &offset, &format,
                                    &unit, nullptr, nullptr, nullptr, &count, &angles),
              5);

    // The single-entry measures of the entry-leaf form read back from their written object.
    ASSERT_EQ(table->fromJsonObject(meas(NxConf::GT_Aseqp), 0, target.value("Aseqp").toObject(), &name, &offset,
                                    &format, &unit, nullptr, nullptr, nullptr, &count, &angles),
              0);
    EXPECT_EQ(name, "Aseqp");
    EXPECT_EQ(offset, 12);

    EXPECT_EQ(table->fromJsonObject(meas(NxConf::GT_a2), 0, target.value("a2").toObject(), &name, &offset, &format,
                                    &unit, nullptr, nullptr, nullptr, &count, &angles),
              0);
    EXPECT_EQ(offset, 40);
    EXPECT_EQ(unit, "%");

    EXPECT_EQ(table->fromJsonObject(NxGlobalType(static_cast<NxConf::GlobalType>(77)), 0, target, &name, &offset,
                                    &format, &unit, nullptr, nullptr, nullptr, &count, &angles),
              5);
    // The entry is located through its "L1" leaf. If that key is missing the status is 1; if it is
    // there but not an object, as in the next call, the status is 4.
    EXPECT_EQ(table->fromJsonObject(meas(NxConf::GT_ApkPlus), 0, QJsonObject{{"L2", 1}}, &name, &offset, &format,
                                    &unit, nullptr, nullptr, nullptr, &count, &angles),
              1);
    EXPECT_EQ(table->fromJsonObject(meas(NxConf::GT_ApkPlus), 0, QJsonObject{{"L1", 1}}, &name, &offset, &format,
                                    &unit, nullptr, nullptr, nullptr, &count, &angles),
              4);
}

} // namespace NxFrameTrendTestCases

namespace NxToolsMeasNotTrendTestCases {

NxConf::NxGlobalType value(int v)
{
    return NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(v));
}

TEST(NxToolsMeasNotTrendTest, DescriptorsOutsideTrendCampaigns)
{
    // The table is one shared object, so two calls of GetInstance must give the same address.
    auto const* table = NxTools::NxTrend::NxToolsMeasNotTrend::GetInstance();
    ASSERT_EQ(table, NxTools::NxTrend::NxToolsMeasNotTrend::GetInstance());
    struct Case {
        int v;
        short entry;
        const char* name;
        const char* type;
        const char* unit;
        int size;
    };
    // Each row gives the measure value, the entry, and the expected name, type, unit and size in
    // bytes. An empty type or unit is an expected answer and no sign of an unknown measure; that
    // is shown by the size -1 checked further down.
    const Case cases[] = {
        {83, 0, "PdchConsumed", "float", "W", 16},
        {287, 0, "VxZeroCrossingSamples", "int16", "", 2},
        {133, 0, "TransFirstSampleVx", "", "", 4},
        {131, 0, "TransFirstSampleAx", "int32", "", 4},
        {2, 0, "Hz", "float", "Hz", 4},
        {179, 0, "U-hang", "float", "A", 12},
        {180, 0, "V-hang", "float", "V", 12},
        {64, 0, "S1", "float", "W", 16},
        {42, 0, "S", "float", "VA", 16},
        {110, 0, "VxScaleSamplesMax", "float", "", 4},
        {162, 0, "SurgeCharacV3E", "", "", 20},
        {164, 0, "SurgeRawSamplesV1E", "uint16", "V", 2},
        {166, 0, "SurgeRawSamplesV2E", "uint16", "", 2},
        {204, 0, "U-hrms", "float", "V", 16},
        {207, 0, "U-hFund", "float", "V", 4},
        {221, 0, "VBIN", "float", "V", 9000},
        {106, 0, "Utc0.5c", "timespec32", "timespec", 88},
        {3, 3, "Arms", "float", "A", 16},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(table->getName(value(c.v), c.entry), c.name) << c.v;
        EXPECT_EQ(table->getType(value(c.v), c.entry), c.type) << c.v;
        EXPECT_EQ(table->getUnit(value(c.v), c.entry), c.unit) << c.v;
        EXPECT_EQ(table->getSize(value(c.v), c.entry), c.size) << c.v;
    }
    // Two pairs of measure and entry can lead to one descriptor: entry 5 of 130 is the same as
    // entry 0 of 133. Changing it for one changes it for the other.
    EXPECT_EQ(table->getDescriptor(value(133), 0), table->getDescriptor(value(130), 5));
    EXPECT_FALSE(table->isSigned(value(37), 0));
    EXPECT_FALSE(table->hasPrefix(value(37), 0));
    // Values without a descriptor, zero and a negative one among them, give -1 instead of an
    // access outside the table.
    for (int none : {0, 1, 12, 76, 222, 286, 290, -3})
        EXPECT_EQ(table->getSize(value(none), 0), -1) << none;

    // Handed to code expecting the trend table, it answers from its own descriptors.
    NxTools::NxTrend::NxToolsMeasTrend const& asTrend = *table;
    // The call goes through a reference to the base type and must still reach the derived table,
    // so getSize has to be virtual. Value 12 tells the two apart: this table has no entry for it,
    // while the trend table gives a positive size.
    EXPECT_EQ(asTrend.getSize(value(12), 0), -1);
    EXPECT_GT(NxTools::NxTrend::NxToolsMeasTrend::GetInstance()->getSize(value(12), 0), 0);
}

} // namespace NxToolsMeasNotTrendTestCases
