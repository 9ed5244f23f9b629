/*
 * Pins down what NxSerializerDisturbance writes for one NxDisturbance, in three forms: the text of
 * writeValue, the object of write with values and descriptions together, and the description alone
 * from writeDescription. serializerEvent builds the event, a test changes its voices and end
 * fields, and serializerBody or serializerParsed turns it into text or parsed JSON. The kind of
 * event, the channel mask, the voice states and forceEnd decide which members appear with values,
 * while the description lists the full set. setDisturbance comes before the write calls.
 */
#include "Acquisition/Flagging/nxserializerdisturbance.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using NxAcquisition::NxDisturbance;
using NxAcquisition::NxSerializerDisturbance;

namespace {

// 2024-03-05 14:07:09.12 UTC.
const Nx::NxTimeSpec tc_c_serializerStart(1709647629u, 120000000u);
const Nx::NxTimeSpec tc_c_serializerEnd(1709647629u, 320000000u);

// An ended three-channel event in which no voice is set yet: each test fills in the voices it
// needs. The resVal has more digits than the text keeps: 229.87654 is written as 229.877.
NxDisturbance serializerEvent(NxAcquisition::NxDisturbanceType type)
{
    NxDisturbance d;
    d.init(type, MEASURE_PHASE_TO_NEUTRAL);
    d.channelMask = 0x7;
    d.channelCount = 3;
    d.nominalValue = 230.0f;
    d.hysteresis = 2.0f;
    d.threshold = 90.0f;
    d.resVal = 229.87654f;
    d.startTime = tc_c_serializerStart;
    d.endTime = tc_c_serializerEnd;
    d.state = 2;
    return d;
}

QString serializerBody(NxDisturbance const& d)
{
    NxSerializerDisturbance s;
    s.setDisturbance(d);
    QString text;
    QTextStream stream(&text);
    s.writeValue(stream);
    // QTextStream buffers its output; without the flush the returned text could lack its end.
    stream.flush();
    return text;
}

// The body as the writer wraps it, parsed.
QJsonObject serializerParsed(NxDisturbance const& d)
{
    // The body is a list of members with no braces around it, so it becomes JSON only inside an
    // enclosing object.
    const QString text = QStringLiteral("{\"D\": {\n") + serializerBody(d) + QStringLiteral(" }}");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // EXPECT, because gtest's ASSERT needs a function that returns void. A body that does not
    // parse fails here and gives an empty object, and the caller's checks still run.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    return doc.object().value("D").toObject();
}

} // namespace

TEST(NxSerializerDisturbanceTest, DipOnTheSecondChannelOnlyIsWrittenMemberByMember)
{
    NxDisturbance d = serializerEvent(NxAcquisition::DISTURBANCE_DIP);
    // voices is indexed from 0, so voices[1] is written as Channel2.
    d.voices[1].state = 2;
    d.voices[1].startTime = tc_c_serializerStart;
    d.voices[1].endTime = tc_c_serializerEnd;
    d.voices[1].resVal = 0.0000123f;
    // Channels of the measure that took no part, and one outside the mask.
    d.voices[3].state = 2;

    // The whole text is compared because parsing would hide layout, order and number format.
    // Numbers have at most six significant digits: 0.0000123 becomes 1.23e-05, which is valid
    // JSON, and 230.0 becomes 230. Members stand in alphabetical order, and the last one at each
    // level has no comma.
    EXPECT_EQ(serializerBody(d).toStdString(), "  \"Channel2\": {\n"
                                               "   \"EndTime\": {\n"
                                               "    \"Value\": \"2024-03-05_14h07m09s320000000+00h00\"\n"
                                               "   },\n"
                                               "   \"ForceEnd\": {\n"
                                               "    \"Value\": false\n"
                                               "   },\n"
                                               "   \"ResVal\": {\n"
                                               "    \"Value\": 1.23e-05\n"
                                               "   },\n"
                                               "   \"StartTime\": {\n"
                                               "    \"Value\": \"2024-03-05_14h07m09s120000000+00h00\"\n"
                                               "   }\n"
                                               "  },\n"
                                               "  \"EndTime\": {\n"
                                               "   \"Value\": \"2024-03-05_14h07m09s320000000+00h00\"\n"
                                               "  },\n"
                                               "  \"ForceEnd\": {\n"
                                               "   \"Value\": false\n"
                                               "  },\n"
                                               "  \"Hysteresis\": {\n"
                                               "   \"Value\": 2\n"
                                               "  },\n"
                                               "  \"MeasureType\": {\n"
                                               "   \"Value\": 0\n"
                                               "  },\n"
                                               "  \"NominalValue\": {\n"
                                               "   \"Value\": 230\n"
                                               "  },\n"
                                               "  \"ResVal\": {\n"
                                               "   \"Value\": 229.877\n"
                                               "  },\n"
                                               "  \"StartTime\": {\n"
                                               "   \"Value\": \"2024-03-05_14h07m09s120000000+00h00\"\n"
                                               "  },\n"
                                               "  \"Threshold\": {\n"
                                               "   \"Value\": 90\n"
                                               "  },\n"
                                               "  \"Type\": {\n"
                                               "   \"Value\": 1\n"
                                               "  }\n");
}

