/*
 * Turns trend numbers into texts through one range-checked lookup, on which ToString builds.
 */
#include "ConfigurationEnums/nxtrendnumbertype.h"

namespace NxConf {

namespace {
const char* const tc_c_trendNumberTypeTexts[] = {"Trend1", "Trend2", "Trend3", "Trend4", "Trend started"};
} // namespace

QString NxTrendNumberType::text(int value)
{
    return (value >= 0 && value <= 4) ? QString::fromLatin1(tc_c_trendNumberTypeTexts[value]) : QString();
}

QString NxTrendNumberType::ToString(Enum value)
{
    // No table entry is empty, so an empty result can only mean an unknown value.
    const QString t = text(int(value));
    return t.isEmpty() ? QString::fromLatin1(tc_c_trendNumberTypeTexts[0]) : t;
}

} // namespace NxConf
