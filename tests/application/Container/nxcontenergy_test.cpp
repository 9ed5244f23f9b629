/*
 * Checks the JSON form of the energy container and how it refuses bad indexes. Meters, errors and
 * saturation go in through the setters, write() fills a QJsonObject, and the tests compare groups,
 * members and unit labels. The unit and currency come from the NxConfiguration held by the locator
 * at the time of each write, so the fixture provides a configuration before each test and
 * withdraws it afterwards. Refusals are observed through the returned fallback values and the
 * captured log lines.
 */
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Energy/nxcontenergy.h"
#include "nxtestlog.h"

#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>

using namespace NxContainer;

namespace {
class NxContEnergyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }

    // ASSERT_EQ needs a void function and leaves only this helper when it fails. The calling test
    // records the failure but carries on with the previous settings.
    static void settings(NxConf::EnergyUnit unit, QString const& currency)
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(conf->energy(false)->setEnergyUnit(NxConf::NxEnergyUnit(unit)), 0);
        ASSERT_EQ(conf->energy(false)->setCurrency(currency), 0);
    }
};

QString energyUnitOf(QJsonObject const& json, QString const& group)
{
    // Looks at L1 only. A missing group or member turns into an empty object or string along the
    // way, so a wrong name shows up as an empty unit and not as a crash.
    return json[group].toObject()["L1"].toObject()["Unit"].toString();
}
} // namespace

TEST_F(NxContEnergyTest, NewContainerWritesSixtyGroups)
{
    NxContEnergy c;
    EXPECT_EQ(int(c.type()), 50);
    QJsonObject json;
    c.write(json);
    // The total fits four groups (energy, money and an error group for each) for 14 energy types,
    // 4 * 14 = 56, plus Flag, SaturatedFlag and the two timestamps.
    EXPECT_EQ(json.size(), 60);
    for (QString const& key : json.keys()) {
        for (QJsonValue const& member : json[key].toObject()) {
            const QJsonObject m = member.toObject();
            if (m["Format"].toString() == "float") {
                // A meter that was never set keeps its Format but has no Value key, so a reader
                // can tell it from a real reading of 0. Error and saturation members do carry a
                // value, false.
                EXPECT_FALSE(m.contains("Value")) << key.toStdString();
            } else if (m["Format"].toString() == "Boolean") {
                EXPECT_EQ(m["Value"], QJsonValue(false)) << key.toStdString();
            }
        }
    }
    for (const char* key : {"EnergyPhConsumed", "EnergyShGeneratedError", "MoneyQ1hInductiveGenerated",
                            "MoneyDhConsumedError", "FirstValueTimeStamp", "LastValueTimeStamp"})
        EXPECT_TRUE(json.contains(key)) << key;
    // QJsonObject::keys() is sorted, so the expected lists must be in alphabetical order whatever
    // the order of writing.
    EXPECT_EQ(json["Flag"].toObject().keys(), (QStringList{"L1", "L2", "L3", "S"}));
    for (QJsonValue const& member : json["Flag"].toObject())
        EXPECT_EQ(member.toObject()["Value"].toInt(), 65535);
    EXPECT_EQ(json["SaturatedFlag"].toObject().size(), 11);
    EXPECT_FALSE(json["FirstValueTimeStamp"].toObject()["S"].toObject()["Value"].toString().isEmpty());
}

