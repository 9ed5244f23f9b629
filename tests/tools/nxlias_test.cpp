/*
 * Checks the estimation of a motor's efficiency, mechanical power, speed and torque from its
 * nameplate and a measured active power. Nameplate values are entered one by one; once they are
 * complete, a matching row of a motor table supplies four loss coefficients A0 to A3. The
 * estimation needs those coefficients: it solves for the efficiency by iteration, then finds the
 * operating point on a straight torque line. The table is either the built-in one or one parsed
 * from text, and its contents are checked here as well.
 */
#include "tools/Lias/nxlias.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using NxTools::NxLias::NxAppLias;
using NxTools::NxLias::NxMotorTable;
using NxTools::NxLias::NxNamePlateInfo;

namespace {

NxNamePlateInfo complete(float voltage, float current, float power, float cosphi, uint16_t rpm,
                         NxMotorTable const* table = nullptr)
{
    // Without a table the built-in one is searched. A table passed in has to outlive the nameplate
    // object as the tests arrange it, since later setters search again.
    NxNamePlateInfo info(table);
    info.newNominalVoltage(voltage);
    info.newNominalCurrent(current);
    info.newNominalPower(power);
    info.newNominalCosphi(cosphi);
    // The speed comes last and completes the set, so this call finds the table row.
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
    // The setter's result tells whether a row was found, not whether the value was accepted; one
    // value alone gives false.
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
    // Exact equality works because the expression repeats the calculation in double and narrows
    // once at the end: 5500 / (400 * 1.732 * 10 * 0.85) = 0.934. The 0.85f is widened from float,
    // as the stored value is.
    EXPECT_EQ(info.getNominalEff(), float(5500.0 / (400 * std::sqrt(3.0) * 10 * double(0.85f))));
    info.newNominalRpm(1450);
    // Torque is power over angular speed: 5500 W / (1450 * 2 pi / 60) = 36.22 Nm.
    EXPECT_NEAR(info.getNominalTorque(), 36.22, 0.005);
}

TEST(NxNamePlateInfo, EfficiencyLeftAsItWasWhenADivisorIsZero)
{
    NxNamePlateInfo info = complete(400, 10, 5.5f, 0.85f, 1450);
    const float before = info.getNominalEff();
    // A zero current would make the divisor zero. The last good efficiency is kept, and
    // calculateNominalEff signals the case with 2.
    info.newNominalCurrent(0);
    EXPECT_EQ(info.getNominalEff(), before);
    EXPECT_EQ(info.calculateNominalEff(), 2);
}

TEST(NxNamePlateInfo, SynchronousSpeedTable)
{
    // The result is the nearest synchronous speed at or above the given one, so 500 stays 500
    // while 501 moves up to 600. Speeds up to 250 and above 3000 have no match and give 0.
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
    // Volts, amperes and cos phi alone would give 20 / 589, about 0.034. Entering the efficiency
    // directly, as a fraction, replaces that figure; the row holds 90.7 percent.
    EXPECT_TRUE(info.newNominalEff(0.907f));
    EXPECT_TRUE(info.coefFound());
    EXPECT_EQ(info.getSyncRpm(), 3000);
    EXPECT_EQ(info.getCoefA0(), 0.029228985f);
    EXPECT_EQ(info.getCoefA3(), 0.067727931f);
    // One is 60 * 50 Hz / 3000 rpm, so this counts pole pairs.
    EXPECT_EQ(info.getPole(), 1);
}

TEST(NxNamePlateInfo, MotorWithoutATableRowIsUnavailable)
{
    // 5 MW is beyond the table: no coefficients are made up, the estimation refuses.
    NxNamePlateInfo info = complete(6000, 560, 5000, 0.86f, 1490);
    EXPECT_FALSE(info.coefFound());
    EXPECT_EQ(info.getCoefA0(), 0.0f);
    // A failed search leaves the synchronous speed at its initial 500; it says nothing about this
    // motor.
    EXPECT_EQ(info.getSyncRpm(), 500);
    NxAppLias lias;
    EXPECT_FALSE(lias.estimation(info, 4000000));
    EXPECT_EQ(lias.getEstimedEta(), 0.0f);
    EXPECT_EQ(lias.getEstimedPm(), 0.0f);
    EXPECT_EQ(lias.getEstimedSpeed(), 0.0f);
    EXPECT_EQ(lias.getEstimedTorque(), 0.0f);
}

TEST(NxNamePlateInfo, SixtyHertzNameplateIsSearchedAtFiftyHertz)
{
    NxMotorTable table;
    // A row has nine fields separated by semicolons: power, a field that may be empty, synchronous
    // speed, variant, efficiency in percent, then A0 to A3.
    ASSERT_TRUE(table.parse("30;;1500;0;91;0.03;0.01;0.08;-0.02\n"));
    NxNamePlateInfo info(&table);
    info.setNominalFrequency(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_60HZ));
    info.newNominalVoltage(400);
    info.newNominalCurrent(60);
    info.newNominalPower(36);
    info.newNominalCosphi(0.85f);
    EXPECT_EQ(info.convert50Hz(1750), 1750 * 0.8333333f);
    // 1750 rpm becomes 1458 rpm at 50 Hz, which belongs to the 1500 rpm row, and 36 kW times the
    // same factor is the row's 30 kW. The reported speed is scaled back up: 1500 * 1.2 = 1800.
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
    // Spoiling a coefficient makes a repeated search visible, since nothing else would restore it.
    info.setCoefA0(0);
    info.setNominalFrequency(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ));
    EXPECT_EQ(info.getCoefA0(), 0.02f);
}

