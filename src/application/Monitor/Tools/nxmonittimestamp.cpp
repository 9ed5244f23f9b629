/*
 * Does the arithmetic, comparison and conversion of a time kept as 32-bit seconds plus
 * nanoseconds. Sums and products are formed in 64 bits and stored only once the seconds are known
 * to be below 2^32; otherwise the value is logged and both fields go to 0. The comparisons expect
 * the nanoseconds to be below one second, which the arithmetic restores by carrying.
 */
#include "Monitor/Tools/nxmonittimestamp.h"

#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxloggeronce.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/nxtimeandoffset.h"
#include "Monitor/Tools/pubnxlogger.h"

namespace NxMonit {

namespace {

NxLoggerOnce o_g_timestampLog("NxTimeAndOffset");

constexpr quint32 tc_c_timestampNsPerSecond = 1000000000u;
constexpr qint64 tc_c_timestampSecondsLimit = 0x100000000ll;

template <typename T>
void logTimestamp(const char* format, T const& value)
{
    o_g_timestampLog.ensure();
    NxLogger::instance()->info(QStringLiteral("NxTimeAndOffset"), format, value);
}

} // namespace

NxTimespec::NxTimespec(qint64 seconds, quint32 nanoseconds) : nNanoSec(nanoseconds)
{
    // When the seconds are refused, nSec keeps its default of 0 while the nanoseconds passed in
    // stay.
    if (seconds >= 0 && seconds < tc_c_timestampSecondsLimit) {
        nSec = quint32(seconds);
        return;
    }
    logTimestamp("invalid number of seconds {}", seconds);
}

void NxTimespec::Init()
{
    nSec = 0;
    nNanoSec = 0;
}

void NxTimespec::SetFromCTimeAndNanoSec(QDateTime const& t, quint32 nanoseconds)
{
    // An invalid date becomes -1 and so takes the same refusal path as a time out of range. The
    // milliseconds of t are dropped; the fraction comes from the argument alone.
    const qint64 seconds = t.isValid() ? t.toMSecsSinceEpoch() / 1000 : -1;
    if (seconds >= 0 && seconds < tc_c_timestampSecondsLimit) {
        nSec = quint32(seconds);
        nNanoSec = nanoseconds;
        return;
    }
    logTimestamp("invalid number of seconds {}", seconds);
    Init();
}

QDateTime NxTimespec::GetCTime() const
{
    return QDateTime::fromMSecsSinceEpoch(qint64(nSec) * 1000, Qt::UTC);
}

bool NxTimespec::GetIsValidYear() const
{
    return nSec >= 946684800u;
}

double NxTimespec::GetDouble() const
{
    // Near 2^32 seconds a double resolves only about half a microsecond, so single nanoseconds do
    // not survive here.
    return double(nSec) + double(nNanoSec) / 1e9;
}

bool NxTimespec::EqualUTC(NxTimeAndOffset const& t) const
{
    return t.nUTCSec < quint64(tc_c_timestampSecondsLimit) && t.nUTCSec == nSec && t.nNanoSec == nNanoSec;
}

bool NxTimespec::LessThanUTC(NxTimeAndOffset const& t) const
{
    return quint64(nSec) < t.nUTCSec || (quint64(nSec) == t.nUTCSec && nNanoSec < t.nNanoSec);
}

bool NxTimespec::GreaterThanUTC(NxTimeAndOffset const& t) const
{
    return !EqualUTC(t) && !LessThanUTC(t);
}

NxTimespec& NxTimespec::operator+=(NxTimespec const& o)
{
    // The carry moves whole seconds out of the nanoseconds: 0.7 s + 0.6 s gives 1300000000 ns,
    // stored as 1 s and 300000000 ns.
    const quint64 ns = quint64(nNanoSec) + o.nNanoSec;
    const quint64 seconds = quint64(nSec) + o.nSec + ns / tc_c_timestampNsPerSecond;
    if (seconds >= quint64(tc_c_timestampSecondsLimit)) {
        logTimestamp("invalid uint64_t value {}", seconds);
        Init();
        return *this;
    }
    nSec = quint32(seconds);
    nNanoSec = quint32(ns % tc_c_timestampNsPerSecond);
    return *this;
}

NxTimespec& NxTimespec::operator*=(unsigned k)
{
    const double product = GetDouble() * k;
    const quint64 t = quint64(k) * nNanoSec;
    const quint64 seconds = quint64(nSec) * k + t / tc_c_timestampNsPerSecond;
    // The double decides as the rule says; the exact sum guards its last rounding.
    if (product >= 4294967296.0 || seconds >= quint64(tc_c_timestampSecondsLimit)) {
        logTimestamp("invalid float value {}", product);
        Init();
        return *this;
    }
    nSec = quint32(seconds);
    nNanoSec = quint32(t % tc_c_timestampNsPerSecond);
    return *this;
}

void NxTimespec::IncrementMilliseconds(int ms)
{
    // Working on one signed nanosecond total lets a negative step borrow from the seconds: 5 s
    // less 1 ms gives 4 s and 999000000 ns.
    const qint64 total = qint64(nSec) * tc_c_timestampNsPerSecond + nNanoSec + qint64(ms) * 1000000;
    const qint64 seconds = total / tc_c_timestampNsPerSecond;
    // The sign is tested on the total because division truncates towards zero: -1 ms would give 0
    // seconds and pass.
    if (total < 0 || seconds >= tc_c_timestampSecondsLimit) {
        logTimestamp("invalid number of seconds {}", total < 0 ? -1 : seconds);
        Init();
        return;
    }
    nSec = quint32(seconds);
    nNanoSec = quint32(total % tc_c_timestampNsPerSecond);
}

void NxTimespec::CopyToNxTimeAndOffset(NxTimeAndOffset& target, int offsetSeconds) const
{
    target.nUTCSec = nSec;
    target.nNanoSec = nNanoSec;
    target.nOffsetSec = offsetSeconds;
}

void NxTimespec::CopyToTimeAndOffsetZeltor3(NxTimeAndOffset& target, int offsetSeconds) const
{
    CopyToNxTimeAndOffset(target, offsetSeconds);
}

void NxTimespec::AddToNxTimeAndOffset(NxTimeAndOffset& target) const
{
    // Only the nanoseconds are normalised; the sum has no 32-bit limit here, and the target's
    // offset stays as it was.
    quint64 ns = quint64(target.nNanoSec) + nNanoSec;
    quint64 seconds = target.nUTCSec + nSec;
    if (ns >= tc_c_timestampNsPerSecond) {
        seconds += ns / tc_c_timestampNsPerSecond;
        ns %= tc_c_timestampNsPerSecond;
    }
    target.nUTCSec = seconds;
    target.nNanoSec = quint32(ns);
}

QString FormatLocaleTimeNanosec(NxTimespec ts)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(qint64(ts.nSec) * 1000, Qt::LocalTime);
    // Whole seconds come from the date and the fraction is passed apart. Trailing zeros are
    // dropped, so 500000000 ns ends in ".5".
    return FormatLocaleTime(local, ts.nNanoSec * 1e-9, 9, false, false);
}

} // namespace NxMonit
