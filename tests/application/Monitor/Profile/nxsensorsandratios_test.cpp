/*
 * Checks how sensor types and transformer ratios of the current and voltage channels are read from
 * JSON, brought into range and turned into the ratio in use. The tests climb from a single channel
 * record, through the sharing mode that decides which channel's ratio applies, to a round trip in
 * which the settings write the document that the profile reads. Where bad input is also logged, a
 * log catcher is created before the calls whose lines it has to hold, and its counts add up over
 * its lifetime.
 */
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Monitor/Profile/nxsensorsandratios.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace NxMonit;

namespace NxSensorsandratiosTestCases {

// By default the mode is undefined, which stands for a document without the key and not for a mode
// of 0 or null.
QJsonObject currentFamily(QJsonObject const& a1, QJsonValue mode = QJsonValue(QJsonValue::Undefined))
{
    QJsonObject family{{"Parameters", QJsonObject{{"Values", QJsonObject{{"A1", a1}}}}}};
    // Without this test the family would still get a RatiosConfiguration object, an empty one,
    // because Qt drops undefined members. That is another document than one lacking the key.
    if (!mode.isUndefined())
        family.insert("RatiosConfiguration", QJsonObject{{"Value", mode}});
    return family;
}

TEST(NxSensorsAndRatiosTest, CurrentChannelClampsAndRejects)
{
    NxTest::LogLines log("NxAChannelRatiosAndDivisors");
    // Each row sets one key and lists the whole record, so a change that leaks into another field
    // shows up. The primary is held within 1 to 60000: -5 gives 1, and 70000 and 1e12 both give
    // 60000. A secondary of 3 is read as 1 while 2 is kept. Sensor type 0 becomes 1 and 20 becomes
    // 13; flex range 7 ends at 3 and -1 at 1.
    struct Case {
        const char* key;
        QJsonValue value;
        quint32 primary, secondary;
        quint8 type, flex, kh70;
    } cases[] = {
        {"RatioPrimary", "100", 5, 5, 1, 3, 2}, // a text is not read
        {"RatioPrimary", 70000, 60000, 5, 1, 3, 2},
        {"RatioPrimary", 59999, 59999, 5, 1, 3, 2},
        {"RatioPrimary", -5, 1, 5, 1, 3, 2},
        {"RatioPrimary", 1e12, 60000, 5, 1, 3, 2},
        {"RatioSecondary", 3, 5, 1, 1, 3, 2},
        {"RatioSecondary", 2, 5, 2, 1, 3, 2},
        {"FlexRange", 7, 5, 5, 1, 3, 2},
        {"FlexRange", 2, 5, 5, 1, 2, 2},
        {"FlexRange", -1, 5, 5, 1, 1, 2},
        {"SensorType_RO", 0, 5, 5, 1, 3, 2},
        {"SensorType_RO", 20, 5, 5, 13, 3, 2},
        {"KH70Transducer", 1, 5, 5, 1, 3, 1},
        {"KH70Transducer", 9, 5, 5, 1, 3, 2},
    };
    for (Case const& c : cases) {
        NxAChannelRatiosAndDivisors a;
        // Init gives the starting values 5, 5, 1, 3 and 2, which the rows expect in the fields
        // their key does not name.
        a.Init();
        a.LoadFromJSON(QJsonObject{{c.key, c.value}});
        EXPECT_EQ(a.ratioPrimary, c.primary) << c.key;
        EXPECT_EQ(a.ratioSecondary, c.secondary) << c.key;
        EXPECT_EQ(a.sensorType, c.type) << c.key;
        EXPECT_EQ(a.flexRange, c.flex) << c.key;
        EXPECT_EQ(a.kh70Transducer, c.kh70) << c.key;
    }
    EXPECT_EQ(log.count("invalid secondary value 3"), 1);

    NxAChannelRatiosAndDivisors a;
    // The field is written directly, past the reader. The correction then turns 3 into 5, not into
    // the 1 the reader gives, and logs the same text.
    a.ratioSecondary = 3;
    a.SetToCorrectValues();
    EXPECT_EQ(a.ratioSecondary, 5u);
    // The count goes on from the loop above: one line from reading the 3 and one from correcting
    // it.
    EXPECT_EQ(log.count("invalid secondary value 3"), 2);
    a.ratioPrimary = 0;
    a.SetToCorrectValues();
    EXPECT_EQ(a.ratioPrimary, 1u);
    EXPECT_EQ(log.count("invalid primary value 0"), 1);
}

TEST(NxSensorsAndRatiosTest, AbsentOrUnknownSensorEndsWithoutSensor)
{
    NxSensorsAndRatios s;
    // Status 2 overrides the type: type 5 is in the document, but the channel ends without a
    // sensor. With status 3 below, the same type is accepted.
    s.LoadFromJSON_EVUI(currentFamily(QJsonObject{{"SensorStatus_RO", 2}, {"SensorType_RO", 5}}), VuipI);
    EXPECT_EQ(s.GetCurrentSensor(0), SensorTypeNone);
    EXPECT_TRUE(s.GetIfNoSensor(0));
    s.LoadFromJSON_EVUI(currentFamily(QJsonObject{{"SensorStatus_RO", 3}, {"SensorType_RO", 5}}), VuipI);
    EXPECT_EQ(s.GetCurrentSensor(0), SensorType(5));
    EXPECT_FALSE(s.GetIfNoSensor(0));
    EXPECT_TRUE(s.GetAnyCurrentSensorIncludes(SensorType(5)));
}

TEST(NxSensorsAndRatiosTest, SharingModesAsStored)
{
    struct Case {
        VUIPType family;
        QJsonValue mode;
        quint8 stored;
    } cases[] = {
        {VuipU, 2, 3},
        {VuipU, 4, 4},
        {VuipV, 2, 2},
        {VuipV, QJsonValue(QJsonValue::Undefined), 1},
        {VuipI, 1, 3},
        {VuipI, 2, 2},
        {VuipI, QJsonValue(QJsonValue::Undefined), 3},
    };
    for (Case const& c : cases) {
        NxSensorsAndRatios s;
        QJsonObject family;
        if (!c.mode.isUndefined())
            family.insert("RatiosConfiguration", QJsonObject{{"Value", c.mode}});
        s.LoadFromJSON_EVUI(family, c.family);
        // Each family keeps its mode in a field of its own, so the result has to be fetched with
        // the getter that matches the family loaded.
        const quint8 got = c.family == VuipV   ? s.GetVRatioMode()
                           : c.family == VuipU ? s.GetURatioMode()
                                               : s.GetCurrentChanGrouping();
        EXPECT_EQ(got, c.stored) << int(c.family);
    }
}

TEST(NxSensorsAndRatiosTest, VoltageRatioInUseFollowsTheMode)
{
    NxSensorsAndRatios s;
    // A secondary of 1000 counts as 1 and the blank scale adds no factor, so a channel's ratio
    // equals its primary: 10 gives 10.0. Four different primaries make it visible whose ratio is
    // used.
    const auto channel = [](int primary) {
        return QJsonObject{{"Primary", primary}, {"PrimaryScale", " "}, {"Secondary", 1000}};
    };
    // Mode 3 lets the phases share the first channel's ratio. The 20 and 30 of V2 and V3 are in
    // the document but do not show in the ratios below. The channels count from 0, so 3 is VN.
    s.LoadFromJSON_EVUI(QJsonObject{{"Ratios", QJsonObject{{"Values", QJsonObject{{"V1", channel(10)},
                                                                                  {"V2", channel(20)},
                                                                                  {"V3", channel(30)},
                                                                                  {"VN", channel(40)}}}}},
                                    {"RatiosConfiguration", QJsonObject{{"Value", 3}}}},
                        VuipV);
    EXPECT_DOUBLE_EQ(s.GetVoltageRatioInUse(true, 3), 40.0) << "the neutral keeps its own";
    EXPECT_DOUBLE_EQ(s.GetVoltageRatioInUse(true, 1), 10.0) << "a phase takes V1's";
    EXPECT_DOUBLE_EQ(s.GetVoltageRatioInUse(true, 2), 10.0);
    EXPECT_DOUBLE_EQ(s.GetVoltageRatioInUse(false, 2), 1.0) << "U stays one to one";
    EXPECT_EQ(s.GetVoltageRatioInUseString(true, 3, false, false), "10");
    EXPECT_TRUE(s.GetVoltageRatioInUseString(false, 3, false, false).isEmpty());

    NxTest::LogLines log("NxUserProfileVoltageChannelRatiosAndDivisors");
    NxUserProfileVoltageChannelRatiosAndDivisors zero;
    // A secondary of 0 would mean dividing by zero. The ratio falls back to 1.0 and one line is
    // logged.
    zero.nSecondaryValueIn10ths = 0;
    EXPECT_DOUBLE_EQ(zero.GetRatio(), 1.0);
    EXPECT_EQ(log.all(), std::vector<std::string>{"invalid nSecondaryValueIn10ths 0"});
}

TEST(NxSensorsAndRatiosTest, PhaseLookupOfTheCurrentGrouping)
{
    NxSensorsAndRatios s;
    // With grouping 3, channel 2 is looked up at channel 0 while channel 3 keeps its own place.
    // With grouping 4, channel 2 has its own place too.
    s.SetCurrentChanGrouping(3);
    EXPECT_EQ(s.GetPhaseLookupFromChanGrouping(3), 3u);
    EXPECT_EQ(s.GetPhaseLookupFromChanGrouping(2), 0u);
    s.SetCurrentChanGrouping(4);
    EXPECT_EQ(s.GetPhaseLookupFromChanGrouping(2), 2u);
    NxTest::LogLines log("NxSensorsAndRatios");
    // The setter takes 9 without a log line. The lookup is what answers with 0 and logs the
    // number.
    s.SetCurrentChanGrouping(9);
    EXPECT_EQ(s.GetPhaseLookupFromChanGrouping(2), 0u);
    EXPECT_EQ(log.all(), std::vector<std::string>{"invalid phase lookup 9"});
}

TEST(NxSensorsAndRatiosTest, ReadsWhatTheSensorsAndRatiosSettingsWrite)
{
    NxConf::NxConfSensorsRatios settings;
    // The two flags differ on purpose, as do the two numbers, so a mix-up of primary and secondary
    // between writer and reader would be noticed.
    const NxConf::NxVoltageRatio v1(20, false, NxConf::RATIOS_SCALE_KILO, 100, true);
    // The setters return 0 when they accept a value. Stopping here keeps a refused value from
    // looking like a reading error further down.
    ASSERT_EQ(settings.setRatioV(0, v1), 0);
    ASSERT_EQ(settings.setRatioA(0, NxConf::NxCurrentRatio(100, 5, NxConf::RATIOS_SCALE_UNIT)), 0);
    QJsonObject written;
    settings.write(written);

    NxSensorsAndRatios s;
    s.LoadFromJSON(written);
    EXPECT_EQ(s.GetVRatioMode(), 4);
    EXPECT_EQ(s.GetURatioMode(), 4);
    EXPECT_EQ(s.GetCurrentChanGrouping(), 4);
    NxUserProfileVoltageChannelRatiosAndDivisors const& r = s.GetVRecord(0);
    EXPECT_EQ(r.nPrimaryValueIn100V, 20u);
    EXPECT_EQ(r.primaryScale, PrefixKilo);
    EXPECT_EQ(r.nSecondaryValueIn10ths, 100u);
    EXPECT_FALSE(r.bPrimaryDividedBySqrt3);
    EXPECT_TRUE(r.bSecondaryDividedBySqrt3);
    // 20 with the kilo prefix is 20000, and 100 counts as 100 / 1000 = 0.1. Just the secondary is
    // divided by the square root of three, so the ratio grows by that factor, from 200000 to about
    // 346410.
    EXPECT_NEAR(s.GetVoltageRatioInUse(true, 0), 20000.0 / 0.1 * 1.7320508075688772, 1e-6);
    EXPECT_EQ(s.GetARecord(0).ratioPrimary, 100u);
    EXPECT_EQ(s.GetARecord(0).ratioSecondary, 5u);
    // Every other channel as the settings hold it.
    for (unsigned c = 1; c < 4; ++c) {
        EXPECT_EQ(s.GetVRecord(c).nPrimaryValueIn100V, settings.ratioV(uint8_t(c)).primary) << c;
        EXPECT_EQ(s.GetVRecord(c).nSecondaryValueIn10ths, settings.ratioV(uint8_t(c)).secondary) << c;
        EXPECT_EQ(s.GetARecord(c).ratioPrimary, settings.ratioA(uint8_t(c)).primary) << c;
    }
}

} // namespace NxSensorsandratiosTestCases