TEST(NxSerializerDisturbanceTest, DescriptionListsEveryChannelAndKey)
{
    NxSerializerDisturbance s;
    NxDisturbance only1 = serializerEvent(NxAcquisition::DISTURBANCE_SWELL);
    // One channel in the mask and a swell, yet four channels, Rvc and Duration are expected: the
    // description is of the format, not of this event.
    only1.channelMask = 1;
    s.setDisturbance(only1);
    QJsonObject description;
    s.writeDescription(description);
    EXPECT_EQ(description.keys(), (QStringList{"Channel1", "Channel2", "Channel3", "Channel4", "Duration", "EndTime",
                                               "ForceEnd", "Hysteresis", "MeasureType", "NominalValue", "ResVal", "Rvc",
                                               "StartTime", "Threshold", "Type"}));
    const QJsonObject channel = description.value("Channel4").toObject();
    EXPECT_EQ(channel.keys(), (QStringList{"EndTime", "ForceEnd", "ResVal", "Rvc", "StartTime"}));
    EXPECT_EQ(channel.value("ForceEnd").toObject().value("Description_RO").toObject().value("Info").toString(),
              "if yes the end of distrubance of channel was forced");
    EXPECT_EQ(description.value("ForceEnd").toObject().value("Description_RO").toObject().value("Info").toString(),
              "if yes the end of distrubance was forced");
    EXPECT_EQ(description.value("StartTime").toObject().value("Description_RO").toObject().value("Info").toString(),
              "yyyy-MM-dd_HH'h'mm'm'ss's'ns[+|-]HH'h'mm");
    EXPECT_EQ(description.value("Type").toObject(),
              (QJsonObject{{"Available_RO",
                            QJsonArray{"1: dip", "2: swell", "4: interrupt", "8: RVC", "16: MSV1", "32: MSV2"}}}));
    EXPECT_EQ(description.value("MeasureType").toObject(),
              (QJsonObject{{"Available_RO", QJsonArray{"0: Phase to neutral", "2: Phase to phase"}}}));
    // The two durations differ: whole seconds in 8 bits at the top level, nanoseconds in 64 bits
    // inside Rvc.
    EXPECT_EQ(description.value("Duration").toObject(),
              (QJsonObject{{"Description_RO", QJsonObject{{"Format", "uint8"}, {"Unit", "s"}}}}));
    EXPECT_EQ(description.value("Rvc").toObject().value("Duration").toObject(),
              (QJsonObject{{"Description_RO", QJsonObject{{"Format", "uint64"}, {"Unit", "ns"}}}}));
    EXPECT_EQ(description.value("ResVal").toObject().value("Description_RO").toObject().value("Unit").toString(), "V");
    EXPECT_FALSE(description.value("NominalValue").toObject().contains("Value"));
}