TEST(NxMotorTable, BuiltInTableHoldsTheWholeTable)
{
    const NxMotorTable& table = NxMotorTable::builtIn();
    const std::vector<NxTools::NxLias::NxMotorRow>& rows = table.rows();
    ASSERT_EQ(rows.size(), 1075u);
    std::map<float, int> perSpeed;
    std::set<float> powers;
    double lowest = 100;
    double highest = 0;
    for (auto const& r : rows) {
        // The counts per speed add up to the 1075 rows, so a row that moves to another speed is
        // noticed as well.
        ++perSpeed[r.syncRpm];
        powers.insert(r.power);
        lowest = std::min(lowest, r.efficiency);
        highest = std::max(highest, r.efficiency);
        EXPECT_LE(r.variant, 4u);
    }
    EXPECT_EQ(perSpeed, (std::map<float, int>{{500, 20}, {600, 22}, {750, 207}, {1000, 265}, {1500, 294}, {3000, 267}}));
    EXPECT_EQ(powers.size(), 178u);
    EXPECT_EQ(*powers.begin(), 0.02f);
    EXPECT_EQ(*powers.rbegin(), 1400.0f);
    EXPECT_DOUBLE_EQ(lowest, 31.0);
    EXPECT_DOUBLE_EQ(highest, 96.7);

    // The first, 501st and last rows as the instrument has always had them.
    struct Kept {
        size_t index;
        float power, speed;
        uint32_t variant;
        double efficiency, a0, a1, a2, a3;
    };
    const Kept kept[] = {
        {0, 0.02f, 3000, 0, 90.69999695, 0.029228985, 0.065054215, -0.079120092, 0.067727931},
        {500, 30, 1000, 1, 90.19999695, 0.036011554, 0.013049613, 0.082996674, -0.028378433},
        {1074, 1400, 1500, 0, 94, 0.012381351, 0.119750127, -0.304341882, 0.203363627},
    };
    for (Kept const& k : kept) {
        auto const& r = rows[k.index];
        EXPECT_EQ(r.power, k.power) << k.index;
        EXPECT_EQ(r.syncRpm, k.speed) << k.index;
        EXPECT_EQ(r.variant, k.variant) << k.index;
        EXPECT_DOUBLE_EQ(r.efficiency, k.efficiency) << k.index;
        EXPECT_DOUBLE_EQ(r.a0, k.a0) << k.index;
        EXPECT_DOUBLE_EQ(r.a1, k.a1) << k.index;
        EXPECT_DOUBLE_EQ(r.a2, k.a2) << k.index;
        EXPECT_DOUBLE_EQ(r.a3, k.a3) << k.index;
    }
    // Every other row's coefficients give its own efficiency at rated load.
    for (size_t i = 1; i + 1 < rows.size(); ++i) {
        if (i == 500)
            continue;
        auto const& r = rows[i];
        // At rated load x is 1, so the cubic reduces to the sum of its coefficients, the losses as
        // a fraction of rated power.
        const double losses = r.a0 + r.a1 + r.a2 + r.a3;
        EXPECT_NEAR(100.0 / (1.0 + losses), r.efficiency, 1e-5) << i;
    }
}

