#include "../nxmonitortestfixture.h"
#include "Monitor/Params/nxmonitoringdipsswellsparams.h"
#include "Monitor/Params/nxmonitoringsupplyinterruptionsparams.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <vector>

using namespace NxMonit;

namespace NxMonitoringEventClassesTestCases {

QJsonObject classesNode(QJsonValue const& value)
{
    return QJsonObject{{"Value", value}};
}

std::vector<unsigned> classesThresholds(NxMonitoringDipsSwellsParams const& p)
{
    std::vector<unsigned> v;
    for (unsigned i = 0; i < p.GetNumThresholds(); ++i)
        v.push_back(p.GetThresholdPerMil(i));
    return v;
}

std::vector<unsigned> classesDurations(NxMonitoringDipsSwellsParams const& p)
{
    std::vector<unsigned> v;
    for (unsigned i = 0; i < p.GetNumDurations(); ++i)
        v.push_back(p.GetDurationMS(i));
    return v;
}

std::vector<unsigned> classesSlots(NxMonitoringSupplyInterruptionsParams const& p)
{
    std::vector<unsigned> v;
    for (unsigned i = 0; i < 7; ++i)
        v.push_back(p.GetDurationMS(i));
    return v;
}

using U = std::vector<unsigned>;

class NxMonitoringEventClassesTest : public NxTest::MonitorLogTest {};

TEST_F(NxMonitoringEventClassesTest, DefaultsForEveryReport)
{
    NxMonitoringDipsSwellsParams dips(true);
    NxMonitoringDipsSwellsParams swells(false);
    EXPECT_EQ(classesThresholds(dips), (U{50, 400, 700, 800, 900}));
    EXPECT_EQ(classesDurations(dips), (U{200, 500, 1000, 5000, 60000}));
    EXPECT_EQ(classesThresholds(swells), (U{1100, 1200}));
    EXPECT_EQ(classesDurations(swells), (U{500, 5000, 60000}));
    EXPECT_TRUE(dips.GetIsIncluded());
    EXPECT_EQ(dips.GetHysteresisEnum(), AlarmHysteresis2);
    EXPECT_EQ(dips.GetMinDuration_10ms(), 1u);

    dips.LoadDefaults(PowerReport);
    EXPECT_FALSE(dips.GetIsIncluded());
    EXPECT_EQ(dips.GetNumThresholds(), 5u);
    EXPECT_EQ(dips.GetNumDurations(), 5u);
    EXPECT_EQ(dips.GetMaxDuration_10ms(), 6000u);

    NxTest::LogLines lines("NxMonitoringDipsSwellsParams");
    EXPECT_EQ(dips.GetThresholdPerMil(7), 0u);
    EXPECT_EQ(lines.count("invalid threshold ‰ 7"), 1);
}

TEST_F(NxMonitoringEventClassesTest, SortedThresholdsAndTheirLimit)
{
    NxTest::LogLines lines("NxMonitoringDipsSwellsParams");
    NxMonitoringDipsSwellsParams dips(true);
    dips.AddSortedThreshold(300);
    EXPECT_EQ(classesThresholds(dips), (U{50, 300, 400, 700, 800, 900}));
    dips.AddSortedThreshold(30);
    dips.AddSortedThreshold(1001);
    EXPECT_EQ(lines.count("invalid sorted threshold"), 2);
    dips.AddSortedThreshold(300); // already there
    EXPECT_EQ(dips.GetNumThresholds(), 6u);
    dips.AddSortedThreshold(1000);
    EXPECT_EQ(classesThresholds(dips), (U{50, 300, 400, 700, 800, 900, 1000}));
    EXPECT_TRUE(lines.all().size() == 2u);
    dips.AddSortedThreshold(600); // an eighth would not fit the alarm parameters' seven places
    EXPECT_EQ(dips.GetNumThresholds(), 7u);
    EXPECT_EQ(lines.count("Nombre de conf interruption deja atteinte"), 1);

    NxMonitoringDipsSwellsParams swells(false);
    swells.AddSortedThreshold(1000);
    swells.AddSortedThreshold(999);
    swells.AddSortedThreshold(9991);
    EXPECT_EQ(classesThresholds(swells), (U{1000, 1100, 1200}));
}

TEST_F(NxMonitoringEventClassesTest, SortedDurationsAndTheirLimit)
{
    NxTest::LogLines lines("NxMonitoringDipsSwellsParams");
    NxMonitoringDipsSwellsParams swells(false);
    swells.AddSortedDuration(10);
    EXPECT_EQ(classesDurations(swells), (U{10, 500, 5000, 60000}));
    swells.AddSortedDuration(100000);
    EXPECT_EQ(lines.count("invalid sorted duration 100000"), 1);

    NxMonitoringDipsSwellsParams dips(true);
    dips.AddSortedDuration(20);
    dips.AddSortedDuration(30);
    EXPECT_EQ(classesDurations(dips), (U{20, 30, 200, 500, 1000, 5000, 60000}));
    dips.AddSortedDuration(40);
    EXPECT_EQ(dips.GetNumDurations(), 7u);
    EXPECT_EQ(lines.count("Nombre de conf interruption deja atteinte"), 1);
}

TEST_F(NxMonitoringEventClassesTest, DocumentAddsWhatItEnables)
{
    NxTest::LogLines lines("NxMonitoringDipsSwellsParams");
    const QJsonObject doc{
        {"hysteresis", classesNode("5%")},
        {"MinimumDuration", classesNode(3)},
        {"dipsThresholdNumConfiguration",
         QJsonObject{
             {"ThresholdNum1", QJsonObject{{"Threshold", classesNode(850)}, {"ThresholdEnabled", classesNode(true)}}},
             {"ThresholdNum2", QJsonObject{{"Threshold", classesNode(600)}, {"ThresholdEnabled", classesNode(false)}}},
             // enabled without a value of its own: it must not repeat 850
             {"ThresholdNum3", QJsonObject{{"ThresholdEnabled", classesNode(true)}}},
             {"ThresholdNumDescription", QJsonObject{{"Threshold", classesNode(500)}}},
         }},
        {"DipsDurationNumConfiguration",
         QJsonObject{
             {"DurationNum1", QJsonObject{{"Duration", classesNode(5)}, {"DurationEnabled", classesNode(true)}}},
             {"DurationNum2", QJsonObject{{"DurationEnabled", classesNode(true)}}},
         }},
        {"SwellsThresholdNumConfiguration",
         QJsonObject{{"ThresholdNum1",
                      QJsonObject{{"Threshold", classesNode(1300)}, {"ThresholdEnabled", classesNode(true)}}}}},
    };
    NxMonitoringDipsSwellsParams dips(true);
    dips.AddSortedThreshold(300); // reading starts from the defaults
    dips.LoadFromJSON(doc);
    EXPECT_EQ(classesThresholds(dips), (U{50, 400, 700, 800, 850, 900}));
    EXPECT_EQ(classesDurations(dips), (U{10, 200, 500, 1000, 5000, 60000}));
    EXPECT_EQ(dips.GetHysteresisEnum(), AlarmHysteresis5);
    EXPECT_EQ(dips.GetMinDuration_10ms(), 3u);
    EXPECT_TRUE(lines.all().empty());

    NxMonitoringDipsSwellsParams swells(false);
    swells.LoadFromJSON(doc);
    EXPECT_EQ(classesThresholds(swells), (U{1100, 1200, 1300}));
    EXPECT_EQ(classesDurations(swells), (U{500, 5000, 60000})) << "the dips' durations are not the swells'";
    QJsonObject lower = doc;
    lower.insert("swellsThresholdNumConfiguration", lower.take("SwellsThresholdNumConfiguration"));
    swells.LoadFromJSON(lower);
    EXPECT_EQ(swells.GetNumThresholds(), 2u) << "the swells' threshold list is read under its exact name only";
}

TEST_F(NxMonitoringEventClassesTest, HysteresisAndMinimumDurationTexts)
{
    struct Case {
        QJsonValue text;
        eAlarmHysteresis h;
        int lines;
    } cases[] = {
        {"1%", AlarmHysteresis1, 0}, {"2%", AlarmHysteresis2, 0},  {"5%", AlarmHysteresis5, 0},
        {"10%", AlarmHysteresis10, 0}, {"3%", AlarmHysteresis1, 1}, {"five", AlarmHysteresis1, 1},
        {5, AlarmHysteresis1, 1},
    };
    for (Case const& c : cases) {
        NxTest::LogLines lines("NxMonitoringDipsSwellsParams");
        NxMonitoringDipsSwellsParams dips(true);
        dips.LoadFromJSON(QJsonObject{{"Hysteresis", classesNode(c.text)}});
        EXPECT_EQ(dips.GetHysteresisEnum(), c.h) << c.text.toString().toStdString();
        EXPECT_EQ(lines.count("invalid hysteresis"), c.lines);
    }
    NxTest::LogLines lines("NxMonitoringDipsSwellsParams");
    NxMonitoringDipsSwellsParams dips(true);
    dips.LoadFromJSON(QJsonObject{{"Hysteresis", classesNode("3%")}});
    EXPECT_EQ(lines.all(), std::vector<std::string>{"invalid hysteresis 3"});
    for (int v : {0, 101}) {
        dips.LoadFromJSON(QJsonObject{{"MinimumDuration", classesNode(v)}});
        EXPECT_EQ(dips.GetMinDuration_10ms(), 1u);
    }
    EXPECT_EQ(lines.count("invalid min duration"), 2);
}

TEST_F(NxMonitoringEventClassesTest, CopyAndCompare)
{
    NxMonitoringDipsSwellsParams a(true);
    NxMonitoringDipsSwellsParams b(true);
    a.AddSortedThreshold(300);
    a.SetHysteresisEnum(AlarmHysteresis10);
    EXPECT_FALSE(b == &a);
    b.CopyFrom(&a);
    EXPECT_TRUE(b == &a);
    EXPECT_EQ(classesThresholds(b), classesThresholds(a));
    a.SetDurationMS(0, 250);
    EXPECT_FALSE(b == &a);
}

TEST_F(NxMonitoringEventClassesTest, InterruptionDefaultsAndSlots)
{
    NxTest::LogLines lines("NxMonitoringSupplyInterruptionsParams");
    NxMonitoringSupplyInterruptionsParams p;
    EXPECT_EQ(p.GetNumDurations(), 0u);
    EXPECT_FALSE(p.GetIsIncluded());
    EXPECT_EQ(p.GetRVCThresholdPerMil(), 10);
    p.LoadDefaults(IEC62749);
    EXPECT_EQ(classesSlots(p), (U{10, 200, 500, 1000, 5000, 60000, 0}));
    EXPECT_EQ(p.GetNumDurations(), 6u);
    EXPECT_TRUE(p.GetHasDurations());
    EXPECT_EQ(p.GetDurationMS(9), 0u);
    p.AddSortedDuration(300);
    EXPECT_EQ(classesSlots(p), (U{10, 200, 300, 500, 1000, 5000, 60000}));
    p.AddSortedDuration(400);
    EXPECT_EQ(lines.count("Nombre de conf interruption deja atteinte"), 1);
    p.AddSortedDuration(9);
    p.AddSortedDuration(1000000);
    EXPECT_EQ(lines.count("invalid sorted duration"), 2);
    p.LoadDefaults(EN50160);
    EXPECT_EQ(p.GetNumDurations(), 0u);
    EXPECT_FALSE(p.GetIsDefault()) << "not included";
    p.GetIsIncluded(true);
    EXPECT_TRUE(p.GetIsDefault());
}

TEST_F(NxMonitoringEventClassesTest, InterruptionDocument)
{
    struct Case {
        const char* key;
        QJsonValue value;
        unsigned longMin, shortMin;
        int units, rvc;
        const char* line;
    } cases[] = {
        {"MinLongDuration", 15, 10, 1, 2, 10, nullptr},
        {"MinLongDuration", 4, 4, 1, 2, 10, nullptr},
        {"MinShortDuration", 150, 1, 99, 2, 10, nullptr},
        {"MinShortDuration", -3, 1, 1, 2, 10, "invalid MinShortDuration -3"},
        {"MinLongDuration", -1, 1, 1, 2, 10, "invalid MinLongDuration -1"},
        {"MinShortDurationUnits", "s", 1, 1, 0, 10, nullptr},
        {"MinShortDurationUnits", "min", 1, 1, 1, 10, nullptr},
        {"MinShortDurationUnits", "ms", 1, 1, 2, 10, "invalid MinShortDurationUnits ms"},
        {"ThresholdPercentOfNominal", 29, 1, 1, 2, 10, "invalid ThresholdPercentOfNominal 29"},
        {"ThresholdPercentOfNominal", 50, 1, 1, 2, 10, "invalid ThresholdPercentOfNominal 50"},
        {"ThresholdPercentOfNominal", 30, 1, 1, 2, 30, nullptr},
        {"ThresholdPercentOfNominal", 49, 1, 1, 2, 49, nullptr},
    };
    for (Case const& c : cases) {
        NxTest::LogLines lines("NxMonitoringSupplyInterruptionsParams");
        NxMonitoringSupplyInterruptionsParams p;
        p.LoadFromJSON(QJsonObject{{c.key, classesNode(c.value)}});
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value.toInt()));
        EXPECT_EQ(p.GetMinDurationOfLongInterruptionMinutes(), c.longMin);
        EXPECT_EQ(p.GetMinDurationOfShortInterruption(), c.shortMin);
        EXPECT_EQ(int(p.GetUnitsOfMinDurationOfShortInterruption()), c.units);
        EXPECT_EQ(p.GetRVCThresholdPerMil(), c.rvc);
        if (c.line == nullptr)
            EXPECT_TRUE(lines.all().empty());
        else
            EXPECT_EQ(lines.all(), std::vector<std::string>{c.line});
    }

    NxMonitoringSupplyInterruptionsParams p;
    p.LoadDefaults(IEC62749);
    p.LoadFromJSON(QJsonObject{
        {"HasDuration", classesNode(true)},
        {"DurationNumConfiguration",
         QJsonObject{
             {"DurationNum1", QJsonObject{{"Duration", classesNode(700)}, {"DurationEnabled", classesNode(true)}}},
             {"DurationNum2", QJsonObject{{"Duration", classesNode(20)}, {"DurationEnabled", classesNode(false)}}},
             {"DurationNum3", QJsonObject{{"Duration", classesNode(300)}}},
             {"DurationNum4", QJsonObject{{"Duration", classesNode(150)}, {"DurationEnabled", classesNode(true)}}},
         }}});
    EXPECT_TRUE(p.GetHasDurations());
    EXPECT_EQ(classesSlots(p), (U{150, 700, 0, 0, 0, 0, 0})) << "reading starts from the EN 50160 defaults";

    NxMonitoringSupplyInterruptionsParams copy;
    EXPECT_FALSE(copy == &p);
    copy.CopyFrom(&p);
    EXPECT_TRUE(copy == &p);
}

} // namespace NxMonitoringEventClassesTestCases
