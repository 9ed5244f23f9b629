/*
 * Checks NxSerializerAlarm by turning alarm records into JSON and back. The fixture's record()
 * supplies a known alarm, written() passes it through setAlarm and writeValue, and value() picks
 * out one key's "Value" member. Tests compare that JSON with expected texts and numbers, or hand
 * it to read() and compare alarm() with the source record. A fresh NxConfiguration is put in the
 * locator before each test and withdrawn afterwards, so no settings carry over.
 */
#include "Acquisition/Alarm/nxserializeralarm.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "nxalarmtestsupport.h"

#include <QJsonArray>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include <limits>

namespace NxSerializerAlarmTestCases {

using namespace NxAcquisition;
using namespace NxAlarmTest;

class SerializerAlarmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }

    // An ended swell alarm of slot 3 on L1.
    static NxAlarmTarget record()
    {
        NxAlarmTarget a;
        a.AlarmType = NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VRMS);
        a.Period = NxConf::NxPeriod(NxConf::PERIOD_10_12C);
        a.InequalityDirection = NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER);
        a.Channel = NxConf::NxChannel(NxConf::CHANNEL_L1);
        // 1709647629 s is 2024-03-05 14:07:09 UTC, the text expected for StartTime in the value
        // test.
        a.StartTime = Nx::NxTimeSpec(1709647629u, 123456789u);
        a.ExtremumTime = a.StartTime + 500 * ALARM_MS;
        a.EndTime = a.StartTime + 2000 * ALARM_MS;
        a.ExtremumValue = 230.4f;
        a.TypeOfEnding = NxTools::NxAlarm::NxAlarmTypeOfEnding(NxTools::NxAlarm::ALARM_END_THRESHOLD_CROSSING);
        // The top bit is set on purpose: as a signed 32-bit number this is -2147483647, so the
        // tests cover the sign conversion both ways.
        a.Marking[0] = 0x80000001u;
        // Non-zero so that its loss shows: only the first marking word survives a round trip, and
        // this one reads back as 0.
        a.Marking[1] = 7;
        a.FlagChannelMask = 0x1;
        a.Flag[0] = 2;
        // Counted from zero here, while the JSON counts from one and shows 4.
        a.AlarmConfNum = 3;
        return a;
    }
    static QJsonObject written(NxAlarmTarget const& a)
    {
        NxSerializerAlarm s;
        s.setAlarm(a);
        QJsonObject json;
        s.writeValue(json);
        return json;
    }
    // A missing key does not fail here: Qt yields an undefined value, which toInt() turns into 0
    // and toString() into an empty string.
    static QJsonValue value(QJsonObject const& json, char const* key)
    {
        return json.value(key).toObject().value("Value");
    }
};

TEST_F(SerializerAlarmTest, ValueFormHoldsTheThirteenKeys)
{
    const QJsonObject json = written(record());
    EXPECT_EQ(json.size(), 13);
    EXPECT_EQ(value(json, "AlarmType").toString(), "Vrms");
    EXPECT_EQ(value(json, "Period").toString(), "10/12c");
    EXPECT_EQ(value(json, "InequalityDirection").toString(), ">");
    EXPECT_EQ(value(json, "Channel").toString(), "L1");
    EXPECT_EQ(value(json, "TypeOfEnding").toString(), "threshold crossing");
    EXPECT_EQ(value(json, "HarmonicOrder").toInt(), 0);
    EXPECT_EQ(value(json, "StartTime").toString(), "2024-03-05_14h07m09s123456789+00h00");
    EXPECT_EQ(value(json, "AlarmConfNum").toInt(), 4);
    EXPECT_EQ(value(json, "Marking").toInt(), int32_t(0x80000001u));
    EXPECT_EQ(json.value("ExtremumValue").toObject().value("Unit").toString(), "V");
    // FlagChannelMask is 0x1, so just the channel of bit 0 gets an entry.
    EXPECT_EQ(json.value("Flag").toObject().keys(), QStringList{"V1"});
}

