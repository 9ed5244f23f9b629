#include "tools/Lias/nxlias.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using NxTools::NxLias::NxAppLias;
using NxTools::NxLias::NxMotorTable;
using NxTools::NxLias::NxNamePlateInfo;

namespace {

NxNamePlateInfo complete(float voltage, float current, float power, float cosphi, uint16_t rpm,
                         NxMotorTable const* table = nullptr)
{
    NxNamePlateInfo info(table);
    info.newNominalVoltage(voltage);
    info.newNominalCurrent(current);
    info.newNominalPower(power);
    info.newNominalCosphi(cosphi);
    info.newNominalRpm(rpm);
    return info;
}

} // namespace

TEST(NxNamePlateInfo, NewNameplateIsEmptyAndIncomplete)
{
    NxNamePlateInfo info;
    EXPECT_EQ(info.getSyncRpm(), 500);
    EXPECT_EQ(info.getFrequency(), 50);
    EXPECT_FALSE(info.getVariator());
    EXPECT_FALSE(info.newNominalVoltage(400));
    EXPECT_FALSE(info.informationCompleted());
    EXPECT_EQ(info.getNominalEff(), 0.0f);
    EXPECT_EQ(info.getNominalTorque(), 0.0f);
}

TEST(NxNamePlateInfo, EfficiencyAndTorqueFromTheNameplate)
{
    NxNamePlateInfo info;
    info.newNominalVoltage(400);
    info.newNominalCurrent(10);
    info.newNominalPower(5.5f);
    EXPECT_EQ(info.getNominalEff(), 0.0f) << "cos phi not given yet";
    info.newNominalCosphi(0.85f);
    EXPECT_NEAR(info.getNominalEff(), 0.934, 0.0005);
    EXPECT_EQ(info.getNominalEff(), float(5500.0 / (400 * std::sqrt(3.0) * 10 * double(0.85f))));
    info.newNominalRpm(1450);
    EXPECT_NEAR(info.getNominalTorque(), 36.22, 0.005);
}

TEST(NxNamePlateInfo, EfficiencyLeftAsItWasWhenADivisorIsZero)
{
    NxNamePlateInfo info = complete(400, 10, 5.5f, 0.85f, 1450);
    const float before = info.getNominalEff();
    info.newNominalCurrent(0);
    EXPECT_EQ(info.getNominalEff(), before);
    EXPECT_EQ(info.calculateNominalEff(), 2);
}

TEST(NxNamePlateInfo, SynchronousSpeedTable)
{
    const struct {
        uint16_t speed;
        uint16_t sync;
    } cases[] = {{1450, 1500}, {2900, 3000}, {251, 500}, {250, 0}, {3001, 0}, {0, 0}, {500, 500}, {501, 600}};
    NxNamePlateInfo info;
    for (const auto& c : cases)
        EXPECT_EQ(info.searchSynchronismSpeed(c.speed), c.sync) << c.speed;
}

TEST(NxNamePlateInfo, FirstTableRowIsFound)
{
    NxNamePlateInfo info = complete(400, 1, 0.02f, 0.85f, 2900);
    EXPECT_TRUE(info.newNominalEff(0.907f));
    EXPECT_TRUE(info.coefFound());
    EXPECT_EQ(info.getSyncRpm(), 3000);
    EXPECT_EQ(info.getCoefA0(), 0.029228985f);
    EXPECT_EQ(info.getCoefA3(), 0.067727931f);
    EXPECT_EQ(info.getPole(), 1);
}

TEST(NxNamePlateInfo, MotorWithoutATableRowIsUnavailable)
{
    // 5.5 kW is not in the table: no coefficients are made up, the estimation refuses.
    NxNamePlateInfo info = complete(400, 10, 5.5f, 0.85f, 1450);
    EXPECT_FALSE(info.coefFound());
    EXPECT_EQ(info.getCoefA0(), 0.0f);
    EXPECT_EQ(info.getSyncRpm(), 500);
    NxAppLias lias;
    EXPECT_FALSE(lias.estimation(info, 4000));
    EXPECT_EQ(lias.getEstimedEta(), 0.0f);
    EXPECT_EQ(lias.getEstimedPm(), 0.0f);
    EXPECT_EQ(lias.getEstimedSpeed(), 0.0f);
    EXPECT_EQ(lias.getEstimedTorque(), 0.0f);
}

TEST(NxNamePlateInfo, SixtyHertzNameplateIsSearchedAtFiftyHertz)
{
    NxMotorTable table;
    ASSERT_TRUE(table.parse("30;;1500;0;91;0.03;0.01;0.08;-0.02\n"));
    NxNamePlateInfo info(&table);
    info.setNominalFrequency(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_60HZ));
    info.newNominalVoltage(400);
    info.newNominalCurrent(60);
    info.newNominalPower(36);
    info.newNominalCosphi(0.85f);
    EXPECT_EQ(info.convert50Hz(1750), 1750 * 0.8333333f);
    EXPECT_TRUE(info.newNominalRpm(1750));
    EXPECT_EQ(info.getSyncRpm(), 1800);
    EXPECT_EQ(info.getCoefA0(), 0.03f);
}

TEST(NxNamePlateInfo, UnchangedFrequencyStillSearchesAgain)
{
    NxMotorTable table;
    ASSERT_TRUE(table.parse("0.02;;3000;0;90.7;0.02;0.06;-0.07;0.06\n"));
    NxNamePlateInfo info = complete(400, 1, 0.02f, 0.85f, 2900, &table);
    ASSERT_TRUE(info.coefFound());
    info.setCoefA0(0);
    info.setNominalFrequency(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ));
    EXPECT_EQ(info.getCoefA0(), 0.02f);
}