// Between the powers the efficiency standard lists, IE2 and IE3 rows carry the standard's own
// interpolation: A x^3 + B x^2 + C x + D with x = log10(P / 1 kW), the 50 Hz coefficients of
// the ecodesign regulation (one set below 0.75 kW, one from 0.75 kW to 200 kW), to 0.1 %.
TEST(NxMotorTable, RowsBetweenTheStandardsPowersFollowItsInterpolation)
{
    struct Case {
        float power;
        float syncRpm;
        uint32_t ieClass;
        double a, b, c, d; // published coefficients of that class, pole count and range
    };
    const Case cases[] = {
        {0.125f, 3000, 2, 22.4864, 27.7603, 37.8091, 82.458},
        {0.63f, 1500, 2, 17.2751, 23.978, 35.5822, 84.9935},
        {0.71f, 1000, 2, -15.9218, -30.258, 16.6861, 79.1838},
        {0.71f, 750, 2, 6.4855, 9.4748, 36.852, 70.762},
        {1.25f, 3000, 3, 0.3569, -3.3076, 11.6108, 82.2503},
        {17, 1500, 3, 0.0773, -1.8951, 9.2984, 83.7025},
        {63, 750, 3, 0.7189, -5.1678, 15.705, 77.074},
        {150, 1000, 3, 0.1252, -2.613, 11.9963, 80.4769},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(testing::Message() << k.power << " kW, " << k.syncRpm << " rpm, IE" << k.ieClass);
        const double x = std::log10(double(k.power));
        // Worked for 1.25 kW: x = 0.0969, the polynomial gives 83.345, and rounding to one decimal
        // leaves 83.3. Below 1 kW x is negative.
        const double expected = std::round(10 * (((k.a * x + k.b) * x + k.c) * x + k.d)) / 10;
        int found = 0;
        for (auto const& r : NxMotorTable::builtIn().rows())
            if (r.power == k.power && r.syncRpm == k.syncRpm && r.variant == k.ieClass) {
                ++found;
                EXPECT_NEAR(r.efficiency, expected, 1e-9);
                EXPECT_NEAR(100.0 / (1.0 + r.a0 + r.a1 + r.a2 + r.a3), r.efficiency, 1e-5);
            }
        // Counting catches a missing row, which the loop alone would pass over, and a duplicate.
        EXPECT_EQ(found, 1);
    }
}