// Mantissa and prefix of the extremum, and what reading gives back.
TEST_F(SerializerAlarmTest, ExtremumRoundTrip)
{
    // The back field is what read() must return, which differs from value where writing loses the
    // number, as for NaN.
    struct Case {
        float value;
        double mantissa;
        const char* prefix;
        float back;
    };
    // The prefix follows the magnitude, not the sign: 15320 and -15320 both use "k". The step to
    // "k" comes before 1000, since 999.96 is written as 0.99996 k. 0.0125 becomes 12.5 m, while
    // 0.0005 and NaN are written as 0 and read back as 0.
    const Case cases[] = {
        {230.4f, 230.4, " ", 230.4f},
        {0.0005f, 0.0, "\xC2\xB5", 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0, " ", 0.0f},
        {999.96f, 0.99996, "k", 999.96f},
        {0.0125f, 12.5, "m", 0.0125f},
        {15320.0f, 15.32, "k", 15320.0f},
        {-230.4f, -230.4, " ", -230.4f},
        {-15320.0f, -15.32, "k", -15320.0f},
    };
    for (Case const& c : cases) {
        NxAlarmTarget a = record();
        a.ExtremumValue = c.value;
        const QJsonObject json = written(a);
        const QJsonObject e = json.value("ExtremumValue").toObject();
        // Adds the input value to any failure message from the rest of this pass.
        SCOPED_TRACE(testing::Message() << c.value);
        // The tolerance is relative, one part in a million. For an expected mantissa of 0 it
        // shrinks to 0, so the result must then be exactly zero.
        EXPECT_NEAR(e.value("Value").toDouble(), c.mantissa, std::fabs(c.mantissa) * 1e-6);
        // The micro sign takes two bytes in UTF-8, hence the explicit conversion.
        EXPECT_EQ(e.value("Prefix").toString(), QString::fromUtf8(c.prefix));
        NxSerializerAlarm s;
        ASSERT_EQ(s.read(json), 0);
        EXPECT_NEAR(s.alarm().ExtremumValue, c.back, std::fabs(c.back) * 1e-6f);
    }
}

TEST_F(SerializerAlarmTest, RecordReadsBackWhole)
{
    NxAlarmTarget a = record();
    // Bits 0, 2 and 10 select the Flag entries to write and give the three keys checked below.
    a.FlagChannelMask = (1u << 0) | (1u << 2) | (1u << 10);
    a.Flag[0] = 1;
    // All 32 bits set, to show that a flag word comes back unsigned and uncut.
    a.Flag[2] = 0xFFFFFFFFu;
    a.Flag[10] = 32;
    a.Flag[5] = 8; // not in the mask: not written
    a.TypeOfEnding = NxTools::NxAlarm::NxAlarmTypeOfEnding(NxTools::NxAlarm::ALARM_END_DATE_REACHED);
    const QJsonObject json = written(a);
    QStringList keys = json.value("Flag").toObject().keys();
    // Sorted so that the comparison does not depend on the order in which the keys are returned.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"AN", "U1", "V1"}));
    EXPECT_EQ(value(json, "TypeOfEnding").toString(), "Date_Reached");

    NxSerializerAlarm s;
    ASSERT_EQ(s.read(json), 0);
    const NxAlarmTarget b = s.alarm();
    EXPECT_EQ(b.FlagChannelMask, a.FlagChannelMask);
    EXPECT_EQ(b.Flag[0], 1u);
    EXPECT_EQ(b.Flag[2], 0xFFFFFFFFu);
    EXPECT_EQ(b.Flag[10], 32u);
    // The 8 stored in the source was masked out on writing, so the reader has nothing to restore.
    EXPECT_EQ(b.Flag[5], 0u);
    EXPECT_EQ(b.StartTime, a.StartTime);
    EXPECT_EQ(b.EndTime, a.EndTime);
    EXPECT_EQ(b.ExtremumTime, a.ExtremumTime);
    // The JSON carries the text, not the number: "Date_Reached" has value 6 although it stands at
    // index 5 of the described list.
    EXPECT_EQ(int(b.TypeOfEnding.value()), 6);
    EXPECT_EQ(b.AlarmConfNum, 3);
    // The JSON number -2147483647 is turned back into the same bit pattern.
    EXPECT_EQ(b.Marking[0], 0x80000001u);
    EXPECT_EQ(b.Marking[1], 0u);
    EXPECT_EQ(int(b.AlarmType.value()), int(NxConf::ALARM_MEAS_VRMS));
    EXPECT_EQ(int(b.Period.value()), int(NxConf::PERIOD_10_12C));
    EXPECT_EQ(int(b.InequalityDirection.value()), 2);
    EXPECT_EQ(int(b.Channel.value()), 1);
}

