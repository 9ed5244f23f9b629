#pragma once

#include "Common/nxtimestamp.h"
#include "ConfigurationEnums/nxaggregationperiod.h"
#include "FrameRaw/nxframetype.h"

namespace NxConf {

// The aggregation periods of the trend frames: which period a raw trend frame carries, and
// how long each period lasts.
class NxAggregationPeriodTrend {
public:
    // Types 9 to 15 carry fixed periods (200 ms, 3 s, 10 s, 60 s, 600 s, 900 s, 7200 s); any
    // other type, type 8 included, carries the trend's own period.
    static AggregationPeriod toPeriodFromFrame(AggregationPeriod period, NxFrameRaw::NxFrameType type);
    // The period's length in seconds, as the single-precision table holds it; 0 outside 1 to 19.
    static float toSeconds(AggregationPeriod period);
    // The period as a duration: 200 ms for period 1, whole seconds up to 19, (0, 0) outside.
    static Nx::NxTimeSpec ToTimespec(AggregationPeriod period);
};

} // namespace NxConf
