#include "../nxmonitortestfixture.h"
#include "Monitor/Params/nxmonitoringdipsswellsparams.h"
#include "Monitor/Params/nxmonitoringparams.h"
#include "Monitor/Params/nxmonitoringsupplyinterruptionsparams.h"
#include "Monitor/Profile/nxconfigfullprofile.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <vector>

using namespace NxMonit;

namespace NxMonitoringParamsTestCases {

QJsonObject paramsNode(QJsonValue const& value)
{
    return QJsonObject{{"Value", value}};
}

class NxMonitoringParamsTest : public NxTest::MonitorLogTest {};

struct Expected {
    unsigned index;
    int type;
    int threshMin, threshMax;
    int coverage, seconds;
};

void paramsExpect(NxMonitoringParams const& p, Expected const& e)
{
    SCOPED_TRACE(e.index);
    NxMonitoringCondition const* c = p.GetCondition(e.index);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(int(c->measType), e.type);
    EXPECT_EQ(c->threshMin, e.threshMin);
    EXPECT_EQ(c->threshMax, e.threshMax);
    EXPECT_EQ(int(c->coveragePerMil), e.coverage);
    EXPECT_EQ(int(c->aggSeconds), e.seconds);
}

TEST_F(NxMonitoringParamsTest, AfterConstructionTheEN50160Conditions)
{
    NxMonitoringParams p(nullptr);
    const Expected head[] = {
        {0, 1, -10, 10, 995, 10}, {1, 1, -60, 40, 1000, 10}, {2, 4, -100, 100, 950, 0}, {3, 4, -150, 100, 1000, 0},
        {4, 16, 0, 1000, 950, 0}, {5, 21, 0, 20, 950, 0},    {6, 132, 0, 80, 950, 0},   {7, 134, 0, 80, 950, 0},
    };
    for (Expected const& e : head)
        paramsExpect(p, e);
    EXPECT_EQ(p.GetCondition(0)->GetUnits(), p.GetCondition(1)->GetUnits());
    EXPECT_TRUE(p.GetCondition(0)->isPercent);
    EXPECT_TRUE(p.GetCondition(2)->isPercent);
    EXPECT_FALSE(p.GetCondition(7)->isPercent);
    EXPECT_DOUBLE_EQ(p.GetCondition(7)->GetThreshMax(), 8.0) << "8 %, not 0.08 %";
    EXPECT_DOUBLE_EQ(p.GetCondition(6)->GetThreshMax(), 8.0);

    // EN 50160 at low voltage: orders 15 and 21 at 0.5 %.
    const int highs[] = {20, 50, 10, 60, 5, 50, 5, 15, 5, 35, 5, 30, 5, 5, 5, 20, 5, 15, 5, 5, 5, 15, 5, 15};
    for (unsigned i = 8; i <= 31; ++i) {
        SCOPED_TRACE(i);
        NxMonitoringCondition const* c = p.GetCondition(i);
        EXPECT_EQ(int(c->measType), 107);
        EXPECT_EQ(int(c->harmonicOrder), int(i) - 6);
        EXPECT_EQ(c->threshMax, highs[i - 8]);
        EXPECT_FALSE(c->isPercent);
        EXPECT_FALSE(c->combinedPhases);
    }
    for (unsigned i = 32; i <= 56; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(int(p.GetCondition(i)->measType), 110);
        EXPECT_EQ(int(p.GetCondition(i)->harmonicOrder), int(i) - 31);
        EXPECT_EQ(p.GetCondition(i)->threshMax, 0);
    }
    for (unsigned i = 57; i < 240; ++i)
        EXPECT_EQ(int(p.GetCondition(i)->measType), 196) << i;
    EXPECT_EQ(p.GetCondition(240), nullptr);

    EXPECT_EQ(p.GetNominalV_V(), 230u);
    EXPECT_EQ(p.GetNominalU_V(), 398u);
    EXPECT_EQ(p.GetDefaultAggregationPeriodS(), 600u);
    EXPECT_EQ(p.GetMaxHarmonicForTHDCalculation(), 40u);
    EXPECT_TRUE(p.GetEnableDips() && p.GetEnableSwells() && p.GetEnableInterrupts() && p.GetEnableRVC() &&
                p.GetEnableTransients());
    EXPECT_EQ(p.GetNumDipsLimits(), 5u);
    EXPECT_EQ(p.GetNumSwellsDurations(), 3u);
    EXPECT_EQ(p.getDipsHysteresis(), 2u);
    EXPECT_EQ(p.GetInterruptThreshold(), 5u);
    EXPECT_EQ(p.GetRVCThreshold(), 5u);
}

TEST_F(NxMonitoringParamsTest, IEC62749AtMediumVoltage)
{
    NxMonitoringParams p(nullptr);
    p.SetMonitoringSettingsToDefault(IEC62749, false, 20000, false, false, true);
    const Expected head[] = {
        {0, 1, -10, 10, 995, 10}, {1, 1, -60, 40, 1000, 10}, {2, 3, -100, 100, 950, 0}, {3, 3, -150, 100, 1000, 0},
        {4, 16, 0, 1000, 950, 0}, {5, 21, 0, 20, 950, 0},    {6, 131, 0, 80, 950, 0},   {7, 133, 0, 80, 950, 0},
    };
    for (Expected const& e : head)
        paramsExpect(p, e);
    // Orders 2 to 50 of the medium-and-low table, in tenths of a percent.
    const int highs[] = {20, 50, 15, 60, 8, 50, 8, 15, 8, 35, 8, 30, 8, 10, 8, 20, 8, 18, 8, 8, 8, 15, 8, 15,
                         // 26 to 50
                         5, 5, 5, 11, 5, 10, 5, 5, 5, 8, 5, 8, 5, 5, 5, 7, 5, 6, 5, 5, 5, 6, 5, 5, 5};
    static_assert(sizeof(highs) / sizeof(highs[0]) == 49, "orders 2 to 50");
    for (unsigned h = 2; h <= 50; ++h) {
        SCOPED_TRACE(h);
        NxMonitoringCondition const* c = p.GetCondition(6 + h);
        EXPECT_EQ(int(c->measType), 106);
        EXPECT_EQ(int(c->harmonicOrder), int(h));
        EXPECT_EQ(c->threshMax, highs[h - 2]);
    }
    for (unsigned i = 57; i <= 106; ++i) {
        EXPECT_EQ(int(p.GetCondition(i)->measType), 109) << i;
        EXPECT_EQ(int(p.GetCondition(i)->harmonicOrder), int(i) - 56);
    }
    EXPECT_EQ(int(p.GetCondition(107)->measType), 196);
    for (unsigned i = 0; i <= 106; ++i) {
        const int t = p.GetCondition(i)->measType;
        EXPECT_EQ(p.GetCondition(i)->combinedPhases, t != 1 && t != 21) << i;
    }
}

// Order 2 tells the tables apart: EN 50160 low and medium 2.0 %, high 1.9 %; IEC 62749
// medium and low 2.0 %, high 1.9 %. Order 15 tells EN 50160 low (1.0 %) from medium (0.5 %).
TEST_F(NxMonitoringParamsTest, VoltageLevelsChooseTheTable)
{
    struct Case {
        MonitoringReportType report;
        unsigned nominal;
        int order2, order15;
    } cases[] = {
        {EN50160, 1000, 20, 5},   {EN50160, 1001, 20, 5},    {EN50160, 36000, 20, 5},  {EN50160, 36001, 19, 5},
        {IEC62749, 1000, 20, 10}, {IEC62749, 35000, 20, 10}, {IEC62749, 35001, 19, 0}, {IEC62749, 36000, 19, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.report) + " " + std::to_string(c.nominal));
        NxMonitoringParams p(nullptr);
        p.SetMonitoringSettingsToDefault(c.report, true, c.nominal, false, false, false);
        // Without unbalance the harmonics start at entry 7.
        EXPECT_EQ(int(p.GetCondition(7)->measType), 107);
        EXPECT_EQ(p.GetCondition(7)->harmonicOrder, 2);
        EXPECT_EQ(p.GetCondition(7)->threshMax, c.order2);
        EXPECT_EQ(p.GetCondition(20)->harmonicOrder, 15);
        EXPECT_EQ(p.GetCondition(20)->threshMax, c.order15);
    }
    NxMonitoringParams en(nullptr);
    en.SetMonitoringSettingsToDefault(EN50160, true, 230, false, false, false);
    EXPECT_EQ(int(en.GetCondition(55)->measType), 110);
    EXPECT_EQ(int(en.GetCondition(56)->measType), 196) << "56 entries without unbalance";
}

