/*
 * Checks how the whole configuration is written to one JSON document and read back, either into
 * the live configuration or into a separate target. Most tests start from a document written out
 * of a live configuration with non-default values, then damage one part of it. The order of
 * reading matters to the expected results: display comes before the calculation sections, waveform
 * before nominal values, and the electrical connection after them. A test can therefore tell how
 * far a reading got by looking at which target values still hold their defaults.
 */
#include "Configuration/Serializers/nxconfserializer.h"
#include "nxlivefixture.h"

#include <QJsonArray>

using NxConf::NxConfiguration;
using NxConf::NxConfigurationWithoutMonitorMgnt;
using NxConf::NxConfSerializer;
using Root = NxConfigurationWithoutMonitorMgnt;

namespace {

// The 1 is widened before the shift, so the result has 64 bits like the mask of changed sections
// it is compared with.
constexpr uint64_t bit(int n)
{
    return uint64_t(1) << n;
}

// Adds ready-made documents to the live-configuration fixture. withLive() runs a callback on the
// live configuration and hands back its result, so what one test step sets there is what the
// serializer writes next.
class NxConfSerializerTest : public NxTest::LiveConfigurationTest {
protected:
    // A document written from a live configuration with non-default values.
    QJsonObject writtenDocument()
    {
        // The values differ from the defaults, such as 127 against 230 for the nominal voltage, so
        // a later match proves that they came from the document. EXPECT is used because ASSERT
        // returns without a value and would not compile in a callback that returns an int.
        withLive([](Root& c) {
            EXPECT_EQ(c.nominal(false)->setNominalV(127), 0);
            EXPECT_EQ(c.waveform(false)->setRatedLoadCurrent(42.5f), 0);
            EXPECT_EQ(c.hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_1P_2W), 0);
            EXPECT_EQ(c.dateTime(false)->setDaylightSavingTime(true), 0);
            c.resetConfigurationChanged();
            return 0;
        });
        QJsonObject json;
        NxConfSerializer().write(json);
        return json;
    }

    static QJsonObject without(QJsonObject json, QString const& group, QString const& member)
    {
        // A nested object comes out of QJsonObject as a copy. The removal takes effect only once
        // that copy is inserted again under the same group.
        QJsonObject inner = json.value(group).toObject();
        inner.remove(member);
        json.insert(group, inner);
        return json;
    }
};

TEST_F(NxConfSerializerTest, WriteProducesTheSixCoreMembersAndKeepsOthers)
{
    QJsonObject json{{"Other", 7}};
    NxConfSerializer().write(json);
    QStringList keys = json.keys();
    keys.sort();
    EXPECT_EQ(keys.join(' ').toStdString(), "CalculationMethodsConfiguration DateTime DisplayConfiguration "
                                            "ElectricalConnectionConfiguration Language Other "
                                            "SensorsRatiosConfiguration");
    EXPECT_EQ(json.value("DisplayConfiguration").toObject().keys().join(' ').toStdString(),
              "ColorsConfiguration LCDConfiguration");
    EXPECT_EQ(json.value("CalculationMethodsConfiguration").toObject().keys().join(' ').toStdString(),
              "HarmonicConfiguration NominalValuesConfiguration RealTimeValuesConfiguration WaveformConfiguration");
    QJsonObject nominal;
    withLive([&](Root& c) {
        c.nominal(false)->write(nominal);
        return 0;
    });
    // The section inside the document must equal what the section writes by itself, so the
    // serializer adds and drops nothing.
    EXPECT_EQ(json.value("CalculationMethodsConfiguration").toObject().value("NominalValuesConfiguration").toObject(),
              nominal);

    // Writing over an existing document replaces its members without piling anything up, so a
    // second pass gives the same result.
    QJsonObject again = json;
    NxConfSerializer().write(again);
    EXPECT_EQ(again, json);
}

TEST_F(NxConfSerializerTest, WriteMarksOnlyDisplayLanguageAndDate)
{
    // The mask is cleared first so that the bits checked below come from write() alone. Writing is
    // not free of side effects: it leaves bits 0 to 3 set, a mask of 15.
    withLive([](Root& c) {
        c.resetConfigurationChanged();
        return 0;
    });
    QJsonObject json;
    NxConfSerializer().write(json);
    EXPECT_EQ(withLive([](Root& c) { return c.getConfigurationChanged(); }), bit(0) | bit(1) | bit(2) | bit(3));
}

