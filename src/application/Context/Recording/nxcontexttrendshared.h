#pragma once

#include "Common/nxadvancedtimestamp.h"
#include "Configuration/Trend/nxaggregationperiodtrend.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontextrecording.h"

#include <QDateTime>

#include <algorithm>

// What the sources of NxContextTrend share, and only they: the memory warning and the
// conversions between the schedule's dates and the recorder's time stamps.
namespace NxCtx {
namespace NxContextTrendShared {

inline constexpr short W_MEMORY = 1210;

// Period in ms for the date checks: never below a minute.
inline unsigned long long checkPeriodMs(NxConf::AggregationPeriod period)
{
    const unsigned long long ms = NxContextTrend::periodNs(period) / 1000000ULL;
    return std::max<unsigned long long>(ms, NxContextRecording::PROGRAMME_PERIOD_MS);
}

inline QDateTime utcOf(Nx::NxAdvancedTimeSpec const& time)
{
    QDateTime out;
    time.getQDateTime(out, Nx::UTC_ZONE_LABEL, false);
    return out;
}

inline Nx::NxAdvancedTimeSpec stampOf(QDateTime const& utc)
{
    Nx::NxAdvancedTimeSpec stamp;
    stamp.fromQDateTime(utc.toUTC());
    return stamp;
}

} // namespace NxContextTrendShared
} // namespace NxCtx