TEST_F(NxMonitoringParamsTest, PowerReportAndInit)
{
    NxMonitoringParams p(nullptr);
    p.GetDips()->AddSortedThreshold(300);
    p.SetMonitoringSettingsToDefault(PowerReport, true, 230, false, false, true);
    for (unsigned i = 0; i < 240; ++i)
        EXPECT_EQ(int(p.GetCondition(i)->measType), 196) << i;
    for (int k = 0; k < NxMonitoringParams::NUM_EVENT_KINDS; ++k)
        EXPECT_FALSE(p.GetEventKindEnabled(k)) << k;
    EXPECT_FALSE(p.GetDips()->GetIsIncluded());
    EXPECT_FALSE(p.GetSwells()->GetIsIncluded());
    EXPECT_EQ(p.GetNumDipsLimits(), 5u) << "the classes are kept";
    EXPECT_EQ(p.GetNumSwellsLimits(), 2u);

    p.Init(IEC62749, false);
    EXPECT_EQ(p.GetMaxHarmonicForTHDCalculation(), 50u);
    EXPECT_TRUE(p.GetEnableRVC());
    p.GetDips()->AddSortedThreshold(300);
    p.Init(PowerReport, true);
    EXPECT_EQ(p.GetMaxHarmonicForTHDCalculation(), 40u);
    EXPECT_EQ(p.GetNumDipsLimits(), 6u) << "the power report leaves the classes";
    p.Init(EN50160, true);
    EXPECT_EQ(p.GetNumDipsLimits(), 5u);
}

