/*
 * Sets stamps, values and trigger words in a frame or a single surge record and checks what the
 * accessors make of them. The JSON descriptions are tested in both directions: Serialize starts at
 * a given offset and returns the one after its last field, and DeSerialize reports the first field
 * again. The byte offsets matter throughout, since the description must match the records as they
 * lie in memory.
 */
#include "FrameRaw/nxframeraw14.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cstring>

namespace NxFrameRaw14TestCases {

using Nx::NxTimeSpec;
using NxFrameRaw::NxFrameRaw14;
using NxFrameRaw::NxSurgeCharac;
using NxFrameRaw::NxSurgeCharacChannel;
using NxFrameRaw::NxSurgeCharacWithPulseWidthMeas;

// The peak time is the peak stamp minus the trigger stamp in nanoseconds. It is 0 when the
// difference reaches 768000, when the peak comes before the trigger, or when either stamp is the
// error time; a result of 0 therefore also stands for no usable time.
TEST(NxFrameRaw14Test, PeakTimeIsKeptBelow768Microseconds)
{
    struct Case {
        NxTimeSpec trigger;
        NxTimeSpec peak;
        uint64_t expected;
    };
    // Two cases cross a full second: from 10 s + 999999000 ns to 11 s is 1000 ns and is kept,
    // while from 10 s + 999000000 ns to 11 s + 500 ns is 1000500 ns and gives 0.
    const Case cases[] = {
        {{10, 0}, {10, 767999}, 767999}, {{10, 0}, {10, 768000}, 0},       {{10, 999000000}, {11, 500}, 0},
        {{10, 500}, {10, 400}, 0},       {{10, 999999000}, {11, 0}, 1000}, {{10, 0}, {10, 0}, 0},
        {Nx::ERROR_TIME, {0, 500}, 0},   {{0, 0}, Nx::ERROR_TIME, 0},
    };
    for (unsigned block = 0; block < NxFrameRaw14::BLOCKS; ++block) {
        for (unsigned short channel = 0; channel < 4; ++channel) {
            for (Case const& c : cases) {
                // A new frame each time, so that only the slot under test holds the stamps and a
                // wrong index cannot find those of an earlier round.
                NxFrameRaw14 frame;
                frame.block[block].channel[channel].UtcTrig = c.trigger;
                frame.block[block].channel[channel].UtcPeakValue = c.peak;
                EXPECT_EQ(frame.getPeakTime(block, channel), c.expected)
                    << block << " " << channel << " " << c.peak.nanoseconds;
            }
        }
    }
}

TEST(NxFrameRaw14Test, PeakValueIsReadAtItsFrameOffset)
{
    NxFrameRaw14 frame;
    const float value = 812.5f;
    // Written by address and not through the field, so a shifted layout is noticed. The value of
    // block 0, channel 0 lies at 64, blocks are 108 bytes apart and channels 20: 64 + 216 + 60 =
    // 340.
    std::memcpy(reinterpret_cast<unsigned char*>(&frame) + 64 + 108 * 2 + 20 * 3, &value, sizeof value);
    EXPECT_EQ(frame.getPeakValue(2, 3), 812.5f);
    // Out of range: the invalid marker, nothing read past the blocks.
    const float outside = frame.getPeakValue(4, 0);
    // The marker is a NaN, which is not equal even to itself, so its bits are compared.
    uint32_t bits;
    std::memcpy(&bits, &outside, sizeof bits);
    EXPECT_EQ(bits, 0xFFFFFFFFu);
    EXPECT_EQ(frame.getPeakTime(0, 4), 0u);
}

TEST(NxFrameRaw14Test, TriggerChannels)
{
    struct Case {
        uint32_t word;
        int first;
        QVector<NxConf::ChannelEarth> all;
    };
    // Bits 0 to 3 stand for L1, L2, L3 and N; higher bits are ignored, as 0xF0 shows. The single
    // channel is not simply the lowest set bit: 0x6 gives 1, but 0x9 gives 3. It is 0 for an empty
    // word as well as for L1, so only the full list tells these apart.
    const Case cases[] = {
        {0x0, 0, {}},
        {0x1, 0, {NxConf::CHANNEL_EARTH_L1E}},
        {0x6, 1, {NxConf::CHANNEL_EARTH_L2E, NxConf::CHANNEL_EARTH_L3E}},
        {0x4, 2, {NxConf::CHANNEL_EARTH_L3E}},
        {0x9, 3, {NxConf::CHANNEL_EARTH_L1E, NxConf::CHANNEL_EARTH_LNE}},
        {0xF0, 0, {}},
    };
    for (Case const& c : cases) {
        NxFrameRaw14 frame;
        frame.block[1].SurgeCharac.TrigChannel = c.word;
        frame.block[1].SurgeCharac.TriggeredChannels = c.word;
        EXPECT_EQ(frame.getTrigChannel(frame.block[1]), c.first) << c.word;
        // Starts with one element to show that the channels are appended and the list is not
        // cleared.
        QVector<NxConf::ChannelEarth> out{NxConf::CHANNEL_EARTH_EMPTY};
        frame.block[1].SurgeCharac.getAllTrigChannels(&out);
        EXPECT_EQ(out, QVector<NxConf::ChannelEarth>{NxConf::CHANNEL_EARTH_EMPTY} + c.all) << c.word;
    }
}

// The expected leaf for one field. Unit is present even when it is empty, and a missing key would
// make the comparison fail.
QJsonObject entry(const char* name, const char* format, const char* unit, int offset)
{
    return QJsonObject{{"Name", name}, {"Format", format}, {"Unit", unit}, {"Offset", offset}};
}

TEST(NxFrameRaw14Test, SurgeCharacteristicsDescribeTheirLayout)
{
    QString unit = QStringLiteral("V");
    QJsonObject plain;
    // Two words, two stamps and a float: 4 + 4 + 8 + 8 + 4 = 28 bytes.
    EXPECT_EQ(NxSurgeCharac::Serialize(plain, 100, unit), 128);
    const QJsonObject expectedPlain{{"TrigChannel", entry("TrigChannel", "uint32", "", 100)},
                                    {"TriggeredChannels", entry("TriggeredChannels", "uint32", "", 104)},
                                    {"UtcTrig", entry("UtcTrig", "timespec32", "timespec", 108)},
                                    {"UtcPeakValue", entry("UtcPeakValue", "timespec32", "timespec", 116)},
                                    {"PeakValue", entry("PeakValue", "float", "V", 124)}};
    EXPECT_EQ(plain, expectedPlain) << QJsonDocument(plain).toJson().toStdString();

    QJsonObject pulse;
    // The plain fields come first at unchanged offsets, then two stamps: 128 + 16 = 144. This lets
    // the plain reader work on the longer record, as the next test does.
    EXPECT_EQ(NxSurgeCharacWithPulseWidthMeas::Serialize(pulse, 100, unit), 144);
    QJsonObject expectedPulse = expectedPlain;
    expectedPulse.insert("SurgeTValue", entry("SurgeTValue", "timespec32", "timespec", 128));
    expectedPulse.insert("SurgeTwValue", entry("SurgeTwValue", "timespec32", "timespec", 136));
    EXPECT_EQ(pulse, expectedPulse) << QJsonDocument(pulse).toJson().toStdString();

    QJsonObject channel;
    EXPECT_EQ(NxSurgeCharacChannel::Serialize(channel, 100, unit), 120);
    EXPECT_EQ(channel, (QJsonObject{{"UtcTrig", entry("UtcTrig", "timespec32", "timespec", 100)},
                                    {"PeakValue", entry("PeakValue", "float", "V", 108)},
                                    {"UtcPeakValue", entry("UtcPeakValue", "timespec32", "timespec", 112)}}));
}

TEST(NxFrameRaw14Test, SurgeCharacteristicsReadTheirDescriptionBack)
{
    QString unit = QStringLiteral("kV");
    QJsonObject layout;
    // This record is 44 bytes long, so the channel record at 84 begins right where it ends.
    NxSurgeCharacWithPulseWidthMeas::Serialize(layout, 40, unit);
    NxSurgeCharacChannel::Serialize(layout, 84, unit);

    QString format, readUnit;
    int count = -1, offset = -1;
    EXPECT_EQ(NxSurgeCharac::DeSerialize(layout, format, readUnit, &count, &offset), 0);
    EXPECT_EQ(format, "uint32");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(offset, 40);
    // Both record kinds write "UtcTrig"; the later one wins in a shared description.
    EXPECT_EQ(NxSurgeCharacChannel::DeSerialize(layout, format, readUnit, &count, &offset), 0);
    EXPECT_EQ(offset, 84);
    EXPECT_EQ(readUnit, "timespec");

    struct Failure {
        QJsonObject json;
        int code;
    };
    // Each case with content carries the first key of both record kinds, so both readers must
    // return the same code: 1 for a missing key or an incomplete leaf, 4 for a value that is not
    // an object.
    const Failure failures[] = {
        {QJsonObject{}, 1},
        {QJsonObject{{"TrigChannel", 3}, {"UtcTrig", "x"}}, 4},
        {QJsonObject{{"TrigChannel", QJsonObject{{"Name", "TrigChannel"}}}, {"UtcTrig", QJsonObject{{"Offset", 3}}}},
         1}};
    for (Failure const& f : failures) {
        // On failure the outputs must keep what the caller put in them.
        QString fmt = QStringLiteral("kept"), u = QStringLiteral("kept");
        int c = 9, o = 9;
        EXPECT_EQ(NxSurgeCharac::DeSerialize(f.json, fmt, u, &c, &o), f.code);
        EXPECT_EQ(NxSurgeCharacChannel::DeSerialize(f.json, fmt, u, &c, &o), f.code);
        EXPECT_EQ(fmt, "kept");
        EXPECT_EQ(u, "kept");
        EXPECT_EQ(c, 9);
        EXPECT_EQ(o, 9);
    }
}

// Invalid stamps never compare equal: compare their words.
bool sameWords(NxTimeSpec a, NxTimeSpec b)
{
    return a.seconds == b.seconds && a.nanoseconds == b.nanoseconds;
}

TEST(NxFrameRaw14Test, PulseWidthRecordTakesThePlainCharacteristic)
{
    NxSurgeCharacWithPulseWidthMeas measured;
    EXPECT_TRUE(sameWords(measured.SurgeTValue, Nx::ERROR_TIME));
    // Set before the assignment below, which must copy the shared fields only and leave both pulse
    // width stamps alone.
    measured.SurgeTwValue = NxTimeSpec(3, 4);
    NxSurgeCharac plain;
    plain.TrigChannel = 0x2;
    plain.UtcTrig = NxTimeSpec(8, 9);
    plain.PeakValue = 42.0f;
    measured = plain;
    // The word 0x2 has bit 1 set, hence channel 1.
    EXPECT_EQ(measured.getFirstTrigChannel(), 1);
    EXPECT_EQ(NxTimeSpec(measured.UtcTrig), NxTimeSpec(8, 9));
    EXPECT_EQ(measured.PeakValue, 42.0f);
    EXPECT_TRUE(sameWords(measured.SurgeTValue, Nx::ERROR_TIME));
    EXPECT_EQ(NxTimeSpec(measured.SurgeTwValue), NxTimeSpec(3, 4));
}

} // namespace NxFrameRaw14TestCases