TEST_F(NxConfSerializerTest, WriteThenReadLeavesTheLiveValues)
{
    const QJsonObject json = writtenDocument();
    // The live values are moved away from the document's, otherwise the checks after read() would
    // pass even if it did nothing.
    withLive([](Root& c) {
        c.nominal(false)->setNominalV(230);
        c.waveform(false)->setRatedLoadCurrent(1.0f);
        c.hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_3P_4W);
        c.dateTime(false)->setDaylightSavingTime(false);
        return 0;
    });
    EXPECT_EQ(NxConfSerializer().read(json), 0);
    withLive([](Root& c) {
        EXPECT_EQ(c.nominal(false)->nominalV(), 127u);
        EXPECT_EQ(c.waveform(false)->ratedLoadCurrent(), 42.5f);
        EXPECT_EQ(c.hookUp(false)->distributionSystem().value(), NxConf::DISTRIBUTION_1P_2W);
        EXPECT_TRUE(c.dateTime(false)->daylightSavingTime());
        return 0;
    });
}

TEST_F(NxConfSerializerTest, CoreWithoutCalculationAnswers4AndReadsNothing)
{
    QJsonObject json = writtenDocument();
    json.remove("CalculationMethodsConfiguration");
    NxConfiguration target;
    target.resetConfigurationChanged();
    // The answer is 4 for a missing calculation group, and the mask of 0 shows that the group is
    // looked for before any section is read, display included.
    EXPECT_EQ(NxConfSerializer().read(json, &target, false), 4);
    EXPECT_EQ(target.getConfigurationChanged(), 0u);
    EXPECT_EQ(target.hookUp(false)->distributionSystem().value(), NxConf::DISTRIBUTION_3P_5W);
}

TEST_F(NxConfSerializerTest, CalculationSectionsStopTheReadingOthersAreBestEffort)
{
    const QJsonObject full = writtenDocument();
    {
        // No waveform: 4; display already read, the rest untouched.
        NxConfiguration target;
        target.resetConfigurationChanged();
        EXPECT_EQ(NxConfSerializer().read(without(full, "CalculationMethodsConfiguration", "WaveformConfiguration"),
                                          &target, false),
                  4);
        // Bits 2, 3 and 6 make 4 + 8 + 64 = 76. The nominal voltage is still 230 although the
        // document holds a valid 127, because the missing waveform stops the reading before it.
        EXPECT_EQ(target.getConfigurationChanged(), bit(2) | bit(3) | bit(6));
        EXPECT_EQ(target.nominal(false)->nominalV(), 230u);
        EXPECT_EQ(target.hookUp(false)->distributionSystem().value(), NxConf::DISTRIBUTION_3P_5W);
    }
    for (const char* missing : {"DisplayConfiguration", "DateTime", "ElectricalConnectionConfiguration"}) {
        SCOPED_TRACE(missing);
        QJsonObject json = full;
        json.insert(missing, 3); // neither absent nor an object stops the reading
        NxConfiguration target;
        // The same damage in a calculation section would end the reading. Here the code is still 0
        // and the nominal voltage arrives.
        EXPECT_EQ(NxConfSerializer().read(json, &target, false), 0);
        EXPECT_EQ(target.nominal(false)->nominalV(), 127u);
    }
    {
        // A refused nominal value is the section's own code.
        QJsonObject json = full;
        // The refused value sits three levels down, so each level is copied out, changed and
        // inserted again from the inside outwards. Leaving out one insert would keep the valid 127
        // in the document.
        QJsonObject calculation = json.value("CalculationMethodsConfiguration").toObject();
        QJsonObject nominal = calculation.value("NominalValuesConfiguration").toObject();
        QJsonObject v = nominal.value("NominalPhaseToNeutralVoltage").toObject();
        v.insert("Value", 10);
        nominal.insert("NominalPhaseToNeutralVoltage", v);
        calculation.insert("NominalValuesConfiguration", nominal);
        json.insert("CalculationMethodsConfiguration", calculation);
        NxConfiguration target;
        EXPECT_EQ(NxConfSerializer().read(json, &target, false), 2);
        EXPECT_EQ(target.waveform(false)->ratedLoadCurrent(), 42.5f); // read before
        // The connection keeps its default because the refused nominal section ends the reading
        // before it. What was read earlier, here the waveform, is not rolled back.
        EXPECT_EQ(target.hookUp(false)->distributionSystem().value(), NxConf::DISTRIBUTION_3P_5W);
    }
}

