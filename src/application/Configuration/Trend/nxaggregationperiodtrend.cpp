/*
 * Maps raw trend frame types to aggregation periods and periods to durations. Both duration
 * methods index one table by the enumerator's value, after a range check that keeps the index
 * inside it.
 */
#include "Configuration/Trend/nxaggregationperiodtrend.h"

namespace NxConf {

namespace {

// The order must follow the AggregationPeriod values: index 1 is 0.2 s and index 15 is 900 s.
// Index 0 only fills the place below the first period.
const float tc_c_aggregationPeriodSeconds[] = {0.0f,   0.2f,   1.0f,    3.0f,    5.0f,    10.0f,  20.0f,
                                               30.0f,  60.0f,  120.0f,  180.0f,  240.0f,  300.0f, 600.0f,
                                               720.0f, 900.0f, 1200.0f, 1800.0f, 3600.0f, 7200.0f};

} // namespace

AggregationPeriod NxAggregationPeriodTrend::toPeriodFromFrame(AggregationPeriod period, NxFrameRaw::NxFrameType type)
{
    switch (type) {
    case NxFrameRaw::FRAME_6:
        return AGGREGATION_200MS;
    case NxFrameRaw::FRAME_7:
        return AGGREGATION_3S;
    case NxFrameRaw::FRAME_8:
        return AGGREGATION_10S;
    case NxFrameRaw::FRAME_9:
        return AGGREGATION_60S;
    case NxFrameRaw::FRAME_10:
        return AGGREGATION_600S;
    case NxFrameRaw::FRAME_11:
        return AGGREGATION_900S;
    case NxFrameRaw::FRAME_12:
        return AGGREGATION_7200S;
    // The period argument matters only here; the frame types above override it.
    default:
        return period;
    }
}

float NxAggregationPeriodTrend::toSeconds(AggregationPeriod period)
{
    if (period < AGGREGATION_200MS || period > AGGREGATION_7200S)
        return 0.0f;
    return tc_c_aggregationPeriodSeconds[period];
}

Nx::NxTimeSpec NxAggregationPeriodTrend::ToTimespec(AggregationPeriod period)
{
    // Handled apart because the cast below would cut 0.2 s down to 0. The other periods are whole
    // seconds and lose nothing.
    if (period == AGGREGATION_200MS)
        return Nx::NxTimeSpec(0, 200000000);
    if (period < AGGREGATION_1S || period > AGGREGATION_7200S)
        return Nx::NxTimeSpec();
    return Nx::NxTimeSpec(static_cast<unsigned int>(tc_c_aggregationPeriodSeconds[period]), 0);
}

} // namespace NxConf
