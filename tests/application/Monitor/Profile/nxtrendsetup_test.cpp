/*
 * Checks how the trend set-ups decide which quantities to record, and how the schedules and the
 * quick start pick a set-up. A selection is stored as register texts whose bits stand for
 * measures; a table maps bits to measures, and reading a register can also switch on the
 * components of an unbalance. The tests compare that table with the settings bit by bit, then
 * write and read back each quantity alone. Harmonic series, derived quantities and set-up numbers
 * follow, with the limits applied to them.
 */
#include "Configuration/Sections/nxconftrend.h"
#include "Monitor/Profile/nxtrendquickstart.h"
#include "Monitor/Profile/nxtrendscheduletype.h"
#include "Monitor/Profile/nxtrendsetup.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <set>

using namespace NxMonit;

namespace NxTrendsetupTestCases {

QJsonObject node(QJsonValue const& value)
{
    return QJsonObject{{"Value", value}};
}

QJsonObject measures(int reg, QString const& text)
{
    return QJsonObject{{"Measures", QJsonObject{{QStringLiteral("MeasuresRegister%1").arg(reg), node(text)}}}};
}

// Turns the flags into a set of indices, so one comparison covers both what must be included and
// what must not.
std::set<int> included(NxTrendSetupConfigurationElement const& c)
{
    std::set<int> out;
    for (int m = 0; m < NxTrendSetupConfigurationElement::NUM_MEAS; ++m)
        if (c.m_measIncluded[m])
            out.insert(m);
    return out;
}

// Lets the loops below run over the settings' quantities as plain ints.
NxConf::NxGlobalType gt(int v)
{
    return NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(v));
}

TEST(NxTrendSetupTest, RegisterOneBits)
{
    NxTest::LogLines log("NxTrendSetupConfigurationElement");
    // Low bits map to the next number: bits 0 and 1 are measures 1 and 2, and bit 19 is measure
    // 20. Bit 21 is unused, so from there on bit and measure agree, as with bit 22 and bit 29.
    // Measures 20 and 22 bring in components: 51 for both, with 53 for the first and 55 for the
    // second.
    struct Case {
        const char* text;
        std::set<int> measures;
    } cases[] = {
        {"0x00000003", {1, 2}},
        {"0x00000000", {1}}, // Hz whatever its bit
        {"0x00080000", {1, 20, 51, 53}},
        {"0x00400000", {1, 22, 51, 55}},
        {"0x20000000", {1, 29}},
        {"0xC0200000", {1}}, // bit 21 and the index bits carry nothing
        {"003", {1, 2}},     // decimal
        {"3", {1}},          // too short to read
    };
    for (Case const& c : cases) {
        NxTrendSetupConfigurationElement e;
        e.LoadFromJSON(measures(1, c.text));
        EXPECT_EQ(included(e), c.measures) << c.text;
    }
    // Just the text that is too short is logged; the decimal one and the one with unused bits pass
    // silently.
    EXPECT_EQ(log.all(), std::vector<std::string>{"invalid hex string 3 to be converted to int"});
}

