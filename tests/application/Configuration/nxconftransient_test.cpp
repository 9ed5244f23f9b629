/*
 * Checks the trigger thresholds of NxConfTransient for the V, U, A and surge channels, together
 * with the channel filter that decides which of them move as a group. Setters answer with a code
 * and announce changes by signal, and the tests compare both with the stored values. Document
 * cases start from a written section, spoil one place through withChannel and expect a failed read
 * to leave the target untouched.
 */
#include "Configuration/Sections/nxconftransient.h"
#include "Configuration/nxbrandsource.h"
#include "nxsectiontestjson.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace NxConf;

const NxMeasurementUnit V{MEASUREMENT_UNIT_V};
const NxMeasurementUnit KV{MEASUREMENT_UNIT_KV};
const NxMeasurementUnit MV{MEASUREMENT_UNIT_MV};
const NxMeasurementUnit MA{MEASUREMENT_UNIT_MA};
const NxMeasurementUnit UNIT_A{MEASUREMENT_UNIT_A};

// Drops the unit, so comparisons made with this helper see the bare number only: 3 in kV and 3 in
// V would look alike.
uint16_t valueV(NxConfTransient const& t, uint8_t c)
{
    uint16_t v = 0;
    NxMeasurementUnit u;
    t.thresholdV(v, u, c);
    return v;
}

uint16_t valueU(NxConfTransient const& t, uint8_t c)
{
    uint16_t v = 0;
    NxMeasurementUnit u;
    t.thresholdU(v, u, c);
    return v;
}

// The document with the channel object at path replaced.
QJsonObject withChannel(QJsonObject doc, const QStringList& path, const QJsonValue& channel)
{
    // QJsonObject hands out nested objects as copies, so changing one in place would be lost. The
    // function walks down the path, changes the last key and inserts each changed copy into its
    // parent on the way back. It is a std::function because a lambda cannot call itself by name.
    // The path needs at least one key.
    std::function<QJsonObject(QJsonObject, int)> set = [&](QJsonObject o, int i) {
        if (i == path.size() - 1) {
            // An undefined value removes the key, whereas a default QJsonValue is null and is
            // inserted as null.
            if (channel.isUndefined())
                o.remove(path.at(i));
            else
                o.insert(path.at(i), channel);
            return o;
        }
        o.insert(path.at(i), set(o.value(path.at(i)).toObject(), i + 1));
        return o;
    };
    return set(doc, 0);
}

const QStringList tc_c_v2{"TransientConfiguration", "TransientConfigurationUV", "ThresholdDescValuesUV", "V", "V2"};
const QStringList tc_c_v1{"TransientConfiguration", "TransientConfigurationUV", "ThresholdDescValuesUV", "V", "V1"};
const QStringList tc_c_u1{"TransientConfiguration", "TransientConfigurationUV", "ThresholdDescValuesUV", "U", "U1"};
const QStringList tc_c_v3e{"SurgeConfiguration", "ThresholdDescValuesSurge", "V", "V3E"};

TEST(NxConfTransientTest, SettersRefuseAndGroup)
{
    NxConfTransient t;
    QSignalSpy spy(&t, &NxConfTransient::newThreshold);
    EXPECT_EQ(t.setThresholdV(10000, V, 0, false), 2);
    // The surge limit is not one of plain volts: 2001 V is refused here, while NumberGetters
    // stores 2 MV.
    EXPECT_EQ(t.setThresholdSurge(2001, V, 0, false), 2);
    EXPECT_EQ(t.setThresholdV(1, V, 4, false), 6);
    EXPECT_EQ(t.setThresholdA(1, UNIT_A, 4, false), 6);
    // U has three channels, so index 3 is already out of range; V, A and surge accept 0 to 3.
    EXPECT_EQ(t.setThresholdU(1, V, 3, false), 6);
    EXPECT_EQ(t.setThresholdSurge(1, V, 4, false), 6);
    EXPECT_EQ(spy.count(), 0);

    ASSERT_EQ(t.setChannelFilterUV(NxFilterTransient(FILTER_TRANSIENT_3V_VN)), 0);
    // Drops whatever the filter change announced, so the count below belongs to setThresholdV
    // alone.
    spy.clear();
    // With this filter the first three V channels form a group and VN stands alone. Setting
    // channel 1 to 230 therefore changes 0, 1 and 2, leaves channel 3 at 9999 and emits once,
    // naming channel 1.
    EXPECT_EQ(t.setThresholdV(230, V, 1, true), 0);
    EXPECT_EQ(valueV(t, 0), 230);
    EXPECT_EQ(valueV(t, 1), 230);
    EXPECT_EQ(valueV(t, 2), 230);
    EXPECT_EQ(valueV(t, 3), 9999);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(3).value<unsigned char>(), 1);
    EXPECT_EQ(t.setThresholdV(100, V, 3, true), 0);
    EXPECT_EQ(valueV(t, 3), 100);
    EXPECT_EQ(valueV(t, 0), 230);

    ASSERT_EQ(t.setChannelFilterUV(NxFilterTransient(FILTER_TRANSIENT_3U)), 0);
    spy.clear();
    // With a U filter chosen, the grouped V call returns 0 and emits once, but the stored V values
    // stay at 230.
    EXPECT_EQ(t.setThresholdV(5, V, 0, true), 0);
    EXPECT_EQ(valueV(t, 0), 230);
    EXPECT_EQ(spy.count(), 1);
}