// Each case makes one change to a good record. read() must return the expected code, and after a
// refusal the serializer must still hold the alarm it had before.
TEST_F(SerializerAlarmTest, ReadRefusesBrokenRecordsAndKeepsItsOwn)
{
    const QJsonObject good = written(record());
    struct Case {
        const char* what;
        std::function<void(QJsonObject&)> change;
        int result;
    };
    // Builds a change that replaces a key's whole object by one with just "Value". The lambda
    // captures by value because it runs long after this call has returned.
    auto setValue = [](char const* key, QJsonValue v) {
        return [key, v](QJsonObject& j) { j.insert(key, QJsonObject{{"Value", v}}); };
    };
    // 0 means accepted and 4 refused. Absence is not treated alike for all keys: without
    // HarmonicOrder the record is still read, without Marking it is refused. The JSON type counts
    // too, as a numeric Period is refused.
    const Case cases[] = {
        {"lower-case channel", setValue("Channel", "l1"), 4},
        {"empty channel is the sixth", setValue("Channel", ""), 0},
        {"no Marking", [](QJsonObject& j) { j.remove("Marking"); }, 4},
        {"no HarmonicOrder", [](QJsonObject& j) { j.remove("HarmonicOrder"); }, 0},
        {"invalid EndTime", setValue("EndTime", "-"), 4},
        {"unknown ending", setValue("TypeOfEnding", "Timeout"), 4},
        {"period as number", setValue("Period", 2), 4},
        {"unknown measurement", setValue("AlarmType", "Volts"), 4},
        {"comparator", setValue("InequalityDirection", "="), 4},
        {"flag without value",
         [](QJsonObject& j) {
             j.insert("Flag", QJsonObject{{"V1", QJsonObject{}}});
         },
         4},
        {"unknown prefix",
         [](QJsonObject& j) {
             // Qt returns a copy of the nested object, so the edited one has to be inserted again
             // to take effect.
             QJsonObject e = j.value("ExtremumValue").toObject();
             e.insert("Prefix", "x");
             j.insert("ExtremumValue", e);
         },
         4},
    };
    for (Case const& c : cases) {
        // Works on a copy, so one case's damage does not reach the next.
        QJsonObject json = good;
        c.change(json);
        NxSerializerAlarm s;
        NxAlarmTarget mine = record();
        // Differs from the slot 3 in the JSON, so a refused read that had already overwritten the
        // number would be noticed.
        mine.AlarmConfNum = 17;
        s.setAlarm(mine);
        EXPECT_EQ(s.read(json), c.result) << c.what;
        if (c.result != 0) {
            EXPECT_EQ(s.alarm().AlarmConfNum, 17) << c.what;
        }
    }
    QJsonObject sixth = good;
    sixth.insert("Channel", QJsonObject{{"Value", ""}});
    NxSerializerAlarm s;
    ASSERT_EQ(s.read(sixth), 0);
    // The empty text is a real channel value, 6, and not an error.
    EXPECT_EQ(int(s.alarm().Channel.value()), 6);
    EXPECT_EQ(s.alarm().HarmonicOrder, 0);

    QJsonObject zero = good;
    // Reading subtracts one, so 0 wraps round to 255 in the 8-bit number instead of being refused.
    zero.insert("AlarmConfNum", QJsonObject{{"Value", 0}});
    ASSERT_EQ(s.read(zero), 0);
    EXPECT_EQ(s.alarm().AlarmConfNum, 255);
}

