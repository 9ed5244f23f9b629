#include "tools/Duration/nxduration.h"

namespace NxTools {

namespace {
constexpr unsigned long long NS_PER_DAY = 86400000000000ull;
constexpr unsigned long long NS_PER_HOUR = 3600000000000ull;
constexpr unsigned long long NS_PER_MINUTE = 60000000000ull;
constexpr unsigned long long NS_PER_SECOND = 1000000000ull;
constexpr unsigned long long NS_PER_HUNDREDTH = 10000000ull;

QString twoUnits(unsigned long long first, const char* unit, unsigned long long second)
{
    return QString::number(first) + QLatin1String(unit) + QStringLiteral("%1").arg(second, 2, 10, QLatin1Char('0'));
}
} // namespace

QString NxDuration::toString() const
{
    // Each part below the second unit is dropped, never rounded.
    const unsigned long long days = m_ns / NS_PER_DAY;
    if (days >= 9999)
        return QStringLiteral("> 9999d");
    unsigned long long rest = m_ns % NS_PER_DAY;
    const unsigned long long hours = rest / NS_PER_HOUR;
    if (days != 0)
        return twoUnits(days, "d", hours);
    rest %= NS_PER_HOUR;
    const unsigned long long minutes = rest / NS_PER_MINUTE;
    if (hours != 0)
        return twoUnits(hours, "h", minutes);
    rest %= NS_PER_MINUTE;
    const unsigned long long seconds = rest / NS_PER_SECOND;
    if (minutes != 0)
        return twoUnits(minutes, "min", seconds);
    rest %= NS_PER_SECOND;
    const unsigned long long hundredths = rest / NS_PER_HUNDREDTH;
    if (seconds != 0)
        return twoUnits(seconds, "s", hundredths);
    if (hundredths != 0)
        return twoUnits(0, "s", hundredths);
    return QStringLiteral("< 0s00");
}

} // namespace NxTools
