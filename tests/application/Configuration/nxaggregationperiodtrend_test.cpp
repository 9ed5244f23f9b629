/*
 * Checks the conversions around a trend's aggregation period: from the recorded period and a frame
 * type to the period that applies, and from a period to float seconds or to a time stamp. Periods
 * run from 1 to 19, and numbers outside that range give zero instead of an error.
 */
#include "Configuration/Trend/nxaggregationperiodtrend.h"

#include <gtest/gtest.h>

namespace NxAggregationPeriodTrendTestCases {

using NxConf::NxAggregationPeriodTrend;

TEST(NxAggregationPeriodTrendTest, TrendFramesCarryTheirOwnPeriods)
{
    struct Case {
        NxFrameRaw::NxFrameType type;
        NxConf::AggregationPeriod expected;
    };
    // The trend is recorded every 20 s: only type 8 and the types outside 9 to 15 keep it.
    const Case cases[] = {
        {NxFrameRaw::FRAME_5, NxConf::AGGREGATION_20S},   {NxFrameRaw::FRAME_6, NxConf::AGGREGATION_200MS},
        {NxFrameRaw::FRAME_7, NxConf::AGGREGATION_3S},    {NxFrameRaw::FRAME_8, NxConf::AGGREGATION_10S},
        {NxFrameRaw::FRAME_9, NxConf::AGGREGATION_60S},   {NxFrameRaw::FRAME_10, NxConf::AGGREGATION_600S},
        {NxFrameRaw::FRAME_11, NxConf::AGGREGATION_900S}, {NxFrameRaw::FRAME_12, NxConf::AGGREGATION_7200S},
        {NxFrameRaw::FRAME_1A, NxConf::AGGREGATION_20S},  {NxFrameRaw::FRAME_10MIN, NxConf::AGGREGATION_20S},
    };
    for (Case const& c : cases)
        EXPECT_EQ(NxAggregationPeriodTrend::toPeriodFromFrame(NxConf::AGGREGATION_20S, c.type), c.expected) << c.type;
}

TEST(NxAggregationPeriodTrendTest, SecondsOfEachPeriod)
{
    // Listed in enumeration order from period 1, hence the index p - 1 below.
    const float expected[] = {0.2f, 1, 3, 5, 10, 20, 30, 60, 120, 180, 240, 300, 600, 720, 900, 1200, 1800, 3600, 7200};
    for (int p = 1; p <= 19; ++p)
        EXPECT_EQ(NxAggregationPeriodTrend::toSeconds(NxConf::AggregationPeriod(p)), expected[p - 1]) << p;
    EXPECT_EQ(NxAggregationPeriodTrend::toSeconds(NxConf::AGGREGATION_NONE), 0.0f);
    // 20 is the first number past the last period.
    EXPECT_EQ(NxAggregationPeriodTrend::toSeconds(NxConf::AggregationPeriod(20)), 0.0f);
}

TEST(NxAggregationPeriodTrendTest, PeriodAsADuration)
{
    struct Case {
        int period;
        unsigned int seconds;
        unsigned int nanoseconds;
    };
    // Period 1 is the one with a fraction. The nanoseconds must be exactly 200000000, although
    // 0.2f is really about 0.200000003 and would show as 200000002 if scaled in double precision.
    // Periods 0 and 20 give a zero duration, which is a valid stamp, so callers cannot spot them
    // with isValid().
    const Case cases[] = {{1, 0, 200000000}, {2, 1, 0}, {8, 60, 0}, {19, 7200, 0}, {0, 0, 0}, {20, 0, 0}};
    for (Case const& c : cases) {
        const Nx::NxTimeSpec t = NxAggregationPeriodTrend::ToTimespec(NxConf::AggregationPeriod(c.period));
        EXPECT_EQ(t.seconds, c.seconds) << c.period;
        EXPECT_EQ(t.nanoseconds, c.nanoseconds) << c.period;
    }
}

} // namespace NxAggregationPeriodTrendTestCases
