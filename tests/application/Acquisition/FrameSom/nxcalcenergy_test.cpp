/*
 * Checks how NxCalcEnergy turns powers into energy, sums and prices it, and finds the tariff for a
 * time. calEnergy sorts by the sign of P into consumed and generated groups, and Q1 further into
 * inductive and capacitive. errorEnergy marks the sums that invalid powers would have fed,
 * cumulate and cumuleMoney add to running sums, and findTariff and findWindowsTime search the
 * billing windows. Each group holds a value and an error flag per channel, error[0] for L1,
 * error[1] for L2. The tests put their sums through reset before the first use.
 */
#include "Acquisition/FrameSom/nxcalcenergy.h"
#include "Configuration/Sections/nxconfenergy.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cstring>

namespace NxCalcEnergyTestCases {

using NxAcquisition::NxCalcEnergy;
using NxAcquisition::NxEnergySom;
using NxAcquisition::NxEnergyTotals;

// The invalid powers used here are NaN bit patterns, and a NaN is not equal even to itself, so
// they are compared as bits.
uint32_t bitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float fromBits(uint32_t bits)
{
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// All four channels of one power block.
void setAll(NxFrameRaw::NxFrameL123SValue<float>& block, float v)
{
    block.L1 = v;
    block.L2 = v;
    block.L3 = v;
    block.S = v;
}

NxFrameRaw::NxEnergy validPowers()
{
    NxFrameRaw::NxEnergy powers;
    setAll(powers.P, 0.0f);
    setAll(powers.Pdc, 0.0f);
    setAll(powers.Q1, 0.0f);
    setAll(powers.N, 0.0f);
    setAll(powers.D, 0.0f);
    setAll(powers.S, 0.0f);
    return powers;
}

NxEnergySom zeroed()
{
    NxEnergySom som;
    NxCalcEnergy::reset(som);
    return som;
}

TEST(NxCalcEnergyTest, ActivePowerSideAndReactiveQuadrant)
{
    NxFrameRaw::NxEnergy powers = validPowers();
    powers.P.L1 = 3600.0f;
    powers.P.L2 = -3600.0f;
    powers.P.L3 = 0.0f;
    powers.Q1.L3 = -100.0f;
    powers.Q1.L1 = 3600.0f;
    powers.N.L2 = 1800.0f;
    NxEnergySom e = zeroed();
    // Energy is power x 0.2 s / 3600, so 3600 W gives 0.2 Wh and 1800 gives 0.1.
    NxCalcEnergy::calEnergy(powers, e, 0.2f);

    EXPECT_FLOAT_EQ(e.group[NxEnergySom::PH_CONSUMED].value.L1, 0.2f);
    EXPECT_FLOAT_EQ(e.group[NxEnergySom::PH_GENERATED].value.L2, 0.2f);
    EXPECT_EQ(e.group[NxEnergySom::PH_CONSUMED].value.L2, 0.0f);
    EXPECT_FLOAT_EQ(e.group[NxEnergySom::Q1H_INDUCTIVE_CONSUMED].value.L1, 0.2f);
    // P = 0 counts as consumed: Q1 < 0 is capacitive consumed.
    EXPECT_FLOAT_EQ(e.group[NxEnergySom::Q1H_CAPACITIVE_CONSUMED].value.L3, 100.0f * 0.2f / 3600.0f);
    EXPECT_EQ(e.group[NxEnergySom::PH_CONSUMED].value.L3, 0.0f);
    EXPECT_EQ(e.group[NxEnergySom::Q1H_CAPACITIVE_GENERATED].value.L3, 0.0f);
    // The generated side stores N negated.
    EXPECT_FLOAT_EQ(e.group[NxEnergySom::NH_GENERATED].value.L2, -0.1f);
}

TEST(NxCalcEnergyTest, InvalidActivePowerFlagsItsChannelWhileDcStillCounts)
{
    NxFrameRaw::NxEnergy powers = validPowers();
    setAll(powers.P, 1000.0f);
    // An invalid P leaves the side of L2 unknown, so each group from PH_CONSUMED on is flagged for
    // that channel and its value stays 0. Pdc has a sign of its own, so its energy still counts.
    powers.P.L2 = fromBits(0xFFFFFFFFu);
    powers.Pdc.L2 = -3600.0f;
    // P.L1 is valid and positive, so the side is known; the sign of Q1 is not, and both consumed
    // groups are flagged.
    powers.Q1.L1 = fromBits(0xFFFFFFFEu);
    NxEnergySom e = zeroed();
    NxCalcEnergy::calEnergy(powers, e, 0.2f);
    for (unsigned g = NxEnergySom::PH_CONSUMED; g < NxEnergySom::GROUPS; ++g) {
        EXPECT_TRUE(e.group[g].error[1]) << g;
        EXPECT_FALSE(e.group[g].error[2]) << g;
        EXPECT_EQ(bitsOf(e.group[g].value.L2), 0u) << g;
    }
    EXPECT_FLOAT_EQ(e.group[NxEnergySom::PDCH_GENERATED].value.L2, 0.2f);
    EXPECT_FALSE(e.group[NxEnergySom::PDCH_GENERATED].error[1]);
    EXPECT_TRUE(e.group[NxEnergySom::Q1H_CAPACITIVE_CONSUMED].error[0]);
    EXPECT_TRUE(e.group[NxEnergySom::Q1H_INDUCTIVE_CONSUMED].error[0]);
    EXPECT_FALSE(e.group[NxEnergySom::Q1H_INDUCTIVE_GENERATED].error[0]);
}

TEST(NxCalcEnergyTest, ErrorEnergyMarksWhatInvalidPowersWouldFeed)
{
    NxFrameRaw::NxEnergy powers = validPowers();
    powers.Pdc.L1 = fromBits(0xFFFFFFFEu);
    powers.P.L2 = fromBits(0xFFFFFFFFu);
    powers.P.L3 = -5.0f;
    powers.S.L3 = fromBits(0xFFFFFFFFu);
    NxEnergySom sums = zeroed();
    NxCalcEnergy::errorEnergy(powers, sums);
    // errorEnergy puts the invalid pattern itself into the value, here on both sides because the
    // sign of Pdc is unknown.
    EXPECT_EQ(bitsOf(sums.group[NxEnergySom::PDCH_CONSUMED].value.L1), 0xFFFFFFFEu);
    EXPECT_EQ(bitsOf(sums.group[NxEnergySom::PDCH_GENERATED].value.L1), 0xFFFFFFFEu);
    EXPECT_TRUE(sums.group[NxEnergySom::SH_GENERATED].error[1]);
    // P.L3 = -5 settles the side, so the pattern of S.L3 goes to the generated group and the
    // consumed one stays 0.
    EXPECT_EQ(bitsOf(sums.group[NxEnergySom::SH_GENERATED].value.L3), 0xFFFFFFFFu);
    EXPECT_EQ(sums.group[NxEnergySom::SH_CONSUMED].value.L3, 0.0f);
    EXPECT_EQ(sums.group[NxEnergySom::PH_CONSUMED].value.S, 0.0f);
}

TEST(NxCalcEnergyTest, CumulateAddsAndMoneyPricesPerKilowattHour)
{
    NxEnergySom e = zeroed();
    e.group[NxEnergySom::PH_CONSUMED].value.L1 = 1000.0f;
    e.group[NxEnergySom::SH_GENERATED].error[3] = true;
    NxEnergySom sums = zeroed();
    NxEnergyTotals totals;
    NxCalcEnergy::cumulate(e, totals, sums);
    NxCalcEnergy::cumulate(e, totals, sums);
    EXPECT_EQ(sums.group[NxEnergySom::PH_CONSUMED].value.L1, 2000.0f);
    EXPECT_TRUE(sums.group[NxEnergySom::SH_GENERATED].error[3]);

    NxEnergySom money = zeroed();
    NxEnergyTotals moneyTotals;
    NxCalcEnergy::cumuleMoney(e, 0.25f, moneyTotals, money);
    // 1000 Wh is 1 kWh, which costs 0.25 at this price. The error flag set in e does not pass into
    // the money.
    EXPECT_FLOAT_EQ(money.group[NxEnergySom::PH_CONSUMED].value.L1, 0.25f);
    EXPECT_FALSE(money.group[NxEnergySom::SH_GENERATED].error[3]);

    sums.UtcFirst = Nx::NxTimeSpec(5, 6);
    NxCalcEnergy::reset(sums);
    EXPECT_EQ(sums.group[NxEnergySom::PH_CONSUMED].value.L1, 0.0f);
    EXPECT_FALSE(sums.group[NxEnergySom::SH_GENERATED].error[3]);
    EXPECT_EQ(sums.UtcFirst.seconds, 0u);
}

// Start and duration are in hours: 8 and 10 cover 08:00 to 18:00.
NxConf::NxBillingTimeWindow mondayWindow(uint8_t start, uint8_t duration, double tariff)
{
    NxConf::NxBillingTimeWindow w;
    w.enabled = true;
    w.startingHour = start;
    w.duration = duration;
    w.specificTariff = tariff;
    w.monday = true;
    return w;
}

Nx::NxTimeSpec utcAt(int year, int month, int day, int hour, int minute)
{
    const QDateTime t(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
    return Nx::NxTimeSpec(unsigned(t.toSecsSinceEpoch()), 0);
}

const QString tc_c_energyUtcLabel = QStringLiteral("(GMT) Coordinated Universal Time");

TEST(NxCalcEnergyTest, TariffOfTheFirstMatchingWindow)
{
    NxConf::NxBillingTimeWindow windows[8];
    windows[2] = mondayWindow(8, 10, 0.20);
    windows[5] = mondayWindow(12, 2, 0.30);
    windows[6] = mondayWindow(22, 2, 0.40);
    // This window and the next cover the whole day at the lowest indexes: if enabled or the
    // weekday were ignored, their 0.90 or 0.80 would win on Monday.
    NxConf::NxBillingTimeWindow disabled = mondayWindow(0, 24, 0.90);
    disabled.enabled = false;
    windows[0] = disabled;
    NxConf::NxBillingTimeWindow noDay = mondayWindow(0, 24, 0.80);
    noDay.monday = false;
    windows[1] = noDay;

    struct Case {
        const char* what;
        Nx::NxTimeSpec time;
        float tariff;
    } const cases[] = {
        {"both windows on: the first wins", utcAt(2026, 12, 14, 13, 0), 0.20f},
        {"inside the late window", utcAt(2026, 12, 14, 23, 59), 0.40f},
        {"before every window", utcAt(2026, 12, 14, 7, 59), 0.10f},
        {"another day", utcAt(2026, 12, 15, 13, 0), 0.10f},
        {"an invalid stamp is a Thursday at midnight", Nx::ERROR_TIME, 0.10f},
    };
    // 14 December 2026 is a Monday. At 13:00 windows 2 (08:00 to 18:00) and 5 (12:00 to 14:00)
    // both match and the lower index gives 0.20; 0.10 is the default when none matches.
    for (auto const& c : cases)
        EXPECT_FLOAT_EQ(NxCalcEnergy::findTariff(windows, 8, c.time, 0.10f, false, tc_c_energyUtcLabel), c.tariff)
            << c.what;

    const Nx::NxAdvancedTimeSpec at(utcAt(2026, 12, 14, 13, 30), 0);
    // The result carries the start of the window on that day, 08:00, not the 13:30 asked for;
    // weekDay 1 is Monday.
    const auto found = NxCalcEnergy::findWindowsTime(windows, 8, at, false, tc_c_energyUtcLabel);
    ASSERT_TRUE(found.found);
    EXPECT_EQ(found.weekDay, 1);
    EXPECT_EQ(found.windowStart.seconds, utcAt(2026, 12, 14, 8, 0).seconds);
}

// The day is the UTC date's, the hour the local one.
TEST(NxCalcEnergyTest, WindowDayFromUtcAndHourFromTheZone)
{
    QString eastLabel;
    int index = 0;
    // The label is searched for, not written down: the loop stops at the first zone whose local
    // time on 5 January 2026 is 7200 s ahead of UTC.
    for (; index < NxTools::NxDateTimeZone::ZONE_COUNT; ++index) {
        NxTools::NxDateTimeZone::indexToDisplayedTimezone(index, eastLabel);
        NxTools::NxDateTimeZone zone(eastLabel, false);
        const QDateTime probe(QDate(2026, 1, 5), QTime(0, 0), Qt::UTC);
        if (zone.utcToLocal(probe).toSecsSinceEpoch() - probe.toSecsSinceEpoch() == 7200)
            break;
    }
    ASSERT_LT(index, NxTools::NxDateTimeZone::ZONE_COUNT) << "no zone two hours east of UTC";
    NxConf::NxBillingTimeWindow windows[1];
    windows[0] = mondayWindow(1, 1, 0.50);
    windows[0].monday = false;
    windows[0].sunday = true;
    // Monday 01:00 local is Sunday 23:00 UTC (January: no daylight saving in the east).
    EXPECT_FLOAT_EQ(NxCalcEnergy::findTariff(windows, 1, utcAt(2026, 1, 4, 23, 0), 0.10f, false, eastLabel), 0.50f);
    // In UTC the same moment has hour 23, outside the window from 01:00 to 02:00, so the default
    // applies.
    EXPECT_FLOAT_EQ(NxCalcEnergy::findTariff(windows, 1, utcAt(2026, 1, 4, 23, 0), 0.10f, false, tc_c_energyUtcLabel),
                    0.10f);
}

} // namespace NxCalcEnergyTestCases