TEST(NxConfTransientTest, FilterChangeRegroups)
{
    NxConfTransient t;
    t.setThresholdU(400, V, 0, false);
    QSignalSpy thresholds(&t, &NxConfTransient::newThreshold);
    QSignalSpy filters(&t, &NxConfTransient::newChannelFilter);
    // Choosing the grouped filter spreads the value of the first channel: U1 was set to 400 alone,
    // and now U2 and U3 hold 400 too, announced by a single 'U' signal.
    ASSERT_EQ(t.setChannelFilterUV(NxFilterTransient(FILTER_TRANSIENT_3U)), 0);
    EXPECT_EQ(valueU(t, 1), 400);
    EXPECT_EQ(valueU(t, 2), 400);
    ASSERT_EQ(thresholds.count(), 1);
    EXPECT_EQ(thresholds.at(0).at(0).value<char>(), 'U');
    EXPECT_EQ(filters.count(), 1);
    // Choosing the present filter again succeeds without a second signal.
    EXPECT_EQ(t.setChannelFilterUV(NxFilterTransient(FILTER_TRANSIENT_3U)), 0);
    EXPECT_EQ(filters.count(), 1);
    // A filter for current channels is refused here, as this setter handles voltages only.
    EXPECT_EQ(t.setChannelFilterUV(NxFilterTransient(FILTER_TRANSIENT_A1A2A3AN)), 2);
    EXPECT_EQ(t.setNbCyclesBeforeTrigger(0), 2);
    EXPECT_EQ(t.setNbCyclesBeforeTrigger(5), 2);
    QSignalSpy cycles(&t, &NxConfTransient::newNbCyclesBeforeTrigger);
    EXPECT_EQ(t.setNbCyclesBeforeTrigger(1), 0);
    EXPECT_EQ(cycles.count(), 0);

    // The flag picks the family: true moves a U filter to the separate V channels, false moves a V
    // filter to the separate U channels.
    t.adjustFilterUV(true);
    EXPECT_EQ(t.channelFilterUV(), FILTER_TRANSIENT_V1V2V3VN);
    t.setChannelFilterUV(NxFilterTransient(FILTER_TRANSIENT_4V));
    t.adjustFilterUV(false);
    EXPECT_EQ(t.channelFilterUV(), FILTER_TRANSIENT_U1U2U3);
}

TEST(NxConfTransientTest, NumberGetters)
{
    NxConfTransient t;
    t.setThresholdV(3, KV, 0, false);
    t.setThresholdV(230, V, 1, false);
    t.setThresholdA(500, MA, 0, false);
    t.setThresholdSurge(2, MV, 0, false);
    // These getters convert to the base unit, so 3 kV reads as 3000 and 500 mA as 0.5. The
    // expected numbers are exact in float, which allows a plain equality check.
    EXPECT_EQ(t.thresholdV(0), 3000.0f);
    EXPECT_EQ(t.thresholdV(1), 230.0f);
    EXPECT_EQ(t.thresholdA(0), 0.5f);
    EXPECT_EQ(t.thresholdSurge(0), 2000000.0f);
    // The setters answer a bad index with a code, but this getter asserts. The check matches the
    // assertion text, so it needs a build with assertions enabled and breaks if the parameter is
    // renamed.
    EXPECT_DEATH(t.thresholdU(3), "uc_a_id < 3");
}

