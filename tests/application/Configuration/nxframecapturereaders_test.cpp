/*
 * Checks the readers that pick trigger channels, counts and characteristics out of raw transient
 * and surge records. Each test builds a zeroed buffer, writes a few words at known offsets and
 * compares what the reader returns. A reader needs init first, since the offsets come from its
 * layout; the last argument of each call is the index of the record in the buffer. The getters
 * come in two overloads, one for a QByteArray, whose length can be checked, and one for a bare
 * pointer, which carries no length.
 */
#include "Configuration/Capture/nxframesurgemeasure.h"
#include "Configuration/Capture/nxframetransientmeasure.h"

#include <gtest/gtest.h>

#include <cstring>

namespace NxFrameCaptureReadersTestCases {

using NxTools::NxTransient::NxFrameSurgeMeasure;
using NxTools::NxTransient::NxFrameTransientMeasure;
using namespace NxTools::NxBinaryFiles;

NxConf::NxDistributionSystem readerSystem(NxConf::DistributionSystem v)
{
    return NxConf::NxDistributionSystem(v);
}

void putWord(QByteArray& buffer, int at, uint32_t word)
{
    // Copying the bytes works at an unaligned position too. The caller must keep at + 4 within the
    // buffer, as nothing is checked here.
    std::memcpy(buffer.data() + at, &word, sizeof word);
}

int offsetOf(NxFrameBinary const& layout, int meas)
{
    // Stays -1 when the layout lacks the measure. The callers add the result to a pointer
    // unchecked, so they may only ask for measures of the initialised layout.
    int offset = -1;
    layout.getOffset(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(meas)), &offset);
    return offset;
}

TEST(NxFrameCaptureReadersTest, TransientTriggerChannelByMaskAndSystem)
{
    NxFrameTransientMeasure reader;
    ASSERT_TRUE(reader.init(TransientMeasure, readerSystem(NxConf::DISTRIBUTION_3P_4W)));
    // Two records, with the mask written only into the second. A reader that ignored the index
    // would see mask 0 in the first one and answer AN.
    QByteArray records(int(reader.getAllSize()) * 2, '\0');
    struct Case {
        uint32_t mask;
        NxConf::DistributionSystem system;
        NxContainer::ChannelIndex channel;
    };
    using namespace NxContainer;
    // Masks 1, 2 and 4 select a phase, which is a U or a V channel depending on the system passed
    // to the call, not the one given to init. Mask 8 gives VN even for three wires. Mask 3 has two
    // bits set and gives AN, as mask 0 does, so the bits are not resolved one by one.
    const Case cases[] = {
        {1, NxConf::DISTRIBUTION_3P_3W, U1},    {1, NxConf::DISTRIBUTION_3P_4W, V1},
        {2, NxConf::DISTRIBUTION_SPLIT_2W, U2}, {4, NxConf::DISTRIBUTION_1P_2W, V3},
        {8, NxConf::DISTRIBUTION_3P_3W, VN},    {16, NxConf::DISTRIBUTION_3P_4W, A1},
        {64, NxConf::DISTRIBUTION_3P_4W, A3},   {3, NxConf::DISTRIBUTION_3P_4W, AN},
        {0, NxConf::DISTRIBUTION_3P_4W, AN},
    };
    for (Case const& c : cases) {
        putWord(records, int(reader.getAllSize()) + 20, c.mask);
        // No row expects V2, so a call that returned true without writing the channel would be
        // noticed.
        ChannelIndex channel = V2;
        ASSERT_TRUE(reader.GetTrigChannel(&records, readerSystem(c.system), &channel, 1)) << c.mask;
        EXPECT_EQ(channel, c.channel) << c.mask << " " << c.system;
    }
    ChannelIndex channel = V2;
    // The second record is the last one the array holds.
    EXPECT_FALSE(reader.GetTrigChannel(&records, readerSystem(NxConf::DISTRIBUTION_3P_4W), &channel, 2));
    EXPECT_FALSE(reader.GetTrigChannel(&records, readerSystem(NxConf::DISTRIBUTION_3P_4W), &channel, -1));
    EXPECT_EQ(channel, V2);
}

