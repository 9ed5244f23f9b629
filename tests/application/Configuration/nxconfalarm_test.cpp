/*
 * Checks the alarm section and its slots: the default document, the limits that check() applies,
 * setting single slots, reading a whole document, and the attribute functions that supply masks,
 * limits and defaults for a measurement. A slot is judged on its own first, then by the section,
 * which stores it and signals once per slot. The harmonic limits depend on the instrument model,
 * which the fixture lets a test choose.
 */
#include "Configuration/Alarm/nxalarm.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "nxsectiontestjson.h"
#include "nxtestmodel.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace NxConf;
namespace A = NxTools::NxAlarm;

// Lets the tables use plain numbers, including ones past the last measurement such as 54.
NxAlarmMeasurement meas(int v)
{
    return NxAlarmMeasurement(AlarmMeasurement(v));
}

// A slot that passes check() for "Urms" and can be adjusted.
NxAlarmParameters valid(int type = 1)
{
    // Target and period suit type 1 and are not adapted to the type passed in. Another type may
    // need its own: type 0 is given target 5 in CheckLimits, and type 4 passes check() at this
    // period but is refused when a document is read.
    NxAlarmParameters p;
    p.setEnable(true);
    p.setType(meas(type));
    p.setChannelConfig(NxAlarmTarget(AlarmTarget(1)));
    p.setFrameType(NxPeriod(Period(2)));
    p.setMinimumDurationUnit(NxDurationUnit(DURATION_UNIT_SECOND));
    return p;
}

using NxConfAlarmTest = NxTest::ModelTest;

TEST_F(NxConfAlarmTest, DefaultDocument)
{
    NxConfAlarm alarm;
    const QJsonObject doc = NxTest::written(alarm);
    const QStringList keys = doc.keys();
    // 40 slots plus AlarmDescription_RO. Keys are numbered from 01 with two digits, so slot index
    // 6 is AlarmNum07.
    ASSERT_EQ(keys.size(), 41);
    EXPECT_TRUE(doc.contains("AlarmDescription_RO"));
    EXPECT_TRUE(doc.contains("AlarmNum01"));
    EXPECT_TRUE(doc.contains("AlarmNum40"));
    EXPECT_FALSE(doc.contains("AlarmNum41"));
    const QJsonObject slot = doc.value("AlarmNum07").toObject();
    auto v = [&slot](const char* k) { return slot.value(k).toObject().value("Value"); };
    EXPECT_EQ(v("Enable"), QJsonValue(false));
    EXPECT_EQ(v("AlarmType").toString(), "");
    EXPECT_EQ(v("Targets").toString(), "3L");
    EXPECT_EQ(v("Period").toString(), "0.5c");
    EXPECT_EQ(v("HarmonicOrder").toInt(), 0);
    EXPECT_EQ(v("InequalityDirection").toString(), "<");
    EXPECT_EQ(v("TriggeringThreshold").toDouble(), 0.0);
    EXPECT_EQ(slot.value("TriggeringThreshold").toObject().value("Prefix").toString(), " ");
    EXPECT_EQ(slot.value("MinimumDuration").toObject().value("Unit").toString(), "s");
    EXPECT_EQ(v("Hysteresis").toString(), "1%");
    const QJsonObject desc = doc.value("AlarmDescription_RO").toObject();
    EXPECT_EQ(desc.value("AlarmType").toObject().value("Available_RO").toArray().size(), 54);
    EXPECT_EQ(desc.value("TriggeringThreshold")
                  .toObject()
                  .value("Prefix")
                  .toObject()
                  .value("Available_RO")
                  .toArray()
                  .first()
                  .toString(),
              "m");

    QSignalSpy spy(&alarm, &NxConfAlarm::signalConfAlarm);
    EXPECT_EQ(alarm.read(doc), 0);
    // One signal for each slot, although the document changes nothing.
    EXPECT_EQ(spy.count(), 40);
}