// What each kind and end state writes, and leaves out.
TEST(NxSerializerDisturbanceTest, MembersByKindAndEnd)
{
    NxDisturbance msv = serializerEvent(NxAcquisition::DISTURBANCE_MSV1);
    // 300 s does not fit in the 8 bits of the member: 300 - 256 = 44.
    msv.duration = Nx::NxTimeSpec(300u, 0u);
    msv.voices[0].state = 2;
    const QJsonObject m = serializerParsed(msv);
    EXPECT_EQ(m.value("Duration").toObject().value("Value").toInt(), 44);
    EXPECT_FALSE(m.contains("Hysteresis"));
    EXPECT_FALSE(m.contains("Rvc"));
    // With ERROR_TIME as duration the member is still written, with 255, the largest 8-bit value.
    msv.duration = Nx::ERROR_TIME;
    EXPECT_EQ(serializerParsed(msv).value("Duration").toObject().value("Value").toInt(), 255);

    NxDisturbance rvc = serializerEvent(NxAcquisition::DISTURBANCE_RVC);
    rvc.duMax = 12.5f;
    rvc.duSs = 3.25f;
    // An RVC has its duration inside Rvc and not at the top level: 1 s + 500000000 ns = 1.5e9 ns.
    // The channel writes its own, here 5 ns.
    rvc.duration = Nx::NxTimeSpec(1u, 500000000u);
    rvc.voices[2].state = 2;
    rvc.voices[2].endTime = tc_c_serializerEnd;
    rvc.voices[2].duMax = 12.5f;
    rvc.voices[2].duration = Nx::NxTimeSpec(0u, 5u);
    const QJsonObject r = serializerParsed(rvc);
    EXPECT_TRUE(r.contains("Hysteresis"));
    EXPECT_FALSE(r.contains("Duration"));
    EXPECT_EQ(r.value("Rvc").toObject().keys(), (QStringList{"DUmax", "DUss", "Duration"}));
    EXPECT_EQ(r.value("Rvc").toObject().value("Duration").toObject().value("Value").toDouble(), 1.5e9);
    EXPECT_EQ(
        r.value("Channel3").toObject().value("Rvc").toObject().value("Duration").toObject().value("Value").toInt(), 5);

    // A forced end: no end time at either level, "DUmax" alone closes both "Rvc".
    NxDisturbance forced = rvc;
    forced.forceEnd = true;
    forced.endTime = Nx::ERROR_TIME;
    forced.voices[2].forceEnd = true;
    forced.voices[2].endTime = Nx::ERROR_TIME;
    forced.voices[0].state = 2; // ended before the forced end
    forced.voices[0].endTime = tc_c_serializerEnd;
    const QJsonObject f = serializerParsed(forced);
    EXPECT_FALSE(f.contains("EndTime"));
    EXPECT_TRUE(f.value("ForceEnd").toObject().value("Value").toBool());
    EXPECT_EQ(f.value("Rvc").toObject().keys(), QStringList{"DUmax"});
    const QJsonObject ch3 = f.value("Channel3").toObject();
    EXPECT_EQ(ch3.keys(), (QStringList{"ForceEnd", "ResVal", "Rvc", "StartTime"}));
    EXPECT_TRUE(ch3.value("ForceEnd").toObject().value("Value").toBool());
    EXPECT_EQ(ch3.value("Rvc").toObject().keys(), QStringList{"DUmax"});
    // Each channel follows its own forceEnd: channel 1 ended by itself and keeps its EndTime,
    // although the event as a whole was forced.
    const QJsonObject ch1 = f.value("Channel1").toObject();
    EXPECT_TRUE(ch1.contains("EndTime"));
    EXPECT_FALSE(ch1.value("ForceEnd").toObject().value("Value").toBool());
    // Type stays the last member and has no comma after it, so the caller can close the object
    // right behind the body.
    EXPECT_TRUE(serializerBody(forced).endsWith("  \"Type\": {\n   \"Value\": 8\n  }\n"));
}

TEST(NxSerializerDisturbanceTest, ReadNeverLoadsAndObjectFormCarriesValues)
{
    NxSerializerDisturbance s;
    NxDisturbance d = serializerEvent(NxAcquisition::DISTURBANCE_INTERRUPT);
    d.measureType = MEASURE_PHASE_TO_PHASE;
    d.voices[0].state = 2;
    s.setDisturbance(d);
    QJsonObject json;
    // The object form carries values and descriptions together, as Type shows with both Value and
    // Available_RO.
    s.write(json);
    // read() returns 1 even for an object that write() has just filled, and the serializer still
    // holds the event it was given.
    EXPECT_EQ(s.read(json), 1);
    EXPECT_EQ(s.disturbance().type, NxAcquisition::DISTURBANCE_INTERRUPT);
    EXPECT_EQ(json.value("Type").toObject().value("Value").toInt(), 4);
    EXPECT_TRUE(json.value("Type").toObject().contains("Available_RO"));
    EXPECT_EQ(json.value("MeasureType").toObject().value("Value").toInt(), 2);
    EXPECT_EQ(json.value("StartTime").toObject().value("Value").toString(), "2024-03-05_14h07m09s120000000+00h00");
    EXPECT_TRUE(json.contains("Channel1"));
    // Channel 2 is in the mask but its voice was not set, so the object form leaves it out as the
    // text form does.
    EXPECT_FALSE(json.contains("Channel2"));
}