TEST(NxConfTransientTest, DefaultDocument)
{
    struct Case {
        uint8_t brand;
        int maximum;
    };
    for (const Case& c : {Case{0, 3}, Case{1, 4}}) {
        // The function refers to the loop variable, so it must not be called after the loop. The
        // brand source is shared by the whole program, and the empty one set at the end removes
        // that reference.
        NxBrandSource::set([&c] { return c.brand; });
        const QJsonObject doc = NxTest::written(NxConfTransient());
        const QJsonObject transient = doc.value("TransientConfiguration").toObject();
        EXPECT_EQ(transient.value("NumberOfcycleBefforTriggerEvent")
                      .toObject()
                      .value("Description_RO")
                      .toObject()
                      .value("Maximum")
                      .toInt(),
                  c.maximum);
        const QJsonObject v = transient.value("TransientConfigurationUV")
                                  .toObject()
                                  .value("ThresholdDescValuesUV")
                                  .toObject()
                                  .value("V")
                                  .toObject();
        for (const char* k : {"V1", "V2", "V3", "VN"}) {
            EXPECT_EQ(v.value(k).toObject().value("Value").toInt(), 9999);
            EXPECT_EQ(v.value(k).toObject().value("Prefix").toString(), "k");
        }
    }
    NxBrandSource::set({});
}

TEST(NxConfTransientTest, ReadingErrorsLeaveTheSectionAlone)
{
    NxConfTransient source;
    // Makes the document differ from a default section, so a value taken over before the error was
    // found would show in the comparison.
    source.setThresholdV(230, V, 0, false);
    const QJsonObject doc = NxTest::written(source);
    QJsonObject noSurge = doc;
    noSurge.remove("SurgeConfiguration");
    auto filterValue = [&doc](const char* block, const char* value) {
        QStringList path{"TransientConfiguration", block, "CurrentChannelsFilter", "Value"};
        return withChannel(doc, path, QString(value));
    };
    QJsonObject cycles = withChannel(doc, {"TransientConfiguration", "NumberOfcycleBefforTriggerEvent", "Value"}, 5);
    struct Case {
        QJsonObject doc;
        int rc;
    };
    NxConfTransient t;
    QSignalSpy spy(&t, &NxConfTransient::newThreshold);
    // Code 1 stands for the missing surge block, 4 for a cycle count out of range or a null
    // channel, and 2 for a bad value, prefix or filter. The value 65537 would turn into 1 if cut
    // to 16 bits, so it must be refused before narrowing. The filters "4A" and "4V" are each
    // placed in the other family's block.
    for (const Case& c :
         {Case{noSurge, 1}, Case{withChannel(doc, tc_c_v2, QJsonObject{{"Value", 1}, {"Prefix", "m"}}), 2},
          Case{withChannel(doc, tc_c_v1, QJsonObject{{"Value", "1"}, {"Prefix", " "}}), 2},
          Case{withChannel(doc, tc_c_v1, QJsonObject{{"Value", 65537}, {"Prefix", " "}}), 2}, Case{cycles, 4},
          Case{filterValue("TransientConfigurationUV", "4A"), 2}, Case{filterValue("TransientConfigurationA", "4V"), 2},
          Case{withChannel(doc, tc_c_v3e, QJsonObject{{"Value", 3000}, {"Prefix", " "}}), 2},
          Case{withChannel(doc, tc_c_v3e, QJsonValue()), 4}}) {
        EXPECT_EQ(t.read(c.doc), c.rc);
        EXPECT_TRUE(t == NxConfTransient());
    }
    // Failed reads must be silent too; listeners would otherwise act on thresholds that the
    // section does not hold.
    EXPECT_EQ(spy.count(), 0);
}

TEST(NxConfTransientTest, ReadingCopiesTheInactiveFamily)
{
    NxConfTransient source;
    // Sets both voltage families, though a filter covers just one of them, and uses a different
    // channel for each so that mixed-up values would be noticed.
    source.setThresholdU(400, V, 1, false);
    source.setThresholdV(230, V, 2, false);
    source.setThresholdSurge(6, KV, 3, false);
    NxConfTransient t;
    ASSERT_EQ(t.read(NxTest::written(source)), 0);
    EXPECT_TRUE(t == source);
    EXPECT_EQ(valueU(t, 1), 400);
    EXPECT_EQ(valueV(t, 2), 230);

    NxConfTransient grouped;
    grouped.setChannelFilterUV(NxFilterTransient(FILTER_TRANSIENT_4V));
    // Grouping under the 4V filter gives all four channels the value 7, and assignment has to
    // carry every one of them over.
    grouped.setThresholdV(7, V, 0, true);
    NxConfTransient target;
    target = grouped;
    for (uint8_t c = 0; c < 4; ++c)
        EXPECT_EQ(valueV(target, c), 7);
}

} // namespace