TEST(NxMotorTable, BuiltInTableHoldsTheKnownRows)
{
    const NxMotorTable& table = NxMotorTable::builtIn();
    ASSERT_EQ(table.rows().size(), 3u);
    EXPECT_EQ(table.rows()[1].power, 30.0f);
    EXPECT_EQ(table.rows()[1].syncRpm, 1000.0f);
    EXPECT_EQ(table.rows()[1].variant, 1u);
    EXPECT_DOUBLE_EQ(table.rows()[2].a2, -0.304341882);
}

TEST(NxMotorTable, MalformedTablesAreRefusedWhole)
{
    const char* bad[] = {
        "1;;1500;0;90;0.1;0.1;0.1\n",              // 8 fields
        "1;;1500;0;90;0.1;x;0.1;0.1\n",            // not a number
        "1;;1450;0;90;0.1;0.1;0.1;0.1\n",          // not a synchronous speed
        "1;;1500;0;190;0.1;0.1;0.1;0.1\n",         // efficiency
        "2;;1500;0;90;0;0;0;0\n1;;1500;0;90;0;0;0;0\n", // unsorted
        "0;;1500;0;90;0;0;0;0\n",                  // power
    };
    for (const char* text : bad) {
        NxMotorTable table;
        QString error;
        EXPECT_FALSE(table.parse(text, &error)) << text;
        EXPECT_TRUE(table.isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
    NxMotorTable table;
    EXPECT_TRUE(table.parse("# comment\n\n1;0.75;1500;0;90;0;0;0;0\n1;;1500;1;91;0;0;0;0\n"));
    EXPECT_EQ(table.rows().size(), 2u);
}

TEST(NxMotorTable, LoadsFromAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("motors.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("5.5;;1500;0;88;0.05;0.02;0.03;0.01\n");
    f.close();
    NxMotorTable table;
    ASSERT_TRUE(table.load(path));
    NxNamePlateInfo info = complete(400, 10, 5.5f, 0.85f, 1450, &table);
    EXPECT_TRUE(info.coefFound());
    EXPECT_FALSE(NxMotorTable().load(dir.filePath("missing.csv")));
}

TEST(NxAppLias, EstimationOnTheFirstTableMotor)
{
    NxNamePlateInfo info = complete(400, 1, 0.02f, 0.85f, 2900);
    ASSERT_TRUE(info.coefFound());
    NxAppLias lias;
    ASSERT_TRUE(lias.estimation(info, -20));
    // Worked by hand from the fixed-point iteration (eta from 0.3, x = P eta / (Pn 1000),
    // eta' = x / (x + A0 + A1 x + A2 x^2 + A3 x^3)) with the row's float coefficients:
    // 20 W on the 0.02 kW motor converges in four rounds to 0.9247158, 10 W to 0.9026002.
    const float eta = 0.92471582f;
    EXPECT_FLOAT_EQ(NxAppLias::calculateEfficiency(info, 20), eta);
    EXPECT_FLOAT_EQ(NxAppLias::calculateEfficiency(info, 10), 0.90260017f);
    EXPECT_FLOAT_EQ(lias.getEstimedEta(), eta);
    EXPECT_FLOAT_EQ(lias.getEstimedPm(), eta * 20);
    EXPECT_GT(lias.getEstimedSpeed(), 2900);
    EXPECT_LT(lias.getEstimedSpeed(), 3000);
    // The operating point lies on the torque line and delivers the mechanical power.
    EXPECT_NEAR(lias.getEstimedTorque() * lias.getEstimedSpeed() * M_PI / 30, lias.getEstimedPm(), 1e-3);
    const double k = info.getNominalTorque() / ((2900 - 3000) / 60.0);
    EXPECT_NEAR(lias.getEstimedTorque(), k * (lias.getEstimedSpeed() - 3000) / 60.0, 1e-3);
}

TEST(NxAppLias, EstimationFailsWithoutAnOperatingPoint)
{
    NxNamePlateInfo info = complete(400, 1, 0.02f, 0.85f, 2900);
    NxAppLias lias;
    EXPECT_FALSE(lias.estimation(info, 0)) << "no power, no efficiency";
    // Far beyond what the torque line gives: negative discriminant, no NaN result.
    EXPECT_FALSE(lias.estimation(info, 1000));
    EXPECT_EQ(lias.getEstimedSpeed(), 0.0f);
    EXPECT_EQ(lias.getEstimedTorque(), 0.0f);
    EXPECT_EQ(lias.getEstimedEta(), 0.0f);
}

TEST(NxAppLias, VariatorScalesTheSpeeds)
{
    NxMotorTable table;
    ASSERT_TRUE(table.parse("5.5;;1500;0;88;0.05;0.02;0.03;0.01\n"));
    NxNamePlateInfo info = complete(400, 10, 5.5f, 0.85f, 1450, &table);
    info.setVariator(true);
    info.setVariatorFrequency(25);
    ASSERT_EQ(info.getPole(), 2);
    NxAppLias lias;
    ASSERT_TRUE(lias.estimation(info, 1000));
    // Between the slip speed and the synchronous speed at 25 Hz (725 and 750 rpm).
    EXPECT_GT(lias.getEstimedSpeed(), 725);
    EXPECT_LT(lias.getEstimedSpeed(), 750);
}
