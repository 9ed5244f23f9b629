#include "Configuration/Alarm/nxalarm.h"
#include "Context/Configuration/nxpopupvalue.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace NxCtx;

namespace popup_alarm_test {

QString field(NxPopUpValue const& value, int column)
{
    return value.value().value(column - 1);
}

QString thresholdText(NxPopUpValue const& value)
{
    return field(value, 8) + field(value, 9) + field(value, 10) + field(value, 11);
}

using Step = std::function<void(NxPopUpValue&)>;
const Step up = [](NxPopUpValue& v) { v.increase(); };
const Step down = [](NxPopUpValue& v) { v.decrease(); };
Step column(unsigned short c)
{
    return [c](NxPopUpValue& v) { v.setSelectedColumn(c); };
}

// An alarm row as the page loads it.
void load(NxPopUpValue& value, int measurement, unsigned short threshold,
          NxConf::AlarmComparatorType direction = NxConf::ALARM_COMPARATOR_LOWER,
          NxConf::AlarmHysteresis hysteresis = NxConf::ALARM_HYSTERESIS_1, unsigned char harmonic = 0,
          NxConf::UnitPrefix prefix = NxConf::UNIT_PREFIX_UNIT, unsigned char duration = 0,
          NxConf::DurationUnit unit = NxConf::DURATION_UNIT_SECOND)
{
    const NxConf::NxAlarmMeasurement m{NxConf::AlarmMeasurement(measurement)};
    value.setAlarm(m, harmonic, NxTools::NxAlarm::getDefaultPeriod(m), NxTools::NxAlarm::getDefaultTarget(m),
                   NxConf::NxAlarmComparatorType(direction), threshold, NxConf::NxUnitPrefix(prefix),
                   NxTools::NxAlarm::getThresholdUnit(m), NxConf::NxAlarmHysteresis(hysteresis), duration,
                   NxConf::NxDurationUnit(unit));
}

TEST(PopUpValueAlarm, EmptyRowStepsToTheFrequencyDefaults)
{
    NxPopUpValue value;
    load(value, NxConf::ALARM_MEAS_END, 0);
    EXPECT_EQ(value.kind(), POPUP_KIND_ALARM);
    ASSERT_EQ(value.value().size(), 16);
    for (int c = 2; c <= 16; ++c) {
        EXPECT_TRUE(field(value, c).isEmpty()) << c;
        EXPECT_FALSE(value.editableValue().at(c - 1)) << c;
    }
    value.increase();
    EXPECT_EQ(value.getAlarmType(), NxConf::ALARM_MEAS_HZ);
    EXPECT_EQ(thresholdText(value), QStringLiteral("40.5"));
    EXPECT_EQ(value.getAlarmThreshold(), 405);
    EXPECT_EQ(field(value, 13), QStringLiteral("1%"));
    EXPECT_EQ(field(value, 14) + field(value, 15) + field(value, 16), QStringLiteral("00s"));
    EXPECT_EQ(value.getAlarmDurationUnit(), NxConf::DURATION_UNIT_SECOND);
    for (unsigned short c = 2; c <= 4; ++c) {
        EXPECT_TRUE(field(value, c).isEmpty());
        value.setSelectedColumn(c);
        value.increase();
        EXPECT_TRUE(field(value, c).isEmpty()) << "harmonic columns are inert for Hz";
    }
    // Down from the first measurement wraps to the empty row.
    value.setSelectedColumn(1);
    value.decrease();
    EXPECT_EQ(value.getAlarmType(), NxConf::ALARM_MEAS_END);
}

TEST(PopUpValueAlarm, EditingCases)
{
    struct Case {
        const char* name;
        int measurement;
        unsigned short threshold;
        NxConf::AlarmComparatorType direction;
        NxConf::AlarmHysteresis hysteresis;
        std::vector<Step> steps;
        int checkColumn;
        QString expected;
        QString expectedHysteresis;
    };
    const QString any;
    const Case cases[] = {
        {"< keeps 1% room below 70 Hz", 0, 690, NxConf::ALARM_COMPARATOR_LOWER, NxConf::ALARM_HYSTERESIS_1,
         {column(8), up}, 0, QStringLiteral("69.3"), QStringLiteral("1%")},
        {"> keeps 1% room above 40.5 Hz", 0, 410, NxConf::ALARM_COMPARATOR_GREATER, NxConf::ALARM_HYSTERESIS_1,
         {column(11), down}, 0, QStringLiteral("40.9"), QStringLiteral("1%")},
        {"a wider hysteresis lowers the frequency", 0, 693, NxConf::ALARM_COMPARATOR_LOWER,
         NxConf::ALARM_HYSTERESIS_1, {column(13), up}, 0, QStringLiteral("68.6"), QStringLiteral("2%")},
        {"a wider hysteresis lowers the power factor", 28, 990, NxConf::ALARM_COMPARATOR_LOWER,
         NxConf::ALARM_HYSTERESIS_1, {column(13), up}, 0, QStringLiteral(".979"), QStringLiteral("2%")},
        {"a threshold near the top lowers the hysteresis", 0, 600, NxConf::ALARM_COMPARATOR_LOWER,
         NxConf::ALARM_HYSTERESIS_10, {column(9), up, up, up, up, up, up, up, up}, 0, QStringLiteral("68.0"),
         QStringLiteral("2%")},
        {"integer digits", 1, 230, NxConf::ALARM_COMPARATOR_GREATER, NxConf::ALARM_HYSTERESIS_1,
         {column(8), up, column(10), down}, 0, QStringLiteral("1220"), QStringLiteral("1%")},
        {"duration units wrap below zero", 1, 0, NxConf::ALARM_COMPARATOR_LOWER, NxConf::ALARM_HYSTERESIS_1,
         {column(15), down, down, down}, 15, QStringLiteral("9"), any},
        {"hysteresis wraps down", 1, 0, NxConf::ALARM_COMPARATOR_LOWER, NxConf::ALARM_HYSTERESIS_1,
         {column(13), down}, 13, QStringLiteral("10%"), any},
        {"the direction flips", 1, 0, NxConf::ALARM_COMPARATOR_LOWER, NxConf::ALARM_HYSTERESIS_1,
         {column(7), up}, 7, QStringLiteral(">"), any},
    };
    for (Case const& c : cases) {
        NxPopUpValue value;
        load(value, c.measurement, c.threshold, c.direction, c.hysteresis, 0, NxConf::UNIT_PREFIX_UNIT, 2);
        for (Step const& step : c.steps)
            step(value);
        const QString got = c.checkColumn == 0 ? thresholdText(value) : field(value, c.checkColumn);
        EXPECT_EQ(got, c.expected) << c.name;
        if (!c.expectedHysteresis.isNull()) {
            EXPECT_EQ(field(value, 13), c.expectedHysteresis) << c.name;
        }
    }
}

TEST(PopUpValueAlarm, DurationStepsAndUnits)
{
    NxPopUpValue value;
    load(value, 1, 0, NxConf::ALARM_COMPARATOR_LOWER, NxConf::ALARM_HYSTERESIS_1, 0, NxConf::UNIT_PREFIX_UNIT, 2);
    value.setSelectedColumn(15);
    const unsigned char expected[] = {1, 0, 99, 0};
    const bool ups[] = {false, false, false, true};
    for (int i = 0; i < 4; ++i) {
        ups[i] ? value.increase() : value.decrease();
        EXPECT_EQ(value.getAlarmDuration(), expected[i]) << i;
    }
    value.setSelectedColumn(14);
    value.decrease();
    EXPECT_EQ(value.getAlarmDuration(), 99) << "0 tens down";
    value.decrease();
    EXPECT_EQ(value.getAlarmDuration(), 89);
    value.increase();
    EXPECT_EQ(value.getAlarmDuration(), 99) << "89 to 98 go to the top";

    // s -> min -> 1/100 s, which reads back as unit 1.
    value.setSelectedColumn(16);
    value.increase();
    EXPECT_EQ(field(value, 16), QStringLiteral("min"));
    value.increase();
    EXPECT_EQ(field(value, 16), NxConf::NxDurationUnit(NxConf::DURATION_UNIT_CENTISECOND).toEnhancedText());
    EXPECT_EQ(value.getAlarmDurationUnit(), NxConf::DURATION_UNIT_CENTISECOND);
    value.decrease();
    EXPECT_EQ(value.getAlarmDurationUnit(), NxConf::DURATION_UNIT_MINUTE);

    // A measurement without the 0.01 s unit skips it.
    NxPopUpValue power;
    load(power, NxConf::ALARM_MEAS_P, 0, NxConf::ALARM_COMPARATOR_LOWER, NxConf::ALARM_HYSTERESIS_1, 0,
         NxConf::UNIT_PREFIX_UNIT, 2, NxConf::DURATION_UNIT_MINUTE);
    power.setSelectedColumn(16);
    power.increase();
    EXPECT_EQ(power.getAlarmDurationUnit(), NxConf::DURATION_UNIT_SECOND);
}

TEST(PopUpValueAlarm, PrefixHarmonicAndTarget)
{
    // The prefix changes alone, the unit stays.
    NxPopUpValue value;
    load(value, NxConf::ALARM_MEAS_URMS, 12, NxConf::ALARM_COMPARATOR_LOWER, NxConf::ALARM_HYSTERESIS_1, 0,
         NxConf::UNIT_PREFIX_KILO);
    EXPECT_EQ(field(value, 12), QStringLiteral("kV"));
    EXPECT_EQ(value.getAlarmThresholdUnitPrefix(), NxConf::UNIT_PREFIX_KILO);
    value.setSelectedColumn(12);
    value.increase();
    EXPECT_EQ(field(value, 12), QStringLiteral(" V"));
    EXPECT_EQ(value.getAlarmThresholdUnitPrefix(), NxConf::UNIT_PREFIX_UNIT);

    // Interharmonic orders stop at 62 and wrap from there.
    NxPopUpValue inter;
    load(inter, NxConf::ALARM_MEAS_V_IH, 0, NxConf::ALARM_COMPARATOR_GREATER, NxConf::ALARM_HYSTERESIS_1, 62);
    EXPECT_EQ(field(inter, 2) + field(inter, 3) + field(inter, 4), QStringLiteral("062"));
    inter.setSelectedColumn(4);
    inter.increase();
    EXPECT_EQ(field(inter, 2) + field(inter, 3) + field(inter, 4), QStringLiteral("000"));
    EXPECT_EQ(inter.getAlarmHarmonic(), 0);
    inter.setSelectedColumn(2);
    inter.increase();
    EXPECT_EQ(inter.getAlarmHarmonic(), 62) << "the hundreds step stops at the bound";

    // An empty target column reads as the empty entry.
    inter.replace(6, QString(), false);
    EXPECT_EQ(inter.getAlarmTarget(), NxConf::ALARM_TARGET_EMPTY);
}

TEST(PopUpValueAlarm, StoredThresholdsOpenAsTheirDecimals)
{
    struct Case {
        float stored;
        unsigned precision;
        unsigned short expected;
    } const cases[] = {{0.53f, 2, 53}, {1.3f, 1, 13}, {40.5f, 1, 405}, {0.999f, 3, 999},
                       {230.0f, 0, 230}, {0.0f, 2, 0},  {-1.0f, 1, 0}};
    for (Case const& c : cases)
        EXPECT_EQ(NxPopUpValue::alarmThresholdUnits(c.stored, c.precision), c.expected) << c.stored;
}

} // namespace popup_alarm_test