TEST_F(NxMonitoringParamsTest, AlarmParamsAt230V)
{
    NxMonitoringParams p(nullptr);
    SIPrefixCode dipsV[7], dipsU[7], swellsV[7], swellsU[7];
    NxAlarmParams a;
    unsigned longMinutes = 0;
    bool ci = false, cd = false, cs = false;
    p.GetAlarmParams(true, true, dipsV, dipsU, swellsV, swellsU, a, longMinutes, ci, cd, cs);
    EXPECT_TRUE(a.withV);
    EXPECT_TRUE(a.withU);
    ASSERT_EQ(a.numDipsV, 5);
    ASSERT_EQ(a.numDipsU, 5);
    // 5, 40, 70, 80, 90 % of 230 V at the 1 V steps of a "Vrms" alarm threshold.
    const double dips[] = {12, 92, 161, 184, 207};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(a.dipsThresholdsV[i], dips[i]) << i;
        EXPECT_DOUBLE_EQ(a.dipsThresholdsU[i], dips[i]) << "one nominal for both";
        EXPECT_EQ(dipsV[i], PrefixNone);
    }
    ASSERT_EQ(a.numSwellsV, 2);
    EXPECT_DOUBLE_EQ(a.swellsThresholdsV[0], 253);
    EXPECT_DOUBLE_EQ(a.swellsThresholdsV[1], 276);
    EXPECT_DOUBLE_EQ(a.rvcThresholdV, 2) << "1 % of 230 V in 1 V steps";
    EXPECT_DOUBLE_EQ(a.rvcThresholdU, 2);
    EXPECT_EQ(a.rvcPrefixV, PrefixNone);
    EXPECT_EQ(a.dipsMinDuration, 1);
    EXPECT_EQ(a.dipsMaxDuration, 6000);
    EXPECT_EQ(a.swellsMinDuration, 1);
    EXPECT_EQ(a.swellsMaxDuration, 6000);
    EXPECT_EQ(a.dipsMaxDurationUnits, UnitCentiseconds);
    EXPECT_EQ(a.dipsHysteresisPerMil, 20u);
    EXPECT_EQ(a.shortInterruptionMinDuration, 1);
    EXPECT_EQ(a.shortInterruptionUnits, UnitCentiseconds);
    EXPECT_EQ(longMinutes, 1u);
    EXPECT_TRUE(ci && cd && cs);

    // Seven classes fill the seven places and nothing beyond.
    NxMonitoringParams full(nullptr);
    for (unsigned t : {100, 1000, 600})
        full.GetDips()->AddSortedThreshold(t);
    NxAlarmParams b;
    full.GetAlarmParams(true, false, dipsV, dipsU, swellsV, swellsU, b, longMinutes, ci, cd, cs);
    EXPECT_EQ(b.numDipsV, 7);
    EXPECT_EQ(b.numDipsU, 0);
    EXPECT_FALSE(b.withU);
    EXPECT_DOUBLE_EQ(b.dipsThresholdsV[6], 230);
}

