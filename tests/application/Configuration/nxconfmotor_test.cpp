#include "Configuration/Sections/nxconfmotor.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using NxConf::NxConfMotor;
using NxConf::NxNominalFreq;

namespace {

QJsonObject written(const NxConfMotor& s)
{
    QJsonObject json;
    s.write(json);
    return json;
}

} // namespace

TEST(NxConfMotor, FreshSectionWritesItsDefaults)
{
    const QJsonObject json = written(NxConfMotor());
    EXPECT_EQ(json.size(), 8);
    EXPECT_TRUE(json["MotorVariator"].toObject()["Value"].toBool());
    EXPECT_EQ(json["MotorFrequency"].toObject()["Value"].toInt(), 1);
    EXPECT_EQ(json["MotorVoltage"].toObject()["Value"].toInt(), 50);
    EXPECT_EQ(json["MotorCurrent"].toObject()["Value"].toDouble(), 0.10000000149011612);
    EXPECT_EQ(json["MotorPower"].toObject()["Value"].toDouble(), 0.11999999731779099);
    EXPECT_EQ(json["MotorCosPhi"].toObject()["Value"].toDouble(), 0.6000000238418579);
    EXPECT_EQ(json["MotorRpm"].toObject()["Value"].toInt(), 400);
    EXPECT_EQ(json["MotorVariatorFrequency"].toObject()["Value"].toDouble(), 50.0);
    EXPECT_EQ(json["MotorCurrent"].toObject()["Description_RO"].toObject()["Maximum"].toDouble(), 9999.900390625);
    EXPECT_EQ(json["MotorCosPhi"].toObject()["Description_RO"].toObject()["Unit"].toString("x"), "");
}

TEST(NxConfMotor, EfficiencyFollowsTheNameplate)
{
    NxConfMotor s;
    QSignalSpy eff(&s, &NxConfMotor::newEfficiency);
    QSignalSpy plate(&s, &NxConfMotor::newNamePlateInfo);
    s.setVoltage(400);
    s.setCurrent(10);
    s.setPower(5.5f);
    EXPECT_EQ(eff.count(), 0);
    s.setCosphi(0.85f);
    EXPECT_NEAR(s.getEfficiency(), 0.934, 0.0005);
    EXPECT_EQ(s.getEfficiency(), s.getNamePlateInfo()->getNominalEff());
    EXPECT_EQ(eff.count(), 1);
    s.setRpm(1450);
    EXPECT_NEAR(s.getNamePlateInfo()->getNominalTorque(), 36.22, 0.005);
    // The 5.5 kW, 4-pole row nearest the nameplate's efficiency (IE3, 89.6 %) gives the model.
    EXPECT_TRUE(s.getNamePlateInfo()->coefFound());
    EXPECT_EQ(s.getNamePlateInfo()->getSyncRpm(), 1500);
    EXPECT_EQ(plate.count(), 1);
}

TEST(NxConfMotor, SettersNeverRefuseAndSkipUnchangedValues)
{
    NxConfMotor s;
    EXPECT_EQ(s.setVoltage(0), 0);
    EXPECT_EQ(s.setRpm(60000), 0);
    EXPECT_EQ(s.getRpm(), 60000);
    QSignalSpy spy(&s, &NxConfMotor::newVoltage);
    EXPECT_EQ(s.setVoltage(0), 0);
    EXPECT_EQ(spy.count(), 0);
}

TEST(NxConfMotor, RatedSpeedPlausibility)
{
    const struct {
        uint16_t rpm;
        bool ok;
    } cases[] = {{1450, true}, {2900, true}, {2990, true}, {960, true}, {1200, false}, {3000, false}};
    NxConfMotor s;
    for (const auto& c : cases) {
        s.setRpm(c.rpm);
        EXPECT_EQ(s.checkRPMValue(), c.ok) << c.rpm;
    }
    s.setFrequency(NxNominalFreq(NxConf::NOMINAL_FREQ_60HZ));
    EXPECT_EQ(s.maxRPMallowed(), 3599);
    s.setFrequency(NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ));
    EXPECT_EQ(s.maxRPMallowed(), 2999);
}

TEST(NxConfMotor, ReadingCodes)
{
    NxConfMotor s;
    ASSERT_EQ(s.setVariator(false), 0);
    QJsonObject json = written(NxConfMotor());

    QJsonObject noRpm = json;
    noRpm.remove("MotorRpm");
    EXPECT_EQ(s.read(noRpm), 4);
    EXPECT_FALSE(s.getVariator());

    QJsonObject only{{"MotorVariator", json["MotorVariator"]}};
    EXPECT_EQ(s.read(only), 4);
    EXPECT_FALSE(s.getVariator());

    QJsonObject freq3 = json;
    freq3["MotorFrequency"] = QJsonObject{{"Value", 3}};
    ASSERT_EQ(s.setFrequency(NxNominalFreq(NxConf::NOMINAL_FREQ_60HZ)), 0);
    EXPECT_EQ(s.read(freq3), 0);
    EXPECT_EQ(s.getFrequency().value(), NxConf::NOMINAL_FREQ_50HZ);
    EXPECT_TRUE(s.getVariator());

    QJsonObject text = json;
    text["MotorVoltage"] = QJsonObject{{"Value", "400"}};
    EXPECT_EQ(s.read(text), 4);
}

TEST(NxConfMotor, TableMotorGivesTheModel)
{
    NxConfMotor s;
    QSignalSpy plate(&s, &NxConfMotor::newNamePlateInfo);
    s.setVoltage(400);
    s.setCurrent(30);
    s.setPower(0.02f);
    s.setCosphi(0.85f);
    s.setRpm(2900);
    EXPECT_TRUE(s.getNamePlateInfo()->coefFound());
    EXPECT_EQ(s.getNamePlateInfo()->getSyncRpm(), 3000);
    ASSERT_EQ(plate.count(), 1);
    EXPECT_EQ(plate.at(0).at(0).value<NxTools::NxLias::NxNamePlateInfo*>(), s.getNamePlateInfo());
}