TEST_F(NxConfAlarmTest, CheckLimits)
{
    struct Case {
        int type;
        float threshold;
        int prefix;
        bool ok;
    };
    // Both ends of a range belong to it: type 0 takes 40.5 to 70.0. The prefix is limited
    // separately, so 10 is refused for type 1 with prefix 6 while 9999 passes with prefix 5. Type
    // 22 takes prefixes 3 to 6, the bits of its mask 0x78.
    for (const Case& c :
         {Case{0, 40.5f, 4, true}, Case{0, 40.4f, 4, false}, Case{0, 70.1f, 4, false}, Case{0, 70.0f, 4, true},
          Case{0, 50.0f, 5, false}, Case{1, 0.0f, 4, true}, Case{1, 9999.0f, 5, true}, Case{1, 10.0f, 6, false},
          Case{22, 1.0f, 3, true}, Case{22, 1.0f, 6, true}, Case{28, 0.99f, 4, false}}) {
        NxAlarmParameters p = valid(c.type);
        // Type 0 needs this target; with the one from valid() the rows could fail for a reason
        // other than the threshold.
        if (c.type == 0)
            p.setChannelConfig(NxAlarmTarget(AlarmTarget(5)));
        p.setTriggeringThreshold(c.threshold);
        p.setTriggeringThresholdPrefix(NxUnitPrefix(UnitPrefix(c.prefix)));
        EXPECT_EQ(p.check(), c.ok) << c.type << " " << c.threshold << " " << c.prefix;
    }
    NxAlarmParameters none;
    // A slot that was never enabled passes whatever its target is, so passing check() does not
    // show that a slot's settings are usable.
    none.setChannelConfig(NxAlarmTarget(AlarmTarget(9)));
    EXPECT_TRUE(none.check());
    NxAlarmParameters p = valid();
    p.setMinimumDuration(99);
    EXPECT_TRUE(p.check());
    p.setMinimumDuration(100);
    EXPECT_FALSE(p.check());
    // Back to a permitted duration, so that only the unit can cause the next refusal.
    p.setMinimumDuration(1);
    p.setMinimumDurationUnit(NxDurationUnit(DURATION_UNIT_HOUR));
    EXPECT_FALSE(p.check());
    NxAlarmParameters udc = valid(4);
    udc.setMinimumDurationUnit(NxDurationUnit(DURATION_UNIT_CENTISECOND));
    EXPECT_FALSE(udc.check());
}

TEST_F(NxConfAlarmTest, HarmonicOrderFollowsTheModel)
{
    struct Case {
        uint16_t model;
        int type;
        int order;
        bool ok;
    };
    // The highest order depends on model and type: type 47 goes to 63 on 0x6101 and to 127 on
    // 0x6103, and type 50 stops one lower, at 62 on 0x6107 and 126 on 0x6103. Type 1 is no
    // harmonic measurement here, so its order of 200 is ignored.
    for (const Case& c : {Case{0x6101, 47, 63, true}, Case{0x6101, 47, 64, false}, Case{0x6103, 47, 127, true},
                          Case{0x6103, 47, 128, false}, Case{0x6107, 50, 62, true}, Case{0x6107, 50, 63, false},
                          Case{0x6103, 50, 126, true}, Case{0x6103, 50, 127, false}, Case{0x6101, 1, 200, true}}) {
        // The model has to be set before check(), which takes the limit from the model in force at
        // that moment.
        model(c.model);
        NxAlarmParameters p = valid(c.type);
        p.setHarmonicOrder(uint8_t(c.order));
        EXPECT_EQ(p.check(), c.ok) << std::hex << c.model << std::dec << " " << c.type << " " << c.order;
    }
    // The loop ended on another model, and the description's maximum follows the current one.
    model(0x6103);
    QJsonObject desc;
    NxAlarmParameters().writeDesc(desc);
    EXPECT_EQ(desc.value("HarmonicOrder").toObject().value("Description_RO").toObject().value("Maximum").toInt(), 127);
}