TEST(NxFrameCaptureReadersTest, TransientCountsAndCharacteristics)
{
    NxFrameTransientMeasure reader;
    ASSERT_TRUE(reader.init(TransientMeasure, readerSystem(NxConf::DISTRIBUTION_3P_4W)));
    QByteArray records(int(reader.getAllSize()), '\0');
    putWord(records, offsetOf(reader, 149), 2); // TransNbV2
    const float peak = 812.5f;
    // Measure 137 holds the records of V2, 24 bytes each. The value goes into the record with
    // index 1, 8 bytes from its start.
    std::memcpy(records.data() + offsetOf(reader, 137) + 24 + 8, &peak, sizeof peak);

    unsigned int* count = nullptr;
    ASSERT_TRUE(reader.GetNumTransient(&records, NxContainer::V2, &count, 0));
    EXPECT_EQ(*count, 2u);
    NxFrameRaw::NxTransientCharac* info = nullptr;
    ASSERT_TRUE(reader.GetTransientInfos(&records, NxContainer::V2, 1, &info, 0));
    ASSERT_NE(info, nullptr);
    float read = 0;
    std::memcpy(&read, reinterpret_cast<unsigned char*>(info) + 8, sizeof read);
    EXPECT_EQ(read, peak);
    info = nullptr;
    // Index 2 is past the count of 2. That is not an error: the call returns true and the null
    // pointer says there is no such transient. The same holds below for V1, whose count is 0.
    EXPECT_TRUE(reader.GetTransientInfos(&records, NxContainer::V2, 2, &info, 0));
    EXPECT_EQ(info, nullptr);
    EXPECT_TRUE(reader.GetTransientInfos(&records, NxContainer::V1, 0, &info, 0));
    EXPECT_EQ(info, nullptr);
    // A count beyond the six records of the field is refused, not followed.
    putWord(records, offsetOf(reader, 149), 1000);
    EXPECT_FALSE(reader.GetTransientInfos(&records, NxContainer::V2, 6, &info, 0));
    EXPECT_EQ(info, nullptr);
    // U1 is not in a four-wire record; an index beyond AN reads A1.
    EXPECT_FALSE(reader.GetNumTransient(&records, NxContainer::U1, &count, 0));
    putWord(records, offsetOf(reader, 152), 5);
    // The bare pointer overload gets the same bytes and must agree with the layout without knowing
    // the length.
    ASSERT_TRUE(reader.GetNumTransient(reinterpret_cast<unsigned char*>(records.data()),
                                       static_cast<NxContainer::ChannelIndex>(40), &count, 0));
    EXPECT_EQ(*count, 5u);
}

TEST(NxFrameCaptureReadersTest, SurgeTriggerAndPerChannelParts)
{
    NxFrameSurgeMeasure reader;
    ASSERT_TRUE(reader.init(SurgeMeasure, readerSystem(NxConf::DISTRIBUTION_3P_4W)));
    QByteArray record(int(reader.getAllSize()), '\0');
    struct Case {
        uint32_t trig;
        NxConf::ChannelEarth channel;
    };
    // Trigger 0 falls back to L1E. Trigger 5 combines the values of L1E and L3E and gives L3E,
    // unlike the transient reader, where a mixed mask gives AN.
    const Case cases[] = {{1, NxConf::CHANNEL_EARTH_L1E}, {0, NxConf::CHANNEL_EARTH_L1E},
                          {2, NxConf::CHANNEL_EARTH_L2E}, {4, NxConf::CHANNEL_EARTH_L3E},
                          {5, NxConf::CHANNEL_EARTH_L3E}, {8, NxConf::CHANNEL_EARTH_LNE}};
    for (Case const& c : cases) {
        putWord(record, 20, c.trig);
        NxConf::ChannelEarth channel = NxConf::CHANNEL_EARTH_NONE;
        ASSERT_TRUE(reader.GetTrigChannel(&record, &channel, 0));
        EXPECT_EQ(channel, c.channel) << c.trig;
    }
    // The word at 24 is a set of channels, separate from the trigger at 20: 5 is 1 + 4, hence L1E
    // and L3E, listed in that order.
    putWord(record, 24, 5);
    QVector<NxConf::ChannelEarth> channels;
    ASSERT_TRUE(reader.GetTriggeredChannel(&record, &channels, 0));
    EXPECT_EQ(channels, (QVector<NxConf::ChannelEarth>{NxConf::CHANNEL_EARTH_L1E, NxConf::CHANNEL_EARTH_L3E}));

    NxFrameRaw::NxSurgeCharacChannel* part = nullptr;
    ASSERT_TRUE(reader.getSurgeCharactChannel(&record, &part, NxConf::CHANNEL_EARTH_L3E, 0));
    // The result points into the caller's record and is no copy, so it is valid only as long as
    // that buffer is.
    EXPECT_EQ(reinterpret_cast<char*>(part), record.data() + 104);
    // With only L1E marked at 24, the part of L2E is refused although the record has the room for
    // it, and the pointer is not set.
    putWord(record, 24, 1);
    part = nullptr;
    EXPECT_FALSE(reader.getSurgeCharactChannel(&record, &part, NxConf::CHANNEL_EARTH_L2E, 0));
    EXPECT_EQ(part, nullptr);
    NxFrameRaw::NxSurgeCharacWithPulseWidthMeas* charac = nullptr;
    ASSERT_TRUE(reader.getSurgeCharact(&record, &charac, 0));
    EXPECT_EQ(reinterpret_cast<char*>(charac), record.data() + 20);
    // 100 bytes end before the L3E part at 104, so the array cannot hold a whole record.
    QByteArray shortRecord(100, '\0');
    EXPECT_FALSE(reader.getSurgeCharactChannel(&shortRecord, &part, NxConf::CHANNEL_EARTH_L1E, 0));
}

