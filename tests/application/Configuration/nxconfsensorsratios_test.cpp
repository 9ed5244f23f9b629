/*
 * Checks how voltage and current ratios are scaled, shared between channels and carried through
 * JSON. Tests drive a section through its setters, then look at the return code, the stored value
 * and the Qt signals. The JSON tests write a section, patch one value in a copy of the document
 * and read that copy, which ties each code to one change. In these tests 0 means accepted, 1 a
 * missing entry, 2 a value or channel out of range, 4 a wrong JSON type and 5 a channel that the
 * current mode does not let the caller set.
 */
#include "Configuration/Sections/nxconfsensorsratios.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace NxConf;

// The factors are 20000 / 100 = 200 and 30000 / 100 = 300, so a ratio copied from the wrong
// channel shows up. Each flag says whether the side before it is divided by the square root of 3.
const NxVoltageRatio KV20_100{20, false, RATIOS_SCALE_KILO, 100, false};
const NxVoltageRatio KV30_100{30, false, RATIOS_SCALE_KILO, 100, false};

// Modes are given by their document numbers. For voltages, entering 1 resets the ratios to the
// default, 2 makes the four channels follow V1, 3 leaves VN on its own and 4 lets each channel
// differ.
NxRatiosConfig mode(int m) { return NxRatiosConfig(RatiosConfig(m)); }

QJsonObject written(const NxConfSensorsRatios& s)
{
    QJsonObject json;
    s.write(json);
    return json;
}

// The object at a path of keys inside a document, and its replacement.
QJsonObject at(const QJsonObject& json, const QStringList& path)
{
    QJsonObject o = json;
    // toObject() gives an empty object for a missing key, so a wrong path ends in default values
    // and a failed expectation, not in a crash.
    for (const QString& k : path)
        o = o.value(k).toObject();
    return o;
}

QJsonObject with(const QJsonObject& json, const QStringList& path, const QString& key, const QJsonValue& value)
{
    // End of the recursion: the change is made here, and each outer call puts the changed copy
    // back under its own key. A path of two keys means two calls down and two inserts on the way
    // up. The caller's document stays as it was.
    if (path.isEmpty()) {
        QJsonObject o = json;
        if (value.isUndefined())
            o.remove(key);
        else
            o.insert(key, value);
        return o;
    }
    QJsonObject o = json;
    o.insert(path.first(), with(json.value(path.first()).toObject(), path.mid(1), key, value));
    return o;
}

TEST(NxConfSensorsRatios, Defaults)
{
    NxConfSensorsRatios s;
    EXPECT_EQ(s.ratiosVConfig(), RATIOS_CONFIG_EACH);
    EXPECT_EQ(s.ratiosUConfig(), RATIOS_CONFIG_EACH);
    EXPECT_EQ(s.ratiosAConfig(), RATIOS_CONFIG_ALL_SAME);
    // 10 kV over 10000 V gives 1. The current factor is 0 although a 10000/5 ratio is stored,
    // because the default sensor type has no factor of its own.
    EXPECT_FLOAT_EQ(s.fRatioV(0), 1.0f);
    EXPECT_EQ(s.fRatioA(0), 0.0f);
    EXPECT_EQ(s.ratioA(3), NxCurrentRatio(10000, 5, RATIOS_SCALE_UNIT));
    EXPECT_EQ(s.transducerKH70(0), KH70_100MV_PER_A);
    // Index 7 lies past VN and falls back to V1.
    EXPECT_EQ(s.ratioV(7), s.ratioV(0));
    EXPECT_EQ(DC_SENSORS, (QList<NxSensorType>{SENSOR_TYPE_KT60_3500A, SENSOR_TYPE_KD80, SENSOR_TYPE_KH70,
                                               SENSOR_TYPE_KH72_100A, SENSOR_TYPE_KH72_10A}));
}