// The unit depends on both channel and reference. With the fundamental as reference L2 gets "%f"
// but N gets "%r"; with RMS as reference L2 gets "%r" as well.
TEST_F(SerializerAlarmTest, HarmonicUnitNamesItsReference)
{
    struct Case {
        NxConf::Channel channel;
        NxConf::HarmRatiosRef reference;
        const char* unit;
    };
    const Case cases[] = {{NxConf::CHANNEL_N, NxConf::HARM_RATIOS_REF_FUNDAMENTAL, "%r"},
                          {NxConf::CHANNEL_L2, NxConf::HARM_RATIOS_REF_FUNDAMENTAL, "%f"},
                          {NxConf::CHANNEL_L2, NxConf::HARM_RATIOS_REF_RMS, "%r"}};
    for (Case const& c : cases) {
        NxAlarmTarget a = record();
        // A harmonic measurement replaces the "V" unit of the plain record by a percentage.
        a.AlarmType = NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_V_H);
        a.HarmonicOrder = 5;
        a.Channel = NxConf::NxChannel(c.channel);
        a.HarmonicRatioRef = NxConf::NxHarmRatiosRef(c.reference);
        const QJsonObject json = written(a);
        EXPECT_EQ(json.value("ExtremumValue").toObject().value("Unit").toString(), c.unit);
        EXPECT_EQ(value(json, "HarmonicOrder").toInt(), 5);
    }
}

TEST_F(SerializerAlarmTest, DescriptionListsTheVocabularies)
{
    NxSerializerAlarm s;
    QJsonObject d;
    // No alarm is set beforehand: the description does not need one.
    s.writeDescription(d);
    const QJsonArray endings = d.value("TypeOfEnding").toObject().value("Available_RO").toArray();
    ASSERT_EQ(endings.size(), 9);
    EXPECT_EQ(endings.at(0).toString(), "threshold crossing");
    EXPECT_EQ(endings.at(5).toString(), "Date_Reached");
    EXPECT_EQ(endings.at(7).toString(), "Max Number Campaign");
    // The last ending is an empty text, and it counts towards the nine.
    EXPECT_EQ(endings.at(8).toString(), "");
    // Five channels are listed, although read() also yields value 6 for the empty text.
    EXPECT_EQ(d.value("Channel").toObject().value("Available_RO").toArray().size(), 5);
    const QJsonObject flags = d.value("Flag").toObject();
    EXPECT_EQ(flags.size(), 9);
    EXPECT_FALSE(flags.contains("VN"));
    // Each text checked starts with the weight of its bit: six entries run from 1 (1 << 0) to 32
    // (1 << 5).
    const QJsonArray bits = flags.value("V1").toObject().value("Available_RO").toArray();
    ASSERT_EQ(bits.size(), 6);
    EXPECT_EQ(bits.first().toString(), "1: dip");
    EXPECT_EQ(bits.last().toString(), "32: MSV2");
    EXPECT_EQ(d.value("StartTime").toObject().value("Description_RO").toObject().value("Info").toString(),
              "yyyy-MM-dd_HH'h'mm'm'ss's'ns[+|-]HH'h'mm");
    const QJsonArray prefixes =
        d.value("ExtremumValue").toObject().value("Prefix").toObject().value("Available_RO").toArray();
    EXPECT_EQ(prefixes.size(), 8);
    EXPECT_EQ(prefixes.first().toString(), "m");
    QJsonObject slot;
    // These four keys must be described exactly as NxAlarmParameters describes them, so a change
    // to a vocabulary on one side has to reach the other.
    NxConf::NxAlarmParameters().writeDesc(slot);
    for (char const* key : {"AlarmType", "Period", "HarmonicOrder", "InequalityDirection"})
        EXPECT_EQ(d.value(key), slot.value(key)) << key;
    EXPECT_EQ(d.value("AlarmConfNum").toObject().value("Description_RO").toObject().value("Format").toString(),
              "uint8");
}

} // namespace NxSerializerAlarmTestCases