TEST_F(NxConfAlarmTest, SettingSlots)
{
    NxConfAlarm alarm;
    QSignalSpy spy(&alarm, &NxConfAlarm::signalConfAlarm);
    const NxAlarmParameters p = valid();
    EXPECT_EQ(alarm.setAlarmParameters(3, p), 0);
    // Setting an equal value is accepted and signalled again, so receivers must not take the
    // signal as proof of a change.
    EXPECT_EQ(alarm.setAlarmParameters(3, p), 0);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).value<uint8_t>(), 3);
    EXPECT_TRUE(alarm.getAlarmParameters(3) == p);
    EXPECT_EQ(alarm.setAlarmParameters(40, p), 2);
    EXPECT_EQ(alarm.setAlarmParameters(255, p), 2);
    NxAlarmParameters bad = p;
    bad.setTriggeringThreshold(10000.0f);
    EXPECT_EQ(alarm.setAlarmParameters(4, bad), 2);
    EXPECT_EQ(spy.count(), 2);
    // Slot 0 gets a recognisable content because the getter answers an out-of-range number with
    // slot 0. Callers cannot detect a bad number from what it returns.
    alarm.setAlarmParameters(0, valid(2));
    EXPECT_TRUE(alarm.getAlarmParameters(40) == valid(2));
    EXPECT_TRUE(alarm.getAlarmParameters(255) == valid(2));
    // Out-of-range numbers never reach a real slot.
    alarm[40].setEnable(false);
    alarm[-1].setEnable(false);
    // Slots 0 and 39 are the ends of the range. The write through operator[] has not touched slot
    // 0, even though the getter falls back to it.
    EXPECT_TRUE(alarm.getAlarmParameters(0) == valid(2));
    EXPECT_TRUE(alarm.getAlarmParameters(39) == NxAlarmParameters());
}

TEST_F(NxConfAlarmTest, ReadingIsAllOrNothing)
{
    NxConfAlarm source;
    // Slot index 5 is AlarmNum06, the slot that several rows below alter because it is enabled.
    source.setAlarmParameters(5, valid(3));
    const QJsonObject doc = NxTest::written(source);
    NxConfAlarm alarm;
    alarm.setAlarmParameters(0, valid(2));
    const QJsonObject before = NxTest::written(alarm);

    // Returns a changed copy of the document. Each level is itself a copy, so the setting goes
    // back into the slot and the slot into the document.
    auto slotWith = [&doc](const char* slotKey, const char* key, const QJsonValue& v) {
        QJsonObject d = doc;
        QJsonObject slot = d.value(slotKey).toObject();
        QJsonObject setting = slot.value(key).toObject();
        setting.insert("Value", v);
        slot.insert(key, setting);
        d.insert(slotKey, slot);
        return d;
    };
    QJsonObject missing = doc;
    missing.remove("AlarmNum40");
    QJsonObject array = doc;
    array.insert("AlarmNum07", QJsonArray{});
    struct Case {
        QJsonObject doc;
        int rc;
    };
    QSignalSpy spy(&alarm, &NxConfAlarm::signalConfAlarm);
    // A missing slot gives 1, a wrong kind of value or unknown text gives 4, and a number out of
    // range gives 2. "Udc" is unknown because the text is "|Udc|". The numbers 300 and 256 do not
    // fit uint8_t and have to be refused before they are narrowed: 300 would become 44 and 256
    // would become 0.
    for (const Case& c :
         {Case{missing, 1}, Case{array, 4}, Case{slotWith("AlarmNum12", "Targets", "5L"), 4},
          Case{slotWith("AlarmNum06", "AlarmType", "Udc"), 4}, Case{slotWith("AlarmNum06", "HarmonicOrder", 300), 2},
          Case{slotWith("AlarmNum06", "MinimumDuration", 256), 2},
          Case{slotWith("AlarmNum06", "TriggeringThreshold", 10000), 2}}) {
        EXPECT_EQ(alarm.read(c.doc), c.rc);
        EXPECT_EQ(NxTest::written(alarm), before);
    }
    // Refused documents raise no signal, not even for slots that come before the faulty one.
    EXPECT_EQ(spy.count(), 0);
    ASSERT_EQ(alarm.read(doc), 0);
    EXPECT_TRUE(alarm == source);
    // Udc at 10/12 cycles is no alarm the instrument takes: refused whole too; at 200 ms it is.
    QJsonObject udc = slotWith("AlarmNum06", "AlarmType", "|Udc|");
    EXPECT_EQ(alarm.read(udc), 6);
    EXPECT_EQ(NxTest::written(alarm), NxTest::written(source));
    QJsonObject slot = udc.value("AlarmNum06").toObject();
    // The replacement holds only Value, which is enough for a setting to be read.
    slot.insert("Period", QJsonObject{{"Value", "200ms"}});
    udc.insert("AlarmNum06", slot);
    ASSERT_EQ(alarm.read(udc), 0);
    EXPECT_EQ(int(alarm.getAlarmParameters(5).getType().value()), 4);
}

