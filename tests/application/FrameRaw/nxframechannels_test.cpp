/*
 * Checks the channel groups from three sides: the JSON description they write, the reading back of
 * that description, and the running extremes with a time stamp per channel. Serialize lays the
 * channels out one after another from a base offset, and DeSerialize gives back the leaf of the
 * first one. The extremes are tested on plain memory, where value and stamp of a channel share the
 * same index.
 */
#include "FrameRaw/nxframechannels.h"
#include "FrameRaw/nxframeraw13.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace NxFrameChannelsTestCases {

using namespace NxFrameRaw;
using ChannelArrays = NxFrameL123NArray<float, 1>;

// Copies the bits instead of converting the number, so 0xFFFFFFFF becomes the NaN that serves as
// the invalid marker and not 4294967295.0.
float channelFloat(uint32_t bits)
{
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

TEST(NxFrameChannelsTest, GroupFormsPlaceOneLeafPerChannel)
{
    // The key L1 already holds a number here; Serialize must replace it with the leaf object.
    QJsonObject four{{"L1", 0}};
    NxFrameL123NValue<float>::Serialize(four, "float", "A", 100);
    EXPECT_EQ(four.value("L1").toObject(),
              (QJsonObject{{"Name", "L1"}, {"Format", "float"}, {"Unit", "A"}, {"Offset", 100}}));
    // N is the fourth float: 100 + 3 * 4 = 112.
    EXPECT_EQ(four.value("N").toObject().value("Offset").toInt(), 112);

    // An empty unit leaves the Unit key out altogether. L3 lies at 8 + 2 * 4 = 16.
    QJsonObject three;
    NxFrameL123Value<float>::Serialize(three, "float", "", 8);
    EXPECT_EQ(three.keys(), (QStringList{"L1", "L2", "L3"}));
    EXPECT_FALSE(three.value("L3").toObject().contains("Unit"));
    EXPECT_EQ(three.value("L3").toObject().value("Offset").toInt(), 16);

    // 20 floats take 80 bytes per channel, so L3 starts at 0 + 2 * 80 = 160. The last three
    // arguments become the harmonic keys.
    QJsonObject arrays;
    NxFrameL123Array<float, 1>::Serialize(arrays, "float", "V", 20, 0, 2, 40, 1);
    const QJsonObject l3 = arrays.value("L3").toObject();
    EXPECT_EQ(l3.value("Format").toString(), "float<20>");
    EXPECT_EQ(l3.value("Offset").toInt(), 160);
    EXPECT_EQ(l3.value("FirstHarm").toInt(), 2);
    EXPECT_EQ(l3.value("LastHarm").toInt(), 40);
    EXPECT_EQ(l3.value("Odd").toInt(), 1);
    // With a count of 0 the channels take no room, so N keeps the base offset 12. Without harmonic
    // arguments no harmonic keys are written.
    QJsonObject plain;
    NxFrameL123NArray<float, 1>::Serialize(plain, "float", "A", 0, 12);
    EXPECT_EQ(plain.value("N").toObject().value("Format").toString(), "float<0>");
    EXPECT_EQ(plain.value("N").toObject().value("Offset").toInt(), 12);
    EXPECT_FALSE(plain.value("N").toObject().contains("FirstHarm"));

    // Two stamps of 8 bytes make 16 bytes per channel, and four channels come before U1: 4 + 64 =
    // 68.
    QJsonObject stamps;
    A1N_V13_U1N<1>::Serialize(stamps, 2, 4);
    EXPECT_EQ(stamps.size(), 11);
    EXPECT_EQ(stamps.value("U1").toObject().value("Offset").toInt(), 4 + 4 * 16);
    EXPECT_EQ(stamps.value("VN").toObject().value("Unit").toString(), "timespec");

    // The return value is the offset just past the record, 34 + 24 = 58, where a following one can
    // start.
    QJsonObject record;
    QString unit = "V";
    EXPECT_EQ(NxTransientCharac::Serialize(record, 34, unit), 58);
    EXPECT_EQ(record.value("RmsValue").toObject().value("Offset").toInt(), 46);
    EXPECT_EQ(record.value("UtcPeakValue").toObject().value("Unit").toString(), "timespec");
}

TEST(NxFrameChannelsTest, GroupReadersReadTheFirstChannel)
{
    QJsonObject arrays;
    NxFrameL123NArray<float, 1>::Serialize(arrays, "float", "A", 50, 300, 0, 49, 0);
    QString format, unit;
    // The description holds no -1, so a count or offset left unwritten cannot pass.
    int count = -1, offset = -1, first = -1, last = -1, odd = -1;
    ASSERT_EQ(ChannelArrays::DeSerialize(arrays, format, unit, &count, &offset, &first, &last, &odd), 0);
    EXPECT_EQ(format, "float<50>");
    EXPECT_EQ(unit, "A");
    EXPECT_EQ(count, 50);
    EXPECT_EQ(offset, 300);
    EXPECT_EQ(last, 49);
    EXPECT_EQ(odd, 0);

    // Written by the N group and read by the S group: this works because the reader needs L1 only.
    // The description has no unit, so the caller's string must stay as it was.
    QJsonObject sums;
    NxFrameL123NValue<float>::Serialize(sums, "float", "", 16);
    unit = "kept";
    ASSERT_EQ(NxFrameL123SValue<float>::DeSerialize(sums, format, unit, &offset), 0);
    EXPECT_EQ(offset, 16);
    EXPECT_EQ(unit, "kept");

    // Code 1 means that L1, or a field needed inside it, is missing; code 4 means that L1 is there
    // but is not an object.
    EXPECT_EQ(NxFrameL123NValue<float>::DeSerialize(QJsonObject{{"L2", QJsonObject{}}}, format, unit, &offset), 1);
    EXPECT_EQ(NxFrameL123SValue<float>::DeSerialize(QJsonObject{{"L1", 3}}, format, unit, &offset), 4);
    EXPECT_EQ(ChannelArrays::DeSerialize(QJsonObject{{"L1", QJsonObject{{"Name", "L1"}}}}, format, unit, &count,
                                         &offset, nullptr, nullptr, nullptr),
              1);
    // For this record the reader reports its first field, UtcFirstSample, hence the offset 10
    // passed to Serialize.
    QJsonObject charac;
    QString v = "V";
    NxTransientCharac::Serialize(charac, 10, v);
    ASSERT_EQ(NxTransientCharac::DeSerialize(charac, format, unit, &count, &offset), 0);
    EXPECT_EQ(offset, 10);
    EXPECT_EQ(format, "timespec32");
    EXPECT_EQ(NxTransientCharac::DeSerialize(QJsonObject{}, format, unit, &count, &offset), 1);
    EXPECT_EQ(NxTransientCharac::DeSerialize(QJsonObject{{"UtcFirstSample", 1}}, format, unit, &count, &offset), 4);
}

TEST(NxFrameChannelsTest, GroupExtremesKeepTheStampOfEachChannel)
{
    NxFrameL123NValue<float> min;
    NxFrameL123NValue<float> value;
    NxFrameL123NValue<Nx::NxTimeSpec> stamps;
    // One case per index: a smaller value, a larger one, a marker already held, and a marker
    // arriving.
    const float held[4] = {10.0f, 10.0f, channelFloat(0xFFFFFFFFu), 10.0f};
    const float next[4] = {9.0f, 11.0f, 1.0f, channelFloat(0xFFFFFFFEu)};
    // Filling the groups as raw bytes relies on four floats in a row without padding, and on
    // 8-byte stamps below.
    std::memcpy(static_cast<void*>(&min), held, sizeof held);
    std::memcpy(static_cast<void*>(&value), next, sizeof next);
    const Nx::NxTimeSpec t1{100, 0};
    const Nx::NxTimeSpec t2{200, 5};
    for (int i = 0; i < 4; ++i)
        std::memcpy(reinterpret_cast<unsigned char*>(&stamps) + 8 * i, &t1, 8);
    NxFrameL123NValue<float>::minUtc(&min, &value, &stamps, &t2);
    float got[4];
    std::memcpy(got, static_cast<void*>(&min), sizeof got);
    Nx::NxTimeSpec gotStamps[4];
    std::memcpy(gotStamps, static_cast<void*>(&stamps), sizeof gotStamps);
    EXPECT_EQ(got[0], 9.0f);
    EXPECT_EQ(gotStamps[0].seconds, 200u);
    EXPECT_EQ(got[1], 10.0f);
    EXPECT_EQ(gotStamps[1].seconds, 100u);
    EXPECT_TRUE(std::isnan(got[2])); // a held marker stays
    EXPECT_EQ(gotStamps[2].seconds, 100u);
    EXPECT_EQ(got[3], 10.0f); // a new marker is ignored
    EXPECT_EQ(gotStamps[3].seconds, 100u);

    NxFrameL123SValue<float> max;
    NxFrameL123SValue<float> sample;
    NxFrameL123SValue<Nx::NxTimeSpec> maxStamps;
    // Index 0 is the tie: 5 against 5 is no new maximum, so its stamp stays at the initial zero.
    // Index 1 rises to 6 and takes the stamp of t2.
    const float heldMax[4] = {5.0f, 5.0f, 5.0f, 5.0f};
    const float nextMax[4] = {5.0f, 6.0f, 4.0f, 7.0f};
    std::memcpy(static_cast<void*>(&max), heldMax, sizeof heldMax);
    std::memcpy(static_cast<void*>(&sample), nextMax, sizeof nextMax);
    NxFrameL123SValue<float>::maxUtc(&max, &sample, &maxStamps, &t2);
    std::memcpy(got, static_cast<void*>(&max), sizeof got);
    std::memcpy(gotStamps, static_cast<void*>(&maxStamps), sizeof gotStamps);
    EXPECT_EQ(got[0], 5.0f);
    EXPECT_EQ(gotStamps[0].seconds, 0u);
    EXPECT_EQ(got[1], 6.0f);
    EXPECT_EQ(gotStamps[1].nanoseconds, 5u);
    EXPECT_EQ(got[2], 5.0f);
    EXPECT_EQ(got[3], 7.0f);
}

} // namespace NxFrameChannelsTestCases