TEST(NxTrendSetupTest, OtherRegistersAndUnreadableTexts)
{
    NxTest::LogLines log("NxTrendSetupConfigurationElement");
    NxTrendSetupConfigurationElement e;
    // Register 2 starts at measure 30, so its 16 lowest bits are measures 30 to 45. Together with
    // measure 1 that makes the 17 counted below.
    e.SetMeasures("0x0000ffff", 2);
    EXPECT_TRUE(e.m_measIncluded[30]);
    EXPECT_TRUE(e.m_measIncluded[45]);
    e.SetMeasures("0xffffffff", 4);
    EXPECT_EQ(included(e).size(), 17u) << "register 4 changes nothing";
    e.SetMeasures("0xZZ", 2);
    EXPECT_EQ(included(e), std::set<int>{1}) << "no hexadecimal digit reads as 0";
    e.SetMeasures("0x00000001", 3);
    // Without the 0x prefix the text is taken as decimal, and the letter makes it unreadable.
    // Measure 57, set by bit 0 of register 3 just before, has to survive.
    e.SetMeasures("12a", 3);
    EXPECT_TRUE(e.m_measIncluded[57]) << "an unreadable text changes nothing";
    e.SetMeasures("0x1", 5);
    // The components of an unbalance read first stay when their own register follows.
    e.SetMeasures("0x00080000", 1);
    e.SetMeasures("0x00000000", 2);
    EXPECT_TRUE(e.m_measIncluded[51]);
    EXPECT_TRUE(e.m_measIncluded[53]);
    EXPECT_FALSE(e.m_measIncluded[52]);
    // Clearing register 1 first takes the unbalance away, so nothing holds its components any more
    // and the empty register 2 can switch them off.
    e.SetMeasures("0x00000000", 1);
    e.SetMeasures("0x00000000", 2);
    EXPECT_FALSE(e.m_measIncluded[53]) << "without the unbalance its own bit counts";
    EXPECT_EQ(log.count("invalid hex string 12a to be converted to int"), 1);
    EXPECT_EQ(log.count("invalid group num 5"), 1);
    EXPECT_EQ(e.GetMeasures(4), "0x3fffffff");
    // The two highest bits carry the register's number less one: 2 for register 3 gives
    // 0x80000000, and measure 57 adds bit 0. Register 2 holds nothing here, so its index alone
    // remains, 0x40000000.
    EXPECT_EQ(e.GetMeasures(3), "0x80000001");
    EXPECT_EQ(e.GetMeasures(2), "0x40000000");
    EXPECT_TRUE(e.GetMeasures(0).isEmpty());
}

TEST(NxTrendSetupTest, GroupsMatchTheSettingsBitForBit)
{
    // Every quantity of the settings alone in a fresh selection: its word and bit carry it.
    std::set<std::pair<int, int>> used;
    for (int v = NxConf::GT_Arms; v <= NxConf::GT_UBINX; ++v) {
        NxConf::NxConfTrendMeasSelected selected;
        // Hz has to be switched off first; with it left on, a second bit would be found beside the
        // quantity under test.
        ASSERT_EQ(selected.setSelectedMeas(gt(NxConf::GT_Hz), false), 0);
        ASSERT_EQ(selected.setSelectedMeas(gt(v), true), 0);
        // The mask drops the two highest bits, which hold the register's index and no quantity.
        const quint32 words[3] = {selected.getTrendMeasSelected1() & 0x3fffffffu,
                                  selected.getTrendMeasSelected2() & 0x3fffffffu,
                                  selected.getTrendMeasSelected3() & 0x3fffffffu};
        int found = 0;
        for (int w = 0; w < 3; ++w)
            for (int b = 0; b < 32; ++b)
                if (words[w] & (1u << b)) {
                    // The settings number their quantities one higher than the measures, hence v -
                    // 1.
                    EXPECT_EQ(TREND_MEAS_GROUPS[w][b], MeasurementType(v - 1)) << v;
                    used.insert({w, b});
                    ++found;
                }
        EXPECT_EQ(found, 1) << v;
        EXPECT_EQ(selected.getTrendMeasSelected4() & 0x3fffffffu, 0u);
    }
    // The loop starts after Hz, so its bit is marked by hand. The slots still unmarked, the two
    // index bits among them, must then be empty in the table.
    used.insert({0, 0}); // Hz
    for (int w = 0; w < 3; ++w)
        for (int b = 0; b < 32; ++b)
            if (!used.count({w, b})) {
                EXPECT_EQ(TREND_MEAS_GROUPS[w][b], MeasNone) << w << " " << b;
            }
}

TEST(NxTrendSetupTest, EachQuantityWrittenAloneReadsBack)
{
    for (int v = NxConf::GT_Hz; v <= NxConf::GT_UBINX; ++v) {
        NxConf::NxConfTrend trend;
        // The selection is emptied first, so what is read back stems from the one quantity
        // switched on after it.
        for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
            trend.setSelectedMeas(gt(g), false);
        ASSERT_EQ(trend.setSelectedMeas(gt(v), true), 0);
        QJsonObject written;
        trend.write(written);
        NxTrendSetupConfigurationElement e;
        e.LoadFromJSON(written);
        const int m = v - 1;
        // Measure 1 is expected whatever was written. Measures 20 to 23 add two components each:
        // 20 and 22 share 51, while 21 and 23 share 52.
        std::set<int> expected{1, m};
        if (m == 20)
            expected.insert({51, 53});
        if (m == 21)
            expected.insert({52, 54});
        if (m == 22)
            expected.insert({51, 55});
        if (m == 23)
            expected.insert({52, 56});
        EXPECT_EQ(included(e), expected) << m;
        // The set-up's text reads back the same.
        NxTrendSetupConfigurationElement again;
        // The registers are fed in rising order, as the components set by register 1 must be in
        // place when register 2 arrives. Register 4 is left out because it changes nothing.
        for (unsigned reg = 1; reg <= 3; ++reg)
            again.SetMeasures(e.GetMeasures(reg), reg);
        EXPECT_EQ(included(again), expected) << m;
    }
}