TEST_F(NxMonitoringParamsTest, NominalsOfConditions)
{
    NxConfigFullProfile profile;
    NxMonitoringParams* p = profile.GetMonitoringParams();
    p->SetMonitoringSettingsToDefault(EN50160, true, 230, false, false, true);
    double nominal = 0, low = 0, high = 0;
    ASSERT_TRUE(p->IsNominalValueUsed(*p->GetCondition(0), nominal, low, high));
    EXPECT_DOUBLE_EQ(nominal, 50);
    EXPECT_DOUBLE_EQ(low, 49.5);
    EXPECT_DOUBLE_EQ(high, 50.5);
    EXPECT_FALSE(p->IsNominalValueUsed(*p->GetCondition(4), nominal, low, high)) << "Plt";
    ASSERT_TRUE(p->IsNominalValueUsed(*p->GetCondition(3), nominal, low, high));
    EXPECT_DOUBLE_EQ(low, 230 * 0.85);
    EXPECT_DOUBLE_EQ(high, 253);

    p->SetNominalFrequency(false);
    EXPECT_EQ(p->GetNominalFreq_Hz(), 60u);
    EXPECT_EQ(profile.GetNominalFreq_Hz(), 60);
    p->SetNominals(50, false, 400);
    EXPECT_EQ(p->GetNominalU_V(), 400u);
    EXPECT_EQ(p->GetNominalV_V(), 231u);
    EXPECT_TRUE(p->GetNominalFrequency50Else60());
    EXPECT_EQ(profile.GetNominalVFromProfile(), 231);
    p->SetNominals(60, true, 20);
    EXPECT_EQ(p->GetNominalV_V(), 20u) << "the parameters' copy is not bounded";
    EXPECT_EQ(profile.GetNominalVFromProfile(), 50);
    p->SetFrom(IEC62749, "Site 7", 180, 50, true, 230, 50);
    EXPECT_EQ(p->GetName(), "Site 7");
    EXPECT_EQ(profile.GetMonitoringName().title, "Site 7");
    EXPECT_EQ(p->GetDefaultAggregationPeriodS(), 180u);
    EXPECT_EQ(p->GetReportType(), IEC62749);
}

TEST_F(NxMonitoringParamsTest, HarmonicsInUse)
{
    NxMonitoringParams p(nullptr);
    unsigned h = 0, ih = 0;
    EXPECT_EQ(p.GetMaxHarmonicInUse(true, h, ih), 40u);
    EXPECT_EQ(h, 40u);
    EXPECT_EQ(ih, 25u);
    p.GetCondition(8)->harmonicOrder = 45;
    p.GetMaxHarmonicInUse(true, h, ih);
    EXPECT_EQ(h, 45u);
    p.GetMaxHarmonicInUse(false, h, ih);
    EXPECT_EQ(h, 40u) << "the U conditions have none";
    EXPECT_EQ(ih, 0u);
    QList<QVariant> orders;
    p.getHarmonicOrders(orders);
    ASSERT_EQ(orders.size(), 24);
    EXPECT_EQ(orders[1].toInt(), 3);
    QList<QVariant> inter;
    p.getInterHarmonicOrders(inter);
    ASSERT_EQ(inter.size(), 25);
    EXPECT_EQ(inter[0].toInt(), 1);
}