TEST_F(NxConfAlarmTest, SlotWithoutEnableReadsAsReset)
{
    NxAlarmParameters p;
    // Without Enable the rest of the slot is not taken over: the type given here is dropped, and
    // the result is still 0.
    EXPECT_EQ(p.read(QJsonObject{{"AlarmType", QJsonObject{{"Value", "Urms"}}}}), 0);
    EXPECT_TRUE(p == NxAlarmParameters());
}

TEST(NxAlarmAttributesTest, Attributes)
{
    // A mask has one bit per enumeration value. 0x0E is units 1 to 3 and 0x0C is units 2 and 3; a
    // measurement without alarms gives 0, so nothing can be chosen for it.
    EXPECT_EQ(A::getDurationMask(meas(0)), 0x0Eu);
    EXPECT_EQ(A::getDurationMask(meas(4)), 0x0Cu);
    EXPECT_EQ(A::getDurationMask(meas(53)), 0u);
    EXPECT_EQ(A::getThresholdPrefixMask(meas(22)), 0x78u);
    EXPECT_EQ(A::getTargetMask(meas(54)), 0u);
    EXPECT_EQ(A::getMaxTrigThreshold(meas(28)), 0.98f);
    EXPECT_EQ(A::getMaxTrigThreshold(meas(53)), 0.0f);
    // 255 is the largest order a uint8_t can hold, so this limit excludes none.
    EXPECT_EQ(A::getMaxHarmonicOrder(meas(53)), 255u);
    EXPECT_EQ(int(A::getDefaultTarget(meas(0)).value()), 5);
    EXPECT_EQ(A::getDefaultThreshold(meas(0)), 40.5f);
    EXPECT_EQ(int(A::getDefaultPeriod(meas(31)).value()), 7);
    EXPECT_EQ(int(A::getDefaultPeriod(meas(32)).value()), 8);
    EXPECT_FALSE(A::isPeriodEditable(meas(31)));
    EXPECT_TRUE(A::isPeriodEditable(meas(0)));
    EXPECT_TRUE(A::isTargetEditable(meas(22)));
    EXPECT_TRUE(A::isThresholdUnitPrefixEditable(meas(22)));
    EXPECT_FALSE(A::isThresholdUnitPrefixEditable(meas(0)));
    EXPECT_EQ(int(A::getDefaultInequality(meas(53)).value()), 2);
    EXPECT_EQ(int(A::getDefaultTarget(meas(53)).value()), 1);
    EXPECT_EQ(A::getThresholdUnit(meas(16)), "%f");
    EXPECT_EQ(A::getThresholdPrecision(meas(28)), 3u);
    EXPECT_EQ(A::toMaskChannelIdx(NxAlarmTarget(AlarmTarget(2))), 0x1Eu);
    // 255 is the longest duration a uint8_t can hold: 255 × 86400 s is 22032000 s, and in
    // nanoseconds it needs 64-bit arithmetic.
    EXPECT_EQ(A::tonxtimestamp(255, NxDurationUnit(DURATION_UNIT_DAY)).toNanoSeconds(), 22032000000000000LL);
    EXPECT_EQ(A::toFloat(NxAlarmHysteresis(AlarmHysteresis(4))), 10.0f);
    EXPECT_EQ(int(A::NxStatusStopTypetoNxAlarmTypeOfEnding(NxStopType(STOP_TYPE_MEMORY_FULL)).value()), 5);
    // A default stop type maps to the same ending as a full memory, so the two cannot be told
    // apart afterwards.
    EXPECT_EQ(int(A::NxStatusStopTypetoNxAlarmTypeOfEnding(NxStopType()).value()), 5);
    EXPECT_EQ(A::NxAlarmTypeOfEnding(A::ALARM_END_MANUAL_STOP).toText(), "manual stop");
}

} // namespace
