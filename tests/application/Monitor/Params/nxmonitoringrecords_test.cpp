#include "Monitor/Params/nxflaggingconfig.h"
#include "Monitor/Params/nxmonitoringscheduletype.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <type_traits>

using namespace NxMonit;

namespace NxMonitoringRecordsTestCases {

QJsonObject recordsNode(QJsonValue const& value)
{
    return QJsonObject{{"Value", value}};
}

QJsonObject recordsDisturbance(QJsonValue const& threshold, QJsonValue const& hysteresis)
{
    QJsonObject o;
    if (!threshold.isUndefined())
        o.insert("Threshold", recordsNode(threshold));
    if (!hysteresis.isUndefined())
        o.insert("Hysteresis", recordsNode(hysteresis));
    return o;
}

TEST(NxFlaggingConfigTest, DefaultsOfBothKinds)
{
    NxFlaggingConfig f;
    EXPECT_EQ(f.dipThresholdPerMil, 900u);
    EXPECT_EQ(f.dipHysteresisPerMil, 20u);
    EXPECT_EQ(f.swellThresholdPerMil, 1100u);
    EXPECT_EQ(f.swellHysteresisPerMil, 20u);
    EXPECT_EQ(f.GetInterruptThresholdPerMil(), 50u);
    EXPECT_EQ(f.interruptHysteresisPerMil, 20u);
    EXPECT_EQ(f.GetRVCThresholdPerMil(), 50u);
    EXPECT_EQ(f.rvcHysteresisPerMil, 25u);
    f.SetMonitoringSettingsToDefault();
    EXPECT_EQ(f.GetRVCThresholdPerMil(), 10u);
    EXPECT_EQ(f.rvcHysteresisPerMil, 50u);
    EXPECT_EQ(f.dipThresholdPerMil, 900u);
    NxFlaggingConfig g;
    g = f;
    EXPECT_EQ(g.rvcHysteresisPerMil, 50u);
}

TEST(NxFlaggingConfigTest, DocumentPercentsBecomePerMil)
{
    const QJsonValue none = QJsonValue(QJsonValue::Undefined);
    struct Case {
        const char* kind;
        QJsonValue threshold, hysteresis;
        quint32 NxFlaggingConfig::*thresholdField;
        quint32 NxFlaggingConfig::*hysteresisField;
        quint32 threshold_, hysteresis_;
    } cases[] = {
        {"DisturbanceDip", 90, 2, &NxFlaggingConfig::dipThresholdPerMil, &NxFlaggingConfig::dipHysteresisPerMil, 900,
         20},
        {"DisturbanceDip", 120, -1, &NxFlaggingConfig::dipThresholdPerMil, &NxFlaggingConfig::dipHysteresisPerMil,
         1000, 0},
        {"DisturbanceDip", -5, 2.55, &NxFlaggingConfig::dipThresholdPerMil, &NxFlaggingConfig::dipHysteresisPerMil, 0,
         26},
        {"DisturbanceSwell", 90, 1, &NxFlaggingConfig::swellThresholdPerMil,
         &NxFlaggingConfig::swellHysteresisPerMil, 1000, 10},
        {"DisturbanceSwell", 115, none, &NxFlaggingConfig::swellThresholdPerMil,
         &NxFlaggingConfig::swellHysteresisPerMil, 1150, 0},
        {"DisturbanceRvc", "3.3", 5, &NxFlaggingConfig::rvcThresholdPerMil, &NxFlaggingConfig::rvcHysteresisPerMil,
         33, 50},
        {"DisturbanceInterrupt", 5, -2, &NxFlaggingConfig::interruptThresholdPerMil,
         &NxFlaggingConfig::interruptHysteresisPerMil, 50, 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.kind);
        NxFlaggingConfig f;
        f.LoadFromJSON(QJsonObject{{c.kind, recordsDisturbance(c.threshold, c.hysteresis)}});
        EXPECT_EQ(f.*c.thresholdField, c.threshold_);
        EXPECT_EQ(f.*c.hysteresisField, c.hysteresis_);
    }
    NxFlaggingConfig f;
    f.LoadFromJSON(QJsonObject{});
    EXPECT_EQ(f.dipThresholdPerMil, 0u) << "every field is written";
    EXPECT_EQ(f.GetRVCThresholdPerMil(), 0u);
    EXPECT_EQ(f.swellThresholdPerMil, 1000u);
}

static_assert(std::has_virtual_destructor_v<NxMonitoringScheduleType>, "deleted through its base's users");
static_assert(std::is_base_of_v<NxBaseScheduleType, NxMonitoringScheduleType>, "a campaign schedule");

TEST(NxMonitoringScheduleTypeTest, StopConditionsOfTheStartedRecordings)
{
    NxMonitoringScheduleType s;
    EXPECT_EQ(s.GetStopAlarmEndType(), 0);
    s.LoadFromJSON(QJsonObject{{"Name", recordsNode("SITE 4")},
                               {"StopAlarm", QJsonObject{{"StatusStop", recordsNode("Memory Full")},
                                                         {"stop", recordsNode("2024-03-05_10h20m30+01h00")}}},
                               {"stoptrend", QJsonObject{{"statusstop", recordsNode("Manual")}}},
                               {"StopTransient", QJsonObject{{"StatusStop", recordsNode("Unknown")}}}},
                   0);
    EXPECT_EQ(s.GetName(), "SITE4") << "the base schedule reads its own keys";
    EXPECT_EQ(s.GetStopAlarmEndType(), 2);
    EXPECT_TRUE(s.GetStopAlarmTime().GetIsValidYear());
    EXPECT_EQ(s.GetStopTrendEndType(), 1);
    EXPECT_EQ(s.GetStopTransientEndType(), 0) << "an unknown end leaves the end type";
    EXPECT_FALSE(s.GetStopTransientTime().GetIsValidYear());

    s.LoadFromJSON(QJsonObject{{"StopTrend", QJsonObject{{"StatusStop", recordsNode("Unknown")}}}}, 0);
    EXPECT_EQ(s.GetStopTrendEndType(), 1);

    s.Init();
    EXPECT_EQ(s.GetStopAlarmEndType(), 0);
    EXPECT_FALSE(s.GetStopAlarmTime().GetIsValidYear());
    EXPECT_EQ(s.GetName(), "_");
}

} // namespace NxMonitoringRecordsTestCases