TEST(NxFrameCaptureReadersTest, FreshReadersAnswerFalse)
{
    // The buffer is far larger than one surge or transient measure record, so the refusals below
    // come from the missing init and not from the length. The output variables must keep their
    // initial values, which the last three checks confirm.
    QByteArray buffer(4096, '\0');
    auto* raw = reinterpret_cast<unsigned char*>(buffer.data());
    NxFrameTransientMeasure transient;
    NxContainer::ChannelIndex channel = NxContainer::V1;
    unsigned int* count = nullptr;
    NxFrameRaw::NxTransientCharac* info = nullptr;
    EXPECT_FALSE(transient.GetTrigChannel(raw, readerSystem(NxConf::DISTRIBUTION_3P_4W), &channel, 0));
    EXPECT_FALSE(transient.GetTrigChannel(&buffer, readerSystem(NxConf::DISTRIBUTION_3P_4W), &channel, 0));
    EXPECT_FALSE(transient.GetNumTransient(raw, NxContainer::V1, &count, 0));
    EXPECT_FALSE(transient.GetNumTransient(&buffer, NxContainer::V1, &count, 0));
    EXPECT_FALSE(transient.GetTransientInfos(raw, NxContainer::V1, 0, &info, 0));
    EXPECT_FALSE(transient.GetTransientInfos(&buffer, NxContainer::V1, 0, &info, 0));
    NxFrameSurgeMeasure surge;
    NxConf::ChannelEarth earth = NxConf::CHANNEL_EARTH_NONE;
    QVector<NxConf::ChannelEarth> channels;
    NxFrameRaw::NxSurgeCharacWithPulseWidthMeas* charac = nullptr;
    NxFrameRaw::NxSurgeCharacChannel* part = nullptr;
    EXPECT_FALSE(surge.GetTrigChannel(raw, &earth, 0));
    EXPECT_FALSE(surge.GetTrigChannel(&buffer, &earth, 0));
    EXPECT_FALSE(surge.GetTriggeredChannel(raw, &channels, 0));
    EXPECT_FALSE(surge.GetTriggeredChannel(&buffer, &channels, 0));
    EXPECT_FALSE(surge.getSurgeCharact(raw, &charac, 0));
    EXPECT_FALSE(surge.getSurgeCharact(&buffer, &charac, 0));
    EXPECT_FALSE(surge.getSurgeCharactChannel(raw, &part, NxConf::CHANNEL_EARTH_L1E, 0));
    EXPECT_FALSE(surge.getSurgeCharactChannel(&buffer, &part, NxConf::CHANNEL_EARTH_L1E, 0));
    EXPECT_EQ(channel, NxContainer::V1);
    EXPECT_EQ(earth, NxConf::CHANNEL_EARTH_NONE);
    EXPECT_TRUE(channels.isEmpty());
}

} // namespace NxFrameCaptureReadersTestCases