TEST_F(NxContEnergyTest, UnitsAndCurrencyOfTheSettingsAtEachWrite)
{
    NxContEnergy c;
    c.setEnergyMeter(PhConsumed, ChannelIndex(0), 12.5f);
    // The same index type is used in two ways: for meters, index 3 is written under S, while for
    // saturation, index 4 is written under A2.
    c.setEnergyMeterError(PhConsumed, ChannelIndex(3), true);
    c.setMoneyMeter(ShGenerated, ChannelIndex(3), 3.25f);
    c.setSaturated(ChannelIndex(4), true);
    settings(NxConf::ENERGY_UNIT_J, "$");
    QJsonObject joules;
    c.write(joules);
    for (QString const& key : joules.keys()) {
        // With joules one label covers the active, reactive and apparent groups alike. The error
        // groups share the Energy prefix, so they are filtered out by their suffix.
        if (key.startsWith("Energy") && !key.endsWith("Error")) {
            EXPECT_EQ(energyUnitOf(joules, key), "J") << key.toStdString();
        }
    }
    // The unit is only a label on the stored number: 12.5 comes out as 12.5 under J. The values
    // used here are exact in float, so comparing them with doubles needs no tolerance.
    EXPECT_EQ(joules["EnergyPhConsumed"].toObject()["L1"].toObject()["Value"].toDouble(), 12.5);
    EXPECT_EQ(joules["EnergyPhConsumedError"].toObject()["S"].toObject()["Value"], QJsonValue(true));
    EXPECT_EQ(joules["MoneyShGenerated"].toObject()["S"].toObject()["Value"].toDouble(), 3.25);
    EXPECT_EQ(joules["SaturatedFlag"].toObject()["A2"].toObject()["Value"], QJsonValue(true));
    EXPECT_EQ(joules["SaturatedFlag"].toObject()["V2"].toObject()["Value"], QJsonValue(false));

    settings(NxConf::ENERGY_UNIT_WH, "$");
    QJsonObject first;
    c.write(first);
    EXPECT_EQ(energyUnitOf(first, "EnergyPhConsumed"), "Wh");
    // For watt-hours the label follows the kind of energy: Wh for active, varh for reactive and
    // distortion groups, VAh for apparent.
    EXPECT_EQ(energyUnitOf(first, "EnergyQ1hCapacitiveConsumed"), "varh");
    EXPECT_EQ(energyUnitOf(first, "EnergyDhConsumed"), "varh");
    EXPECT_EQ(energyUnitOf(first, "EnergyShGenerated"), "VAh");
    EXPECT_EQ(energyUnitOf(first, "MoneyPhConsumed"), "$");

    settings(NxConf::ENERGY_UNIT_WH, "EUR");
    QJsonObject second;
    c.write(second);
    // The currency may change nothing but the money labels. Each EUR label is turned back into $,
    // after which both documents must be equal as a whole.
    for (QString const& key : first.keys()) {
        if (key.startsWith("Money") && !key.endsWith("Error")) {
            EXPECT_EQ(energyUnitOf(second, key), "EUR") << key.toStdString();
            // toObject() returns a copy, so the edited member and then the edited group have to be
            // stored back, or second would keep its EUR labels.
            QJsonObject relabelled = second[key].toObject();
            for (QString const& member : relabelled.keys()) {
                QJsonObject m = relabelled[member].toObject();
                m["Unit"] = "$";
                relabelled[member] = m;
            }
            second[key] = relabelled;
        }
    }
    EXPECT_EQ(first, second);

    const std::pair<NxConf::EnergyUnit, const char*> others[] = {
        {NxConf::ENERGY_UNIT_TOE_NUCLEAR, "toe(nuclear)"},
        {NxConf::ENERGY_UNIT_TOE_NON_NUCLEAR, "toe(non nuclear)"},
        {NxConf::ENERGY_UNIT_BTU, "BTU"}};
    for (auto const& other : others) {
        settings(other.first, "$");
        QJsonObject json;
        c.write(json);
        EXPECT_EQ(energyUnitOf(json, "EnergyShConsumed"), other.second);
        EXPECT_EQ(energyUnitOf(json, "EnergyPdchGenerated"), other.second);
    }
}

TEST_F(NxContEnergyTest, RefusedIndexesReportTheirOwnText)
{
    NxTest::LogLines lines("NxContEnergy");
    NxContEnergy c;
    // Both indexes are bad here, yet only the channel is reported: the channel check comes before
    // the type check.
    EXPECT_TRUE(std::isnan(c.energyMeter(EnergyType(14), ChannelIndex(4))));
    EXPECT_EQ(lines.count("NxContEnergy : Unknown channel"), 1);
    EXPECT_EQ(lines.count("NxContEnergy : Unknown energy type"), 0);
    // Reading the error of an unknown type answers true and logs nothing, which is why the total
    // of lines stays at 1.
    EXPECT_TRUE(c.energyMeterError(EnergyType(14), ChannelIndex(0)));
    EXPECT_EQ(lines.count("NxContEnergy"), 1);
    c.setEnergyMeter(EnergyType(14), ChannelIndex(0), 1.f);
    EXPECT_TRUE(std::isnan(c.moneyMeter(EnergyType(14), ChannelIndex(0))));
    // One line comes from setEnergyMeter and one from moneyMeter. Both refuse the type with the
    // same text, while setEnergyMeterError has a text of its own.
    EXPECT_EQ(lines.count("NxContEnergy : Unknown energy type"), 2);
    c.setEnergyMeterError(EnergyType(14), ChannelIndex(0), true);
    EXPECT_EQ(lines.count("NxContEnergy : Unknown energy error type"), 1);
    EXPECT_TRUE(c.energyMeterError(PhConsumed, ChannelIndex(4)));
    c.setFlag(ChannelIndex(4), 1);
    EXPECT_EQ(c.flag(ChannelIndex(4)), 0xFFFF);
    // The four lines are the energyMeter call at the top, then energyMeterError, setFlag and flag,
    // each with channel 4.
    EXPECT_EQ(lines.count("NxContEnergy : Unknown channel"), 4);
    // Saturation accepts more channels than the meters do, so 11 is needed to be refused. It
    // answers false and reports under the NxContWave text, once for the getter and once for the
    // setter.
    EXPECT_FALSE(c.saturated(ChannelIndex(11)));
    c.setSaturated(ChannelIndex(11), true);
    EXPECT_EQ(lines.count("NxContWave : Unknown channel"), 2);

    c.setEnergyMeter(NhGenerated, ChannelIndex(2), 5.f);
    c.setFirstValDate(Nx::NxTimeSpec(100, 5));
    // read() returns 0 without taking anything from its input, so the meter and the date set just
    // before must survive.
    EXPECT_EQ(c.read(QJsonObject{{"EnergyNhGenerated", 1}}), 0);
    EXPECT_EQ(c.energyMeter(NhGenerated, ChannelIndex(2)), 5.f);
    EXPECT_TRUE(c.firstValDate() == Nx::NxTimeSpec(100, 5));
}