TEST(NxConfSensorsRatios, VoltageFactor)
{
    struct Case {
        NxVoltageRatio ratio;
        float expected;
    };
    // With both sides divided by the square root of 3 the divisors cancel: 20000 / 100 = 200. With
    // only the primary divided the result is about 115.47. The mega row gives 1000000 / 10000 =
    // 100.
    const Case cases[] = {
        {{20, true, RATIOS_SCALE_KILO, 100, true}, 200.0f},
        {{400, false, RATIOS_SCALE_UNIT, 100, false}, 4.0f},
        {{1, false, RATIOS_SCALE_MEGA, 10000, false}, 100.0f},
        {{20, true, RATIOS_SCALE_KILO, 100, false}, 20000.0f / 1.7320508f / 100.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(NxConfSensorsRatios::fRatio(c.ratio), c.expected);
}

TEST(NxConfSensorsRatios, CurrentFactor)
{
    struct Case {
        int type;
        NxCurrentRatio ratio;
        NxRangeFlex range;
        NxTransducerKH70 kh70;
        float expected;
    };
    // The first two rows follow the programmed ratio: 1000/5 = 200 gives 1.0 and 100/1 = 100 gives
    // 0.5. For type 9 the transducer decides: a tenth of the millivolts per ampere gives a factor
    // ten times larger.
    const Case cases[] = {
        {4, {1000, 5, RATIOS_SCALE_UNIT}, RANGE_FLEX_100A, KH70_100MV_PER_A, 1.0f},
        {10, {100, 1, RATIOS_SCALE_UNIT}, RANGE_FLEX_100A, KH70_100MV_PER_A, 0.5f},
        {2, {}, RANGE_FLEX_100A, KH70_100MV_PER_A, 0.25f},
        {6, {}, RANGE_FLEX_100A, KH70_100MV_PER_A, 3.0f},
        {7, {}, RANGE_FLEX_10KA, KH70_100MV_PER_A, 10.0f},
        {9, {}, RANGE_FLEX_100A, KH70_10MV_PER_A, 0.1f},
        {9, {}, RANGE_FLEX_100A, KH70_100MV_PER_A, 0.01f},
        {11, {}, RANGE_FLEX_100A, KH70_100MV_PER_A, 0.1f},
        {13, {}, RANGE_FLEX_100A, KH70_100MV_PER_A, 0.01f},
        {1, {}, RANGE_FLEX_100A, KH70_100MV_PER_A, 0.0f},
    };
    for (const Case& c : cases) {
        NxConfSensorsRatios s;
        // A new section shares one current ratio between its channels. Mode 4 comes first so that
        // channel 1 can be programmed by itself; mode 3, for one, answers 5 for it.
        ASSERT_EQ(s.setRatiosAConfig(mode(4)), 0);
        ASSERT_EQ(s.setSensorType(1, NxSensorType(c.type)), 0);
        if (c.ratio.primary) {
            ASSERT_EQ(s.setRatioA(1, c.ratio), 0);
        }
        ASSERT_EQ(s.setRangeFlex(1, c.range), 0);
        ASSERT_EQ(s.setTransducerKH70(1, c.kh70), 0);
        EXPECT_FLOAT_EQ(s.fRatioA(1), c.expected) << c.type;
    }
}

TEST(NxConfSensorsRatios, VoltageSetterPerMode)
{
    struct Case {
        int mode;
        int channel;
        int expected;
    };
    // Channel 5 does not exist, yet modes 2 and 3 answer 5 for it, since the mode is checked
    // before the channel range. Modes 1 and 4 get as far as the range check and answer 2. Channel
    // 3, the neutral, stays free in mode 3.
    const Case cases[] = {{2, 1, 5}, {2, 5, 5}, {3, 1, 5}, {3, 5, 5}, {3, 3, 0},
                          {1, 5, 2}, {4, 5, 2}, {4, 2, 0}, {1, 2, 0}};
    for (const Case& c : cases) {
        NxConfSensorsRatios s;
        ASSERT_EQ(s.setRatiosVConfig(mode(c.mode)), 0);
        // For channel 5 this reads V1, so the later comparison shows that a refused call did not
        // spill into the first channel.
        const NxVoltageRatio before = s.ratioV(uint8_t(c.channel));
        EXPECT_EQ(s.setRatioV(uint8_t(c.channel), KV20_100), c.expected) << c.mode << "/" << c.channel;
        if (c.expected != 0) {
            EXPECT_EQ(s.ratioV(uint8_t(c.channel)), before);
        }
    }
    NxConfSensorsRatios s;
    EXPECT_EQ(s.setRatioV(0, NxVoltageRatio(0, false, RATIOS_SCALE_KILO, 100, false)), 2);
    EXPECT_EQ(s.setRatioV(0, NxVoltageRatio(1, false, RATIOS_SCALE_KILO, 10001, false)), 2);
}

TEST(NxConfSensorsRatios, VoltagePropagation)
{
    NxConfSensorsRatios s;
    ASSERT_EQ(s.setRatioV(0, KV20_100), 0);
    // The spies start after the first write, so they count just what the mode change emits: one
    // mode signal and one ratio signal per channel.
    QSignalSpy modeSpy(&s, &NxConfSensorsRatios::newRatiosVConfig);
    QSignalSpy ratioSpy(&s, &NxConfSensorsRatios::newRatiosV);
    ASSERT_EQ(s.setRatiosVConfig(mode(2)), 0);
    EXPECT_EQ(modeSpy.count(), 1);
    EXPECT_EQ(ratioSpy.count(), 4);
    for (uint8_t i = 0; i < 4; ++i)
        EXPECT_EQ(s.ratioV(i), KV20_100);

    ratioSpy.clear();
    EXPECT_EQ(s.setRatioV(0, KV20_100), 0); // unchanged, still announced
    EXPECT_EQ(ratioSpy.count(), 1);

    // Mode 3 ties V2 and V3 to V1. Writing VN moves no other channel, while writing V1 reaches
    // channel 2.
    ASSERT_EQ(s.setRatiosVConfig(mode(3)), 0);
    ASSERT_EQ(s.setRatioV(3, KV30_100), 0);
    EXPECT_EQ(s.ratioV(1), KV20_100);
    ASSERT_EQ(s.setRatioV(0, KV30_100), 0);
    EXPECT_EQ(s.ratioV(2), KV30_100);

    ASSERT_EQ(s.setRatiosVConfig(mode(1)), 0);
    for (uint8_t i = 0; i < 4; ++i)
        EXPECT_EQ(s.ratioV(i), defaultVoltageRatios);
}

TEST(NxConfSensorsRatios, PhaseToPhasePropagation)
{
    NxConfSensorsRatios s;
    ASSERT_EQ(s.setRatioU(1, KV30_100), 0);
    // Unlike voltage mode 2, this switch copies nothing. U2 keeps its 30 kV until U1 is next
    // written, and only then do the channels line up.
    ASSERT_EQ(s.setRatiosUConfig(mode(3)), 0);
    EXPECT_EQ(s.ratioU(1), KV30_100); // mode 3 keeps the channels
    EXPECT_EQ(s.setRatioU(1, KV20_100), 5);
    ASSERT_EQ(s.setRatioU(0, KV20_100), 0);
    EXPECT_EQ(s.ratioU(1), KV20_100);
    EXPECT_EQ(s.ratioU(2), KV20_100);
    EXPECT_EQ(s.ratioU(3), KV20_100); // beyond the last channel reads U1
}

TEST(NxConfSensorsRatios, CurrentPropagation)
{
    NxConfSensorsRatios s;
    ASSERT_EQ(s.setRatiosAConfig(mode(4)), 0);
    for (uint8_t i = 0; i < 4; ++i)
        ASSERT_EQ(s.setSensorType(i, SENSOR_TYPE_KP10_200A), 0);
    // Channel 2 is now the only one with an adapter and a programmed ratio. The switch to mode 2
    // spreads its 1000/1 to the others, so the source of the copy is not simply A1.
    ASSERT_EQ(s.setSensorType(2, SENSOR_TYPE_THREE_PHASE_ADAPTER), 0);
    ASSERT_EQ(s.setRatioA(2, NxCurrentRatio(1000, 1, RATIOS_SCALE_UNIT)), 0);
    QSignalSpy spy(&s, &NxConfSensorsRatios::newRatiosA);
    ASSERT_EQ(s.setRatiosAConfig(mode(2)), 0);
    for (uint8_t i = 0; i < 4; ++i)
        EXPECT_EQ(s.ratioA(i), NxCurrentRatio(1000, 1, RATIOS_SCALE_UNIT));
    // Channel 2 already held 1000/1 and stays silent, which leaves three signals. The same switch
    // on voltages announces all four channels.
    EXPECT_EQ(spy.count(), 3);

    // A1 unchanged: no signal for A1, but the others still follow it.
    ASSERT_EQ(s.setRatiosAConfig(mode(4)), 0);
    ASSERT_EQ(s.setRatioA(3, NxCurrentRatio(50, 5, RATIOS_SCALE_UNIT)), 0);
    ASSERT_EQ(s.setRatiosAConfig(mode(3)), 0);
    spy.clear();
    ASSERT_EQ(s.setRatioA(1, NxCurrentRatio(1000, 1, RATIOS_SCALE_UNIT)), 5);
    ASSERT_EQ(s.setRatioA(0, NxCurrentRatio(1000, 1, RATIOS_SCALE_UNIT)), 0);
    EXPECT_EQ(spy.count(), 0);
    // In mode 3 the neutral current ratio does not follow A1, just as VN does not follow V1.
    EXPECT_EQ(s.ratioA(3), NxCurrentRatio(50, 5, RATIOS_SCALE_UNIT));
    EXPECT_EQ(s.setRatioA(3, NxCurrentRatio(50, 3, RATIOS_SCALE_UNIT)), 2);
    EXPECT_FALSE(NxCurrentRatio(100, 5, RATIOS_SCALE_UNIT) == NxCurrentRatio(100, 5, RATIOS_SCALE_KILO));
}

TEST(NxConfSensorsRatios, SensorStatusSignals)
{
    NxConfSensorsRatios s;
    QSignalSpy status(&s, &NxConfSensorsRatios::newSensorStatus);
    QSignalSpy sensor(&s, &NxConfSensorsRatios::newSensor);
    QSignalSpy range(&s, &NxConfSensorsRatios::rangeFlexSignalForDisplay);
    // NONE is the starting status, so this call changes nothing and emits nothing. A repeated
    // UNKNOWN is silent too, but a repeated KNOWN is announced again: one signal for UNKNOWN plus
    // two for KNOWN makes the three counted below.
    EXPECT_EQ(s.setSensorStatus(0, SENSOR_STATUS_NONE), 0);
    EXPECT_EQ(status.count(), 0);
    EXPECT_EQ(s.setSensorStatus(0, SENSOR_STATUS_UNKNOWN), 0);
    EXPECT_EQ(s.setSensorStatus(0, SENSOR_STATUS_UNKNOWN), 0);
    EXPECT_EQ(status.count(), 1);
    ASSERT_EQ(s.setSensorType(0, SENSOR_TYPE_FLEX), 0);
    EXPECT_EQ(s.setSensorStatus(0, SENSOR_STATUS_KNOWN), 0);
    EXPECT_EQ(s.setSensorStatus(0, SENSOR_STATUS_KNOWN), 0);
    EXPECT_EQ(status.count(), 3);
    EXPECT_EQ(sensor.count(), 3);
    EXPECT_EQ(range.count(), 2);
    EXPECT_TRUE(s.ratiosAIsEditable(0));
    EXPECT_EQ(s.setSensorType(0, NxSensorType(0)), 0);
    EXPECT_EQ(s.setSensorStatus(4, SENSOR_STATUS_KNOWN), 2);
}

TEST(NxConfSensorsRatios, WrittenDocument)
{
    NxConfSensorsRatios s;
    const QJsonObject json = written(s);
    EXPECT_EQ(at(json, {"RatiosV", "RatiosConfiguration"}).value("Value").toInt(), 4);
    EXPECT_EQ(at(json, {"RatiosV", "RatiosConfiguration"}).value("Available_RO").toArray().size(), 4);
    // Entry 1 of the phase-to-phase list is mode 3, so a position in this array cannot be turned
    // into a mode number by adding one.
    EXPECT_EQ(at(json, {"RatiosU", "RatiosConfiguration"}).value("Available_RO").toArray().at(1).toString(),
              QStringLiteral("3: All channels have the same programmed ratio"));
    for (const char* ch : {"V1", "V2", "V3", "VN"}) {
        const QJsonObject r = at(json, {"RatiosV", "Ratios", "Values", ch});
        EXPECT_EQ(r.value("Primary").toInt(), 10);
        EXPECT_EQ(r.value("PrimaryScale").toString(), QStringLiteral("k"));
        EXPECT_EQ(r.value("Secondary").toInt(), 10000);
        // The fallback of true makes a missing key fail the check instead of passing as false.
        EXPECT_FALSE(r.value("PrimaryDividedBySQRT3").toBool(true));
    }
    EXPECT_EQ(at(json, {"RatiosV", "Ratios", "Description_RO", "PrimaryScale"}).value("AllowedChars").toString(),
              QStringLiteral(" kM"));
    // The live current mode is ALL_SAME, yet the document says 4. The written mode is therefore
    // not a copy of the live one.
    EXPECT_EQ(at(json, {"SensorsRatiosA", "RatiosConfiguration"}).value("Value").toInt(), 4);
    const QJsonObject a = at(json, {"SensorsRatiosA", "Parameters", "Values", "AN"});
    EXPECT_EQ(a.value("SensorStatus_RO").toInt(), 1);
    EXPECT_EQ(a.value("SensorType_RO").toInt(), 1);
    EXPECT_EQ(a.value("RatioPrimary").toInt(), 10000);
    EXPECT_EQ(a.value("RatioSecondary").toInt(), 5);
    EXPECT_EQ(a.value("KH70Transducer").toInt(), 2);
    EXPECT_EQ(a.value("FlexRange").toInt(), 1);
    EXPECT_EQ(at(json, {"SensorsRatiosA", "Parameters", "Description_RO", "SensorType_RO"})
                  .value("Available")
                  .toArray()
                  .size(),
              13);
}

TEST(NxConfSensorsRatios, ReadBackRestoresValuesInModeFour)
{
    NxConfSensorsRatios src;
    ASSERT_EQ(src.setRatioV(0, KV20_100), 0);
    // The source is in mode 2 when written, but the reader ends in mode 4 with four equal ratios.
    // Sharing is lost on the way; the values are not.
    ASSERT_EQ(src.setRatiosVConfig(mode(2)), 0);
    ASSERT_EQ(src.setSensorType(2, SENSOR_TYPE_KH70), 0);
    ASSERT_EQ(src.setSensorStatus(2, SENSOR_STATUS_KNOWN), 0);
    ASSERT_EQ(src.setTransducerKH70(2, KH70_10MV_PER_A), 0);
    NxConfSensorsRatios live;
    EXPECT_EQ(live.read(written(src)), 0);
    EXPECT_EQ(live.ratiosVConfig(), RATIOS_CONFIG_EACH);
    for (uint8_t i = 0; i < 4; ++i)
        EXPECT_EQ(live.ratioV(i), KV20_100);
    EXPECT_EQ(live.sensorType(2), SENSOR_TYPE_KH70);
    EXPECT_EQ(live.sensorStatus(2), SENSOR_STATUS_KNOWN);
    EXPECT_EQ(live.transducerKH70(2), KH70_10MV_PER_A);
}

TEST(NxConfSensorsRatios, ReadingCodes)
{
    NxConfSensorsRatios live;
    ASSERT_EQ(live.setRatioV(1, KV30_100), 0);
    const QJsonObject json = written(live);
    QSignalSpy any(&live, &NxConfSensorsRatios::newRatiosV);
    const QStringList vMode{"RatiosV", "RatiosConfiguration"};
    const QStringList a1{"SensorsRatiosA", "Parameters", "Values", "A1"};

    // Mode 2 does not let V2 to VN be set, so this document is refused with 5. The mode stays as
    // it was and no ratio signal escapes, so nothing is applied before the refusal.
    EXPECT_EQ(live.read(with(json, vMode, "Value", 2)), 5);
    EXPECT_EQ(live.ratiosVConfig(), RATIOS_CONFIG_EACH);
    EXPECT_EQ(any.count(), 0);
    EXPECT_EQ(live.read(with(json, vMode, "Value", QJsonValue::Undefined)), 1);
    EXPECT_EQ(live.read(with(json, vMode, "Value", QStringLiteral("4"))), 4);
    EXPECT_EQ(live.read(with(json, a1, "RatioSecondary", 3)), 2);
    EXPECT_EQ(live.read(with(json, a1, "KH70Transducer", 0)), 2);
    EXPECT_EQ(live.read(with(json, a1, "FlexRange", QJsonValue::Undefined)), 1);
    EXPECT_EQ(live.read(with(json, {}, "RatiosU", QJsonValue::Undefined)), 1);
    EXPECT_EQ(live.read(with(json, {}, "RatiosU", 3)), 4);
    EXPECT_EQ(live.ratioV(1), KV30_100);

    // Mode 1 sets every voltage ratio to 1 kV / 1000 V whatever the channels hold.
    EXPECT_EQ(live.read(with(json, vMode, "Value", 1)), 0);
    EXPECT_EQ(live.ratioV(1), NxVoltageRatio());

    // Scale: absent means kV, anything but "k" and "M" means V.
    const QStringList v1{"RatiosV", "Ratios", "Values", "V1"};
    EXPECT_EQ(live.read(with(json, v1, "PrimaryScale", QJsonValue::Undefined)), 0);
    EXPECT_EQ(live.ratioV(0).primaryScale, RATIOS_SCALE_KILO);
    EXPECT_EQ(live.read(with(json, v1, "PrimaryScale", QStringLiteral("K"))), 0);
    EXPECT_EQ(live.ratioV(0).primaryScale, RATIOS_SCALE_UNIT);
}

TEST(NxConfSensorsRatios, RefusedCurrentChannelKeepsItsOtherSettings)
{
    NxConfSensorsRatios src;
    ASSERT_EQ(src.setRatiosAConfig(mode(4)), 0);
    ASSERT_EQ(src.setSensorType(1, SENSOR_TYPE_FLEX), 0);
    ASSERT_EQ(src.setRangeFlex(1, RANGE_FLEX_10KA), 0);
    ASSERT_EQ(src.setRatioA(1, NxCurrentRatio(200, 1, RATIOS_SCALE_UNIT)), 0);
    ASSERT_EQ(src.setSensorInversion(2, true), 0);
    // The document holds a separate ratio for A2 but now claims the shared mode. Voltages answer 5
    // in that case; currents answer 0, drop the 200/1 and still take the sensor type, range and
    // inversion.
    QJsonObject json = with(written(src), {"SensorsRatiosA", "RatiosConfiguration"}, "Value", 2);
    NxConfSensorsRatios live;
    EXPECT_EQ(live.read(json), 0);
    EXPECT_EQ(live.ratiosAConfig(), RATIOS_CONFIG_ALL_SAME);
    EXPECT_EQ(live.sensorType(1), SENSOR_TYPE_FLEX);
    EXPECT_EQ(live.rangeFlex(1), RANGE_FLEX_10KA);
    // A2 ends with the 10000/5 that the document holds for A1.
    EXPECT_EQ(live.ratioA(1), NxCurrentRatio(10000, 5, RATIOS_SCALE_UNIT));
    EXPECT_TRUE(live.sensorInversion(2));
}

TEST(NxConfSensorsRatios, ToUnicode)
{
    // Each UTF-16 unit becomes a backslash, a u and four lower-case hex digits: A is 0x41 and
    // gives 0041.
    EXPECT_EQ(NxConfSensorsRatios::toUnicode(QStringLiteral("A\u20ac")), QStringLiteral("\\u0041\\u20ac"));
}

} // namespace