TEST_F(NxConfSerializerTest, GroupHelpersTellAbsentGroupFromAbsentMember)
{
    NxConf::NxConfLcd lcd;
    // An absent group answers 1. Once the group is there, a missing or mistyped member inside it
    // answers 4, the same code as a group that is not an object.
    EXPECT_EQ(NxConfSerializer::readConfLcd(QJsonObject{}, &lcd, false), 1);
    EXPECT_EQ(NxConfSerializer::readConfLcd(QJsonObject{{"DisplayConfiguration", 1}}, &lcd, false), 4);
    EXPECT_EQ(NxConfSerializer::readConfLcd(QJsonObject{{"DisplayConfiguration", QJsonObject{}}}, &lcd, false), 4);
    EXPECT_EQ(NxConfSerializer::readConfLcd(
                  QJsonObject{{"DisplayConfiguration", QJsonObject{{"LCDConfiguration", "x"}}}}, &lcd, false),
              4);
    NxConf::NxConfHookUp hookUp;
    EXPECT_EQ(NxConfSerializer::readConfHookup(QJsonObject{}, &hookUp, false), 1);
    EXPECT_EQ(NxConfSerializer::readConfHookup(QJsonObject{{"ElectricalConnectionConfiguration", 2}}, &hookUp, true),
              4);
}

TEST_F(NxConfSerializerTest, MergeTakesTheLiveValuesOnlyWhenTheMemberIsThere)
{
    QJsonObject json = writtenDocument(); // live nominal V is 127
    NxConf::NxConfNominal target;
    ASSERT_EQ(target.setNominalV(300), 0);

    // The last argument asks for a merge: the live values are copied into the target before the
    // document is applied. An absent group returns before that copy, so the target keeps 300.
    EXPECT_EQ(NxConfSerializer::readConfNominal(QJsonObject{}, &target, true), 1);
    EXPECT_EQ(target.nominalV(), 300u);

    QJsonObject calculation = json.value("CalculationMethodsConfiguration").toObject();
    QJsonObject nominal = calculation.value("NominalValuesConfiguration").toObject();
    QJsonObject v = nominal.value("NominalPhaseToNeutralVoltage").toObject();
    v.insert("Value", 10); // refused
    nominal.insert("NominalPhaseToNeutralVoltage", v);
    calculation.insert("NominalValuesConfiguration", nominal);
    json.insert("CalculationMethodsConfiguration", calculation);

    EXPECT_EQ(NxConfSerializer::readConfNominal(json, &target, false), 2);
    EXPECT_EQ(target.nominalV(), 300u);
    // The refusal gives 2 with or without merging, but the target differs. Without a merge it
    // keeps 300; with one it already holds the live 127 when the value 10 is refused.
    EXPECT_EQ(NxConfSerializer::readConfNominal(json, &target, true), 2);
    EXPECT_EQ(target.nominalV(), 127u);
}

TEST_F(NxConfSerializerTest, MonitorExtraParametersAreOptional)
{
    NxConf::NxConfMonitorExtra target;
    target.setObject(QJsonObject{{"kept", true}});
    // Here an absent group is a success and leaves the target alone, unlike the other group
    // helpers, which answer 1.
    EXPECT_EQ(NxConfSerializer::readConfMonitorExTraParams(QJsonObject{}, &target, false), 0);
    EXPECT_EQ(target.object(), (QJsonObject{{"kept", true}}));
    EXPECT_EQ(NxConfSerializer::readConfMonitorExTraParams(QJsonObject{{"MonitorExtraParameters", 5}}, &target, false),
              4);
    const QJsonObject extra{{"Band", 3}};
    EXPECT_EQ(
        NxConfSerializer::readConfMonitorExTraParams(QJsonObject{{"MonitorExtraParameters", extra}}, &target, false),
        0);
    // The object is replaced as a whole, not merged: the earlier kept entry is gone.
    EXPECT_EQ(target.object(), extra);
}

