#include "../nxmonitortestfixture.h"
#include "Monitor/Params/nxmonitoringcondition.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <string>
#include <vector>

using namespace NxMonit;

namespace NxMonitoringConditionTestCases {

QJsonObject conditionNode(QJsonValue const& value)
{
    return QJsonObject{{"Value", value}};
}

QJsonObject conditionOf(std::initializer_list<QPair<QString, QJsonValue>> members)
{
    QJsonObject o;
    for (auto const& m : members)
        o.insert(m.first, conditionNode(m.second));
    return o;
}

class NxMonitoringConditionTest : public NxTest::MonitorLogTest {};

// One document object per row, what it stores and the one line it logs, if any.
TEST_F(NxMonitoringConditionTest, ReadingTable)
{
    struct Case {
        QJsonObject obj;
        int type;
        int threshMin, threshMax;
        int order, coverage, seconds;
        const char* line; // nullptr: nothing logged
    } cases[] = {
        {conditionOf({{"SlowVariationType", "Uthdf"}, {"HarmonicScale", "PercentF"}}), 131, 0, 0, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "Uthdf"}, {"HarmonicScale", "PercentR"}}), 131, 0, 0, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "Uthdf"}, {"HarmonicScale", "PercentIL"}}), 131, 0, 0, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "Uthdf"}, {"HarmonicScale", "Absolute"}}), 131, 0, 0, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "U-h"}, {"HarmonicScale", "PercentF"}}), 106, 0, 0, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "U-h"}, {"HarmonicScale", "PercentIL"}}), 106, 0, 0, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "U-h"}, {"HarmonicScale", "PercentR"}}), 112, 0, 0, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "U-h"}, {"HarmonicScale", "Absolute"}}), 46, 0, 0, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "A-h"}, {"HarmonicScale", "PercentIL"}}), 195, 0, 0, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "a2"}}), 196, 0, 0, 3, 950, 0, "invalid slow variation  type 20"},
        {conditionOf({{"SlowVariationType", "Athdr"}}), 196, 0, 0, 3, 950, 0, "invalid slow variation  type 30"},
        {conditionOf({{"SlowVariationType", "V-h"}, {"HarmonicOrder", 64}}), 107, 0, 0, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "V-h"}, {"HarmonicOrder", 63}}), 107, 0, 0, 63, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "V-h"}, {"HarmonicOrder", 0}}), 107, 0, 0, 0, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "Vrms"}, {"PercentOfNominal", true}, {"PerMilBelowNominal", 100}}), 4,
         -100, 0, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "Vrms"}, {"PercentOfNominal", true}, {"PerMilBelowNominal", 1001}}), 4,
         0, 0, 3, 950, 0, "invalid PerMilBelowNominal -1001"},
        {conditionOf({{"SlowVariationType", "Vrms"}, {"PercentOfNominal", true}, {"PercentAboveNominal", 1001}}), 4,
         0, 0, 3, 950, 0, "invalid PerMilAboveNominal 1001"},
        {conditionOf({{"SlowVariationType", "Hz"}, {"PerMilOfAggPeriods", 1200}}), 1, 0, 0, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "Hz"}, {"PercentOfAggPeriods", 995}}), 1, 0, 0, 3, 995, 0, nullptr},
        {conditionOf({{"SlowVariationType", "Vrms"}, {"PercentOfNominal", false}, {"LowLimit", "207"}}), 4, 207000,
         0, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "Vrms"}, {"PercentOfNominal", false}, {"LowLimit", -1}}), 4, 0, 0, 3, 950,
         0, "invalid LowLimit -1000"},
        {conditionOf({{"SlowVariationType", "Vrms"}, {"PercentOfNominal", false}, {"HighLimit", 20000.001}}), 4, 0, 0,
         3, 950, 0, "invalid HighLimit 20000001"},
        {conditionOf({{"SlowVariationType", "Vrms"}, {"PercentOfNominal", false}, {"HighLimit", 20000}}), 4, 0,
         20000000, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "Vrms"},
                      {"PercentOfNominal", true},
                      {"PerMilAboveNominal", 40},
                      {"LowLimit", 100},
                      {"HighLimit", 300}}),
         4, 0, 40, 3, 950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "Athdnf"}, {"PercentOfNominal", false}, {"HighLimit", 8}}), 130, 0, 80, 3,
         950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "Vtihdnf"}, {"PercentOfNominal", false}, {"HighLimit", 8}}), 134, 0, 80, 3,
         950, 0, nullptr},
        {conditionOf({{"SlowVariationType", "Plt"}, {"Period", "10min"}}), 16, 0, 0, 3, 950, 600, nullptr},
        {conditionOf({{"SlowVariationType", "Plt"}, {"Period", "10 min"}}), 16, 0, 0, 3, 950, 0,
         "invalid Num Seconds Of MonitoringParam 10 min"},
        {conditionOf({{"SlowVariationType", "Vrms"}, {"Targets", "L1"}}), 4, 0, 0, 3, 950, 0,
         "invalid phase target L1"},
        {conditionOf({{"SlowVariationType", "Vrms"}, {"LowLimitPrefix", "M"}}), 4, 0, 0, 3, 950, 0,
         "invalid LowLimitPrefix 3"},
        {conditionOf({{"SlowVariationType", "Nothing"}}), 196, 0, 0, 3, 950, 0, nullptr},
    };
    int row = 0;
    for (Case const& c : cases) {
        NxTest::LogLines condLines("NxMonitoringCondition");
        NxTest::LogLines paramLines("NxMonitoringParams");
        NxMonitoringCondition cond;
        cond.LoadFromJSON(c.obj);
        SCOPED_TRACE(row++);
        EXPECT_EQ(int(cond.measType), c.type);
        EXPECT_EQ(cond.threshMin, c.threshMin);
        EXPECT_EQ(cond.threshMax, c.threshMax);
        EXPECT_EQ(int(cond.harmonicOrder), c.order);
        EXPECT_EQ(int(cond.coveragePerMil), c.coverage);
        EXPECT_EQ(int(cond.aggSeconds), c.seconds);
        std::vector<std::string> lines = condLines.all();
        for (std::string const& l : paramLines.all())
            lines.push_back(l);
        if (c.line == nullptr)
            EXPECT_TRUE(lines.empty()) << lines.front();
        else
            EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
}

