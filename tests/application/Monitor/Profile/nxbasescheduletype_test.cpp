#include "Monitor/Profile/nxalarmquickstart.h"
#include "Monitor/Profile/nxbasescheduletype.h"
#include "Monitor/Profile/nxtransientquickstart.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace NxMonit;

namespace NxBasescheduletypeTestCases {

QJsonObject node(QJsonValue const& value)
{
    return QJsonObject{{"Value", value}};
}

// 2023-11-05 16:00:00 and 16:40:00 UTC.
constexpr quint64 tc_c_start = 1699200000;
constexpr quint64 tc_c_stop = tc_c_start + 2400;

QJsonObject fullSchedule()
{
    return QJsonObject{{"Name", node("TREND01")},
                       {"Start", node("2023-11-05_16h00m00+00h00")},
                       {"StopProgrammed", node("2023-11-05_17h00m00+00h00")},
                       {"Stop", node("2023-11-05_16h40m00+02h00")},
                       {"StatusStop", node("Manual")},
                       {"StatusStartTimeSynchro", node("Synchronized")},
                       {"StatusStartTimeType", node("GPS")}};
}

TEST(NxBaseScheduleTypeTest, NamesKeepTheirSearchForm)
{
    NxBaseScheduleType s;
    EXPECT_EQ(s.GetName(), "_");
    s.SetName("Trend 01!");
    EXPECT_EQ(s.GetName(), "T01");
    s.SetName("");
    EXPECT_EQ(s.GetName(), "_");
    s.SetName("abc!");
    EXPECT_EQ(s.GetName(), "_");
}

TEST(NxBaseScheduleTypeTest, FullReadGivesTheOffsetToStartAndProgrammedEnd)
{
    NxBaseScheduleType s;
    s.LoadFromJSON(fullSchedule(), 3600);
    EXPECT_EQ(s.GetName(), "TREND01");
    EXPECT_EQ(s.GetStart().nUTCSec, tc_c_start);
    EXPECT_EQ(s.GetStart().nOffsetSec, 3600);
    EXPECT_EQ(s.GetProgrammedEnd().nUTCSec, tc_c_start + 3600);
    EXPECT_EQ(s.GetProgrammedEnd().nOffsetSec, 3600);
    EXPECT_EQ(s.GetActualEnd().nOffsetSec, 7200) << "the stop's own offset";
    EXPECT_EQ(s.GetEndType(), 1);
    EXPECT_EQ(s.GetTimeSync(), 0);
    EXPECT_EQ(s.GetTimeSource(), 2);
    EXPECT_EQ(s.GetStartStatus(), 0) << "only the setters set the start";

    NxBaseScheduleType copy(s);
    EXPECT_EQ(copy.GetName(), "TREND01");
    EXPECT_EQ(copy.GetActualEnd(), s.GetActualEnd());
}

TEST(NxBaseScheduleTypeTest, UnknownStopReasonIsStoredAsTheFirst)
{
    NxBaseScheduleType s;
    s.SetEndType(4);
    s.LoadFromJSON(QJsonObject{{"StatusStop", node("Power cut")}}, 0);
    EXPECT_EQ(s.GetEndType(), 0) << "never the decoder's unknown value";
    s.LoadFromJSON(QJsonObject{{"StatusStop", node("Memory Full")}}, 0);
    EXPECT_EQ(s.GetEndType(), 2);
}

TEST(NxBaseScheduleTypeTest, StopConditionsTakeOnlyValidValues)
{
    NxBaseScheduleType s;
    s.LoadFromJSON(fullSchedule(), 0);
    s.LoadFromJSON_OnlyStopConditions(QJsonObject{{"Name", node("OTHER")},
                                                  {"Start", node("1999-12-31_23h00m00+00h00")},
                                                  {"StatusStop", node("Unknown")},
                                                  {"StatusStartTimeType", node("Sundial")}});
    EXPECT_EQ(s.GetName(), "TREND01");
    EXPECT_EQ(s.GetStart().nUTCSec, tc_c_start);
    EXPECT_EQ(s.GetEndType(), 1);
    EXPECT_EQ(s.GetTimeSource(), 2);
    s.LoadFromJSON_OnlyStopConditions(QJsonObject{{"Stop", node("2023-11-05_16h40m00+00h00")},
                                                  {"StatusStop", node("Error")},
                                                  {"Start", node("2023-11-05_16h00m05+00h00")}});
    EXPECT_EQ(s.GetActualEnd().nUTCSec, tc_c_stop);
    EXPECT_EQ(s.GetEndType(), 3);
    EXPECT_EQ(s.GetStart().nUTCSec, tc_c_start + 5) << "a valid start is taken";
}

TEST(NxBaseScheduleTypeTest, OtherKeysAreLeftToTheDerivedSchedule)
{
    NxBaseScheduleType s;
    const QJsonObject o{{"Foo", node("Bar")}, {"Name", node("X")}};
    EXPECT_FALSE(s.LoadFromJSONLevel(o, "Foo", 0, false));
    EXPECT_EQ(s.GetName(), "_");
    EXPECT_TRUE(s.LoadFromJSONLevel(o, "Name", 0, false));
    EXPECT_EQ(s.GetName(), "X");
    EXPECT_TRUE(s.LoadFromJSONLevel(o, "Stop", 0, false)) << "a schedule key, even without its value";
}

TEST(NxBaseScheduleTypeTest, StartSettersMarkTheStart)
{
    NxBaseScheduleType s;
    s.SetStartUTC(-1);
    EXPECT_EQ(s.GetStartStatus(), 1);
    EXPECT_EQ(s.GetStart().nUTCSec, quint64(-1)) << "sign-extended";
    s.ResetStartStatus();
    EXPECT_EQ(s.GetStartStatus(), 0);
    s.SetActualEndUTC(100);
    EXPECT_EQ(s.GetActualEnd().nUTCSec, 100u);
    EXPECT_EQ(s.GetStartStatus(), 0);
}

TEST(NxQuickStartTest, CountsOfAlarmAndTransientQuickStarts)
{
    NxAlarmQuickStart alarm;
    EXPECT_EQ(alarm.GetMaxNumAlarms(), 1000u);
    alarm.LoadFromJSON(QJsonObject{{"MaxCount", node(50000)}, {"Title", QJsonObject{{"Name", "Quick 1"}}}});
    EXPECT_EQ(alarm.GetMaxNumAlarms(), 20000u);
    EXPECT_EQ(alarm.GetName(), "Q1");
    alarm.LoadFromJSON(QJsonObject{{"MaxCount", node(-3)}});
    EXPECT_EQ(alarm.GetMaxNumAlarms(), 20000u) << "a negative count is far above the limit";
    EXPECT_EQ(alarm.GetName(), "_") << "read from its defaults";
    alarm.LoadFromJSON(QJsonObject{{"MaxCount", QJsonObject{}}});
    EXPECT_EQ(alarm.GetMaxNumAlarms(), 1u);

    NxTransientQuickStart transient;
    transient.LoadFromJSON(QJsonObject{{"MaxCount", node(50000)}});
    EXPECT_EQ(transient.GetMaxNumTransients(), 50000u);

    NxTest::LogLines log("NxTransientQuickStart");
    transient.SetMaxNumTransients(10);
    transient.SetMaxNumTransients(0);
    transient.SetMaxNumTransients(1001);
    EXPECT_EQ(transient.GetMaxNumTransients(), 10u);
    EXPECT_EQ(log.all(),
              (std::vector<std::string>{"invalid number of transients 0", "invalid number of transients 1001"}));
}

TEST(NxQuickStartTest, NameLevelNeedsAText)
{
    NxAlarmQuickStart q;
    EXPECT_FALSE(q.LoadFromJSONLevel(QJsonObject{}));
    EXPECT_FALSE(q.LoadFromJSONLevel(QJsonObject{{"Name", 5}}));
    EXPECT_TRUE(q.LoadFromJSONLevel(QJsonObject{{"Name", "ab-CD"}}));
    EXPECT_EQ(q.GetName(), "-CD");
}

} // namespace NxBasescheduletypeTestCases