TEST(NxTrendSetupTest, HarmonicSeries)
{
    NxTrendSetupConfigurationElement e;
    // The first harmonic is cut from 200 to 127 and the last stays 25; the two are not put in
    // order. The flag given as the text "true" counts as true, and -1 for the last interharmonic
    // ends at 126.
    e.LoadFromJSON(QJsonObject{
        {"Harmonic", QJsonObject{{"Values", QJsonObject{{"V-h", QJsonObject{{"FirstHarmonic", 200},
                                                                            {"LastHarmonic", 25},
                                                                            {"HarmonicOddOnly", true},
                                                                            {"HarmonicSelected", "true"}}}}}}},
        {"InterHarmonic", QJsonObject{{"Values", QJsonObject{{"A-ih", QJsonObject{{"LastInterHarmonic", -1}}}}}}}});
    NxTrendSetupHarmonicConfigurationElement const* v = e.GetHarmonicConfig(MeasurementType(47));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_thtType, ThtVh);
    EXPECT_EQ(v->m_firstHarmonic, 127u);
    EXPECT_EQ(v->m_lastHarmonic, 25u);
    EXPECT_TRUE(v->m_oddOnly);
    EXPECT_TRUE(v->m_selected);
    EXPECT_EQ(e.GetHarmonicConfig(MeasurementType(48))->m_lastHarmonic, 126u);
    // Measure 113 is served by the very element of measure 47, so a change to the series reaches
    // both.
    EXPECT_EQ(e.GetHarmonicConfig(MeasurementType(113)), v);
    NxTest::LogLines log("NxTrendSetupConfigurationElement");
    EXPECT_EQ(e.GetHarmonicConfig(MeasVrms), nullptr);
    EXPECT_EQ(log.all(), std::vector<std::string>{"invalid meas 4"});

    NxTrendSetupHarmonicConfigurationElement a;
    a.Init(ThtAh);
    a.m_firstHarmonic = 2;
    a.m_lastHarmonic = 25;
    a.m_oddOnly = true;
    NxTrendSetupHarmonicConfigurationElement b;
    b.Init(ThtAh);
    b.m_lastHarmonic = 50;
    // Merging widens the range to cover both: 2 to 25 with 0 to 50 gives 0 to 50. Odd only is lost
    // because the other series also wants the even ones.
    a.AddToQuantities(b);
    EXPECT_EQ(a.m_firstHarmonic, 0u);
    EXPECT_EQ(a.m_lastHarmonic, 50u);
    EXPECT_FALSE(a.m_oddOnly);

    NxTest::LogLines harmonicLog("NxTrendSetupHarmonicConfigurationElement");
    NxTrendSetupHarmonicConfigurationElement u;
    u.Init(ThtUh);
    // A full copy is kept, so that the comparison after the refused merge covers the whole element
    // and not just the last harmonic.
    const NxTrendSetupHarmonicConfigurationElement before = u;
    NxTrendSetupHarmonicConfigurationElement vh;
    vh.Init(ThtVh);
    vh.m_lastHarmonic = 3;
    u.AddToQuantities(vh);
    EXPECT_EQ(u, before);
    EXPECT_EQ(harmonicLog.all(), std::vector<std::string>{"invalid provided trend configuration element 1"});
    EXPECT_EQ(u.GetJSONWithinValuesName(), "U-h");
    EXPECT_EQ(u.GetJSONGroupName(), "Harmonic");
    // The text is compared character by character, so the uneven spacing before the colons is part
    // of what must be kept.
    EXPECT_EQ(u.GetJSONValuesField(), "    \"FirstHarmonic\": 0,\n    \"HarmonicOddOnly\" : false,\n"
                                      "    \"HarmonicSelected\" : false,\n    \"LastHarmonic\" : 127");
}