TEST_F(NxMonitoringConditionTest, TargetsFlagsAndPrefixes)
{
    NxMonitoringCondition c;
    c.LoadFromJSON(conditionOf({{"SlowVariationType", "Vrms"},
                                {"Targets", "N"},
                                {"CombinedPhases", true},
                                {"HighLimitPrefix", "k"},
                                {"HighLimit", 2.5}}));
    EXPECT_EQ(c.phaseTarget, PhaseTargetNeutral);
    EXPECT_TRUE(c.combinedPhases);
    EXPECT_EQ(c.prefixMax, PrefixKilo);
    EXPECT_EQ(c.threshMax, 2500);
    EXPECT_DOUBLE_EQ(c.GetThreshMax(), 2500.0) << "2.5 kV";
}

TEST_F(NxMonitoringConditionTest, ThresholdsInTheirUnits)
{
    NxMonitoringCondition plt;
    plt.measType = MeasurementType(16);
    plt.threshMax = 1000;
    EXPECT_DOUBLE_EQ(plt.GetThreshMax(), 100.0);

    NxMonitoringCondition vt; // the interharmonic distortion of V reads in tenths of a percent as U's
    vt.measType = MeasurementType(134);
    vt.threshMax = 80;
    EXPECT_DOUBLE_EQ(vt.GetThreshMax(), 8.0);
    EXPECT_TRUE(GetMonitoringUnitsAlwaysPercent(MeasurementType(134)));
    EXPECT_TRUE(GetMonitoringUnitsAreAbsolutePercent(MeasurementType(134)));
    EXPECT_TRUE(GetMonitoringUnitsAlwaysPercent(MeasurementType(133)));

    NxMonitoringCondition vrms;
    vrms.measType = MeasVrms;
    vrms.threshMin = 207000;
    EXPECT_DOUBLE_EQ(vrms.GetThreshMin(), 207.0);
    vrms.isPercent = true;
    vrms.threshMin = -100;
    EXPECT_DOUBLE_EQ(vrms.GetThreshMin(), -10.0);
}