TEST_F(NxConfSerializerTest, TrendGroupCodes)
{
    QJsonObject json;
    NxConfSerializer::writeTrend(json);
    NxConf::NxConfTrend first;
    // A null target means that the caller does not want that trend.
    EXPECT_EQ(NxConfSerializer::readConfTrend(json, &first, nullptr, nullptr, nullptr, false), 0);
    EXPECT_EQ(NxConfSerializer::readConfTrend(QJsonObject{}, &first, nullptr, nullptr, nullptr, false), 1);
    EXPECT_EQ(NxConfSerializer::readConfTrend(QJsonObject{{"TrendConfiguration", "x"}}, &first, nullptr, nullptr,
                                              nullptr, false),
              4);

    QJsonObject trends = json.value("TrendConfiguration").toObject();
    QJsonObject noFourth = json;
    QJsonObject t = trends;
    t.remove("TrendConfiguration4");
    noFourth.insert("TrendConfiguration", t);
    // The fourth target is null, yet its missing member still gives 1. The members are checked
    // whether or not a target was passed, and the next case shows the same for a third member of
    // the wrong type.
    EXPECT_EQ(NxConfSerializer::readConfTrend(noFourth, &first, nullptr, nullptr, nullptr, false), 1);

    QJsonObject thirdArray = json;
    t = trends;
    t.insert("TrendConfiguration3", QJsonArray{1, 2});
    thirdArray.insert("TrendConfiguration", t);
    EXPECT_EQ(NxConfSerializer::readConfTrend(thirdArray, &first, nullptr, nullptr, nullptr, false), 4);
}

TEST_F(NxConfSerializerTest, FlaggingReadsFromTheWholeDocument)
{
    QJsonObject json{{"Other", 1}};
    NxConfSerializer::writeFlagging(json);
    EXPECT_TRUE(json.contains("Other"));
    NxConf::NxConfFlagging target;
    // Both helpers take the complete document and find their own part in it, so entries of other
    // sections may sit beside it.
    EXPECT_EQ(NxConfSerializer::readConfFlagging(json, &target, true), 0);
}

} // namespace

namespace {

NxConf::NxGlobalType measure(int v)
{
    return NxConf::NxGlobalType(NxConf::GlobalType(v));
}

TEST_F(NxConfSerializerTest, TrendRefusalIsFourAndTheOtherTargetsAreRead)
{
    withLive([](Root& c) {
        // Each trend gets its own measure, 46 to 49, so trends read into the wrong target would be
        // noticed.
        for (signed char n = 0; n < 4; ++n)
            EXPECT_EQ(c.trend(n, false)->setSelectedMeas(measure(46 + n), true), 0);
        return 0;
    });
    QJsonObject json;
    NxConfSerializer::writeTrend(json);
    QJsonObject trends = json.value("TrendConfiguration").toObject();
    QJsonObject second = trends.value("TrendConfiguration2").toObject();
    second.remove(second.keys().first()); // the section alone would answer 1
    trends.insert("TrendConfiguration2", second);
    json.insert("TrendConfiguration", trends);

    NxConf::NxConfTrend t[4];
    // One refused trend turns the overall code into 4, whatever code that section gave. The loop
    // over the trends does not stop there: the third and fourth are still filled.
    EXPECT_EQ(NxConfSerializer::readConfTrend(json, &t[0], &t[1], &t[2], &t[3], false), 4);
    EXPECT_TRUE(t[0].getSelectedMeas(measure(46)));
    // The second target stays without its measure, since its section was refused.
    EXPECT_FALSE(t[1].getSelectedMeas(measure(47)));
    EXPECT_TRUE(t[2].getSelectedMeas(measure(48)));
    EXPECT_TRUE(t[3].getSelectedMeas(measure(49)));
}

} // namespace