TEST(NxTrendSetupTest, DerivedQuantitiesFollowTheirSources)
{
    NxTrendSetupConfigurationElement e;
    // Measure 113 needs two sources, 47 and 4. Setting them one after the other shows that the
    // first alone is not enough.
    e.m_measIncluded[47] = true;
    EXPECT_FALSE(e.GetIsMeasIncluded(MeasurementType(113), false)) << "V-h without Vrms";
    e.m_measIncluded[4] = true;
    EXPECT_TRUE(e.GetIsMeasIncluded(MeasurementType(113), false));
    EXPECT_TRUE(e.GetIsMeasIncluded(MeasurementType(1), false));
    EXPECT_FALSE(e.GetIsMeasIncluded(MeasNone, true));
}

TEST(NxTrendSetupTest, SetUpNumbers)
{
    NxTest::LogLines log("NxTrendSetup");
    NxTrendSetup setup;
    // Set-ups count from 1 to 4. A number outside gives a null pointer and a log line, so callers
    // have to test the result.
    EXPECT_EQ(setup.GetConfigurationFrom1(0), nullptr);
    EXPECT_EQ(setup.GetConfigurationFrom1(5), nullptr);
    EXPECT_EQ(log.count("invalid nSetupNumFrom1"), 2);
    // Loading handles a bad number differently from the getter: 9 goes to the last set-up, 4, and
    // not to none. The text has bit 1 set, which is measure 2.
    setup.LoadFromJSON(measures(1, "0x00000002"), 9);
    EXPECT_TRUE(setup.GetConfigurationFrom1(4)->m_measIncluded[2]);
    EXPECT_FALSE(setup.GetConfigurationFrom1(1)->m_measIncluded[2]);
    setup.SetConfigurationFrom1(1, setup.GetConfigurationFrom1(4));
    EXPECT_TRUE(setup.GetConfigurationFrom1(1)->m_measIncluded[2]);
    // A null source is refused with a log line instead of being read.
    setup.SetConfigurationFrom1(2, nullptr);
    EXPECT_EQ(log.count("invalid trend setup configuration element"), 1);
}

TEST(NxTrendScheduleTypeTest, PeriodAndSetUpNumber)
{
    NxTest::LogLines log("NxTrendScheduleType");
    // The period is the number before the s. 7200 is too long and becomes 1 with a log line,
    // whereas "abc" gives 0 silently. The set-up number needs the exact prefix and a valid set-up:
    // "trend2" in lower case and Trend7 both give 0.
    struct Case {
        const char* period;
        int seconds;
        const char* number;
        int setup;
    } cases[] = {{"600s", 600, "Trend3", 3},
                 {"0s", 0, "Trend7", 0},
                 {"abc", 0, "Trend1", 1},
                 {"7200s", 1, "trend2", 0},
                 {"1s", 1, "Trend4", 4}};
    for (Case const& c : cases) {
        NxTrendScheduleType s;
        s.LoadFromJSON(QJsonObject{{"IntegrationPeriod", node(c.period)},
                                   {"NumberTrend", node(c.number)},
                                   {"Name", node("TREND01")}},
                       0);
        EXPECT_EQ(s.GetIntegrationPeriod_0For200ms(), c.seconds) << c.period;
        EXPECT_EQ(s.GetRecordingProfileNumFrom1(), c.setup) << c.number;
        EXPECT_EQ(s.GetName(), "TREND01");
    }
    EXPECT_EQ(log.all(), std::vector<std::string>{"invalid seconds 7200"});
}

TEST(NxTrendQuickStartTest, SetUpAtMostFour)
{
    NxTrendQuickStart q;
    // The name sits under a Name inside Name, not under a Value like the set-up number.
    q.LoadFromJSON(QJsonObject{{"Setup", node(9)}, {"Name", QJsonObject{{"Name", "QS"}}}});
    EXPECT_EQ(q.GetRecordingProfileNumFrom1(), 4);
    EXPECT_EQ(q.GetName(), "QS");
    // The number is limited upwards alone: 9 became 4 above, but -2 comes through unchanged.
    q.LoadFromJSON(QJsonObject{{"Setup", node(-2)}});
    EXPECT_EQ(q.GetRecordingProfileNumFrom1(), -2);
    EXPECT_EQ(q.GetIntegrationPeriod_0For200ms(), 0);
}

} // namespace NxTrendsetupTestCases