TEST_F(NxMonitoringConditionTest, FormattedPercent)
{
    NxTest::LogLines lines("NxMonitoringParams");
    EXPECT_EQ(GetMonitoringFormatedPercent(true, -100), "-10.0");
    EXPECT_EQ(GetMonitoringFormatedPercent(true, 40), "+4.0");
    EXPECT_EQ(GetMonitoringFormatedPercent(true, 0), "0.0");
    EXPECT_TRUE(lines.all().empty());
    EXPECT_EQ(GetMonitoringFormatedPercent(false, 5), "");
    EXPECT_EQ(lines.count("invalid bIsPercentDiff"), 1);
}

TEST_F(NxMonitoringConditionTest, PeriodTexts)
{
    NxTest::LogLines lines("NxMonitoringParams");
    EXPECT_EQ(GetNumSeconds0IsDefaultOfMonitoringParam("10min"), 600u);
    EXPECT_EQ(GetNumSeconds0IsDefaultOfMonitoringParam("2h"), 7200u);
    EXPECT_EQ(GetNumSeconds0IsDefaultOfMonitoringParam("Default"), 0u);
    EXPECT_TRUE(lines.all().empty());
    EXPECT_EQ(GetNumSeconds0IsDefaultOfMonitoringParam("10 min"), 0u);
    EXPECT_EQ(GetNumSeconds0IsDefaultOfMonitoringParam("10MIN"), 0u);
    EXPECT_EQ(lines.count("invalid Num Seconds Of MonitoringParam"), 2);
}

TEST_F(NxMonitoringConditionTest, MakeConsistentOnTheNeutralAndOnOneChannel)
{
    NxMonitoringCondition neutral;
    neutral.measType = MeasVrms;
    neutral.phaseTarget = PhaseTargetNeutral;
    neutral.isPercent = true;
    neutral.threshMin = -100;
    neutral.prefixMin = PrefixKilo;
    neutral.threshMax = 5000;
    neutral.prefixMax = PrefixKilo;
    NxMonitoringCondition lines = neutral;
    lines.phaseTarget = PhaseTarget3L;
    lines.prefixMin = lines.prefixMax = PrefixNone; // a limit per mil of nominal has no prefix

    neutral.MakeConsistent();
    EXPECT_FALSE(neutral.isPercent);
    EXPECT_EQ(neutral.threshMin, 0);
    EXPECT_EQ(neutral.prefixMin, PrefixNone);
    EXPECT_EQ(neutral.threshMax, 5000);
    EXPECT_EQ(neutral.prefixMax, PrefixKilo);
    EXPECT_EQ(neutral.phaseTarget, PhaseTargetNeutral);

    const NxMonitoringCondition before = lines;
    lines.MakeConsistent();
    EXPECT_TRUE(lines == before);
    lines.prefixMax = PrefixKilo;
    lines.MakeConsistent();
    EXPECT_EQ(lines.prefixMax, PrefixNone) << "a percent limit has no prefix";

    NxMonitoringCondition u2;
    u2.measType = MeasurementType(21);
    u2.phaseTarget = PhaseTargetNeutral;
    u2.harmonicOrder = 7;
    u2.MakeConsistent();
    EXPECT_EQ(u2.phaseTarget, PhaseTarget3L);
    EXPECT_EQ(u2.harmonicOrder, 3);
}