TEST_F(NxMonitoringParamsTest, ExtraParametersDocument)
{
    NxTest::LogLines lines("NxMonitoringParams");
    NxMonitoringParams p(nullptr);
    const QJsonObject vrms{{"SlowVariationType", paramsNode("Vrms")}, {"PercentOfNominal", paramsNode(true)}};
    const QJsonObject plt{{"SlowVariationType", paramsNode("Plt")}};
    p.LoadFromJSON_MonitorExtraParametersOnly(QJsonObject{
        {"SlowVariationsConfiguration", QJsonObject{{"SlowVariationNum1", vrms},
                                                    {"SlowVariationNum240", plt},
                                                    {"SlowVariationNum241", plt},
                                                    {"SlowVariationNum0", plt},
                                                    {"SlowVariationNum7", "text"},
                                                    {"OldSlowVariationNum9", plt},
                                                    {"SlowVariationNum9x", plt}}},
        {"NominalValuesConfiguration", QJsonObject{{"NominalPhaseToNeutralVoltage", paramsNode(700000)},
                                                   {"NominalPhaseToPhaseVoltage", paramsNode(-5)}}},
        {"THDCalculationMaxHarmonic", paramsNode(1)},
        {"DefaultPeriod", paramsNode("3min")},
        {"EnableSwells", paramsNode(false)},
        {"InteruptionsConfiguration", QJsonObject{{"ThresholdPercentOfNominal", paramsNode(40)}}},
        {"FlaggingConfiguration", QJsonObject{{"DisturbanceRvc", QJsonObject{{"Threshold", paramsNode(3)}}}}},
    });
    EXPECT_EQ(int(p.GetCondition(0)->measType), 4);
    EXPECT_EQ(int(p.GetCondition(239)->measType), 16);
    EXPECT_EQ(int(p.GetCondition(6)->measType), 132) << "a text is no condition";
    EXPECT_EQ(int(p.GetCondition(8)->measType), 107) << "a key that only contains the pattern names none";
    EXPECT_EQ(int(p.GetCondition(1)->measType), 1) << "conditions not named keep their values";
    EXPECT_EQ(lines.count("invalid SlowVariationNum 241"), 1);
    EXPECT_EQ(lines.count("invalid SlowVariationNum 0"), 1);
    EXPECT_EQ(lines.count("invalid SlowVariationNum OldSlowVariationNum9"), 1);
    EXPECT_EQ(lines.count("invalid SlowVariationNum SlowVariationNum9x"), 1);
    EXPECT_EQ(lines.count("invalid NominalPhaseToPhaseVoltage -5"), 1);
    EXPECT_EQ(p.GetNominalV_V(), 650000u);
    EXPECT_EQ(p.GetNominalU_V(), 398u);
    EXPECT_EQ(p.GetMaxHarmonicForTHDCalculation(), 40u);
    EXPECT_EQ(p.GetDefaultAggregationPeriodS(), 180u);
    EXPECT_FALSE(p.GetEnableSwells());
    EXPECT_TRUE(p.GetEnableDips());
    EXPECT_EQ(p.GetSupplyInterruptions()->GetRVCThresholdPerMil(), 40);
    EXPECT_EQ(p.GetRVCThreshold(), 3u);
    EXPECT_EQ(p.GetFlaggingConfig().swellThresholdPerMil, 1000u);

    for (int v : {1, 128}) {
        p.LoadFromJSON_MonitorExtraParametersOnly(QJsonObject{{"THDCalculationMaxHarmonic", paramsNode(v)}});
        EXPECT_EQ(p.GetMaxHarmonicForTHDCalculation(), 40u) << v;
    }
    for (int v : {2, 127}) {
        p.LoadFromJSON_MonitorExtraParametersOnly(QJsonObject{{"THDCalculationMaxHarmonic", paramsNode(v)}});
        EXPECT_EQ(p.GetMaxHarmonicForTHDCalculation(), unsigned(v));
    }
    p.LoadFromJSON_MonitorExtraParametersOnly(QJsonObject{{"DefaultPeriod", paramsNode("7min")}});
    EXPECT_EQ(p.GetDefaultAggregationPeriodS(), 0u);
}

TEST_F(NxMonitoringParamsTest, AssignmentCopiesTheReport)
{
    NxConfigFullProfile profile;
    NxMonitoringParams a(&profile);
    a.SetMonitoringSettingsToDefault(IEC62749, false, 20000, false, false, true);
    a.GetSwells()->AddSortedThreshold(1500);
    a.SetDefaultAggregationPeriodS(60);
    NxMonitoringParams b(nullptr);
    b = a;
    EXPECT_EQ(b.GetProfile(), &profile);
    EXPECT_EQ(b.GetDefaultAggregationPeriodS(), 60u);
    EXPECT_EQ(b.GetNumSwellsLimits(), 3u);
    EXPECT_TRUE(*b.GetCondition(100) == *a.GetCondition(100));
    EXPECT_EQ(int(b.GetCondition(100)->measType), 109);
}

} // namespace NxMonitoringParamsTestCases