// Nameplates as a user enters them, and the estimation at a measured active power against
// figures worked out of the chosen table row: efficiency, mechanical power, speed, torque.
TEST(NxAppLias, TableOfMotorsAgainstWorkedFigures)
{
    struct Motor {
        const char* name;
        float voltage, current, power, cosphi;
        uint16_t rpm;
        float measured; // W
        float rowPower;
        uint16_t syncRpm;
        double rowEfficiency; // percent: the row whose efficiency is nearest the nameplate's
        double eta, speed, torque;
    };
    // First line worked through: 0.892904 * 3000 W = 2678.7 W of mechanical power; at 1476.08 rpm,
    // or 154.57 rad/s, that makes 17.33 Nm. The first two lines are the same motor at different
    // loads, so they must select the same row.
    const Motor motors[] = {
        {"5.5 kW 4-pole, half load", 400, 10, 5.5f, 0.85f, 1450, 3000, 5.5f, 1500, 89.6, 0.892904, 1476.08, 17.3296},
        {"5.5 kW 4-pole, near rated", 400, 10, 5.5f, 0.85f, 1450, 6000, 5.5f, 1500, 89.6, 0.896608, 1451.13, 35.4012},
        {"30 kW 6-pole", 400, 56, 30, 0.86f, 980, 20000, 30, 1000, 90.19999695, 0.898718, 988.116, 173.707},
        {"0.75 kW 2-pole", 400, 1.8f, 0.75f, 0.8f, 2850, 500, 0.75f, 3000, 72.1, 0.676822, 2934.26, 1.10133},
        {"110 kW 4-pole", 400, 190, 110, 0.88f, 1485, 90000, 110, 1500, 95.4, 0.957076, 1488.28, 552.683},
        {"110 kW 8-pole", 690, 120, 110, 0.85f, 740, 100000, 110, 750, 92.3, 0.925735, 741.602, 1192.03},
        {"0.09 kW 4-pole small motor", 400, 0.5f, 0.09f, 0.7f, 1350, 60, 0.09f, 1500, 48.3, 0.295131, 1472.95, 0.114802},
        {"1400 kW 4-pole", 6000, 160, 1400, 0.87f, 1490, 1000000, 1400, 1500, 94, 0.976407, 1493.04, 6244.97},
    };
    for (Motor const& m : motors) {
        SCOPED_TRACE(m.name);
        NxNamePlateInfo info = complete(m.voltage, m.current, m.power, m.cosphi, m.rpm);
        ASSERT_TRUE(info.coefFound());
        EXPECT_EQ(info.getSyncRpm(), m.syncRpm);
        // The row is recognised by its coefficients, narrowed to float as the nameplate object
        // returns them. Should several rows match, the last one decides.
        bool chosen = false;
        for (auto const& r : NxMotorTable::builtIn().rows())
            if (float(r.a0) == info.getCoefA0() && float(r.a2) == info.getCoefA2() && r.syncRpm == m.syncRpm)
                chosen = r.power == m.rowPower && r.efficiency == m.rowEfficiency;
        EXPECT_TRUE(chosen);
        NxAppLias lias;
        ASSERT_TRUE(lias.estimation(info, m.measured));
        EXPECT_NEAR(lias.getEstimedEta(), m.eta, 2e-5);
        // Mechanical power is efficiency times measured power, so the tolerance on the efficiency
        // is scaled by the same factor.
        EXPECT_NEAR(lias.getEstimedPm(), m.eta * m.measured, m.measured * 2e-5);
        EXPECT_NEAR(lias.getEstimedSpeed(), m.speed, 0.02);
        EXPECT_NEAR(lias.getEstimedTorque(), m.torque, m.torque * 1e-4);
        // Plausible: below synchronism, with an efficiency a motor can have.
        EXPECT_LT(lias.getEstimedSpeed(), m.syncRpm);
        EXPECT_GT(lias.getEstimedEta(), 0.25);
        EXPECT_LT(lias.getEstimedEta(), 1.0);
    }
}

TEST(NxMotorTable, MalformedTablesAreRefusedWhole)
{
    // In the unsorted case the first line is valid by itself, yet the table must end up empty: a
    // bad line rejects the lines before it too.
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
    // Comment lines and blank lines are skipped, the second field may be filled or empty, and
    // equal powers are in order when the variant differs.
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
    // Closing flushes the buffered text to disk; load opens the file by its path and could
    // otherwise find it empty.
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
    // The sign of the measured power is ignored: -20 must give the figures of 20 W checked below.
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
    // The torque line is zero at 3000 rpm and reaches the nominal torque at 2900. Its slope is
    // therefore negative, and speeds below synchronism give positive torque.
    const double k = info.getNominalTorque() / ((2900 - 3000) / 60.0);
    EXPECT_NEAR(lias.getEstimedTorque(), k * (lias.getEstimedSpeed() - 3000) / 60.0, 1e-3);
}

TEST(NxAppLias, EstimationFailsWithoutAnOperatingPoint)
{
    NxNamePlateInfo info = complete(400, 1, 0.02f, 0.85f, 2900);
    // One object serves both failing calls, and its results must read 0 afterwards. For scale,
    // this motor's torque line peaks at about 155 W, at half the synchronous speed.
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
    // Half the nominal frequency halves both ends of the torque line: 60 * 25 / 2 pole pairs = 750
    // rpm, and 1450 / 2 = 725 rpm.
    info.setVariatorFrequency(25);
    ASSERT_EQ(info.getPole(), 2);
    NxAppLias lias;
    ASSERT_TRUE(lias.estimation(info, 1000));
    // Between the slip speed and the synchronous speed at 25 Hz (725 and 750 rpm).
    EXPECT_GT(lias.getEstimedSpeed(), 725);
    EXPECT_LT(lias.getEstimedSpeed(), 750);
}