TEST_F(NxMonitoringConditionTest, EqualityIgnoresReadingOnlyFields)
{
    NxMonitoringCondition a;
    NxMonitoringCondition b;
    b.combinedPhases = true;
    b.harmonicScale = 3;
    EXPECT_TRUE(a == b);
    b.aggSeconds = 600;
    EXPECT_FALSE(a == b);
    EXPECT_EQ(b.GetAggSeconds(10), 600u);
    EXPECT_EQ(a.GetAggSeconds(10), 10u);
}

TEST_F(NxMonitoringConditionTest, DescriptionsAndParamStrings)
{
    NxMonitoringCondition h;
    h.measType = MeasurementType(107);
    h.harmonicOrder = 7;
    h.coveragePerMil = 950;
    EXPECT_TRUE(GetMonitoringParamString(MeasurementType(107), true, 7).endsWith("7 (%f)"));
    EXPECT_EQ(GetMonitoringConditionString(h, ConditionDescriptionParam, 600), h.GetParamStr());
    EXPECT_EQ(GetMonitoringConditionString(h, ConditionDescriptionCoverage, 600), "95.0");
    EXPECT_TRUE(GetMonitoringParamString(MeasurementType(46), false, 7).endsWith(" (V)"));
    EXPECT_FALSE(GetMonitoringParamString(MeasurementType(46), false, 7).contains('7'));
    EXPECT_TRUE(GetMonitoringParamString(MeasurementType(113), false, 0).endsWith(" (%r)"));
    NxTest::LogLines lines("NxMonitoringParams");
    EXPECT_EQ(GetMonitoringConditionString(h, MonitoringConditionDescriptionType(9), 600), "");
    EXPECT_EQ(GetMonitoringStrIdPhaseTarget(MonitoringRecAlarmPhaseTarget(5)), 0);
    EXPECT_EQ(GetMonitoringStrIdPhaseTarget(PhaseTargetNeutral), 6654);
    EXPECT_EQ(lines.count("invalid monitoring condition 9"), 1);
    EXPECT_EQ(lines.count("invalid phase target 5"), 1);
}

TEST(NxMonitoringConditionFunctionsTest, Classification)
{
    EXPECT_TRUE(IsMonitoringPercentDiff(MeasurementType(132), PhaseTarget3L, false));
    EXPECT_FALSE(IsMonitoringPercentDiff(MeasurementType(131), PhaseTarget3L, true));
    EXPECT_FALSE(IsMonitoringPercentDiff(MeasVrms, PhaseTargetNeutral, true));
    EXPECT_TRUE(IsMonitoringMinMax(MeasurementType(40), PhaseTarget3L));
    EXPECT_FALSE(IsMonitoringMinMax(MeasArms, PhaseTargetNeutral));
    EXPECT_TRUE(IsMonitoringMinOnly(MeasurementType(43)));
    EXPECT_FALSE(MonitoringParamHasPercentChoice(MeasArms, PhaseTarget3L));
    EXPECT_FALSE(MonitoringParamHasPercentChoice(MeasurementType(107), PhaseTarget3L));
    EXPECT_TRUE(MonitoringParamHasPercentChoice(MeasUrms, PhaseTarget3L));
    EXPECT_TRUE(IsMonitoringPercent(MeasurementType(46), PhaseTarget3L, false));
    EXPECT_FALSE(MonitoringHasThresholdPrefix(MeasNone, PhaseTarget3L, false));
    EXPECT_FALSE(MonitoringHasThresholdPrefix(MeasVrms, PhaseTarget3L, true));
    EXPECT_TRUE(MonitoringHasThresholdPrefix(MeasVrms, PhaseTarget3L, false));
    EXPECT_FALSE(IsMonitoringWithPhasesChoice(MeasFrequency));
    EXPECT_TRUE(IsMonitoringWithPhasesChoice(MeasVrms));
}

} // namespace NxMonitoringConditionTestCases
