/*
 * Keeps an instant as UTC seconds and nanoseconds beside an offset in seconds that matters only
 * when local time is set, shown, saved or loaded. Setters and the text loader fill these fields,
 * arithmetic and rounding change them while carrying nanoseconds into seconds, and formatters read
 * them through the adjusted local time. Zero seconds stand for the invalid time, and anything
 * before 2000 counts as invalid in durations and texts. The offset has to be set before a local
 * time is taken over, because that conversion subtracts it.
 */
#include "Monitor/Tools/nxtimeandoffset.h"

#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxloggeronce.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace NxMonit {

namespace {

NxLoggerOnce o_g_timeLog("NxTimeAndOffset");

constexpr quint64 tc_c_firstSecondOf2000 = 946684800ull;
constexpr qint64 tc_c_instantNsPerSecond = 1000000000;
// The last second of the year 9999: beyond it the date library has no calendar.
constexpr qint64 tc_c_lastCalendarSecond = 253402300799ll;

template <typename T>
void logInfo(const char* format, T const& value)
{
    o_g_timeLog.ensure();
    NxLogger::instance()->info(QStringLiteral("NxTimeAndOffset"), format, value);
}

// Adds a signed count of seconds and nanoseconds exactly; an instant before the epoch
// becomes the invalid time (seconds and nanoseconds 0).
void addExact(NxTimeAndOffset& t, __int128 seconds, __int128 nanoseconds)
{
    // The 128-bit sums hold any product or difference the callers pass, so the range is tested
    // once, at the end. Adding -200000000 ns to 10 s 100000000 ns leaves -100000000 ns, which
    // borrows a second and becomes 9 s 900000000 ns.
    __int128 ns = __int128(t.nNanoSec) + nanoseconds;
    __int128 s = __int128(t.nUTCSec) + seconds + ns / tc_c_instantNsPerSecond;
    ns %= tc_c_instantNsPerSecond;
    if (ns < 0) {
        ns += tc_c_instantNsPerSecond;
        --s;
    }
    if (s < 0 || s > __int128(std::numeric_limits<quint64>::max())) {
        t.SetToInvalidYear();
        return;
    }
    t.nUTCSec = quint64(s);
    t.nNanoSec = quint32(ns);
}

// The local time as a date-time carrying the local calendar fields; invalid out of range.
QDateTime localDateTime(quint64 localSeconds)
{
    // The unsigned test also catches a local time that wrapped below zero, since that shows up as
    // a huge number.
    if (localSeconds > quint64(tc_c_lastCalendarSecond))
        return QDateTime();
    // The offset is already inside the seconds. Marking them as UTC keeps Qt from applying the
    // system's time zone on top.
    return QDateTime::fromSecsSinceEpoch(qint64(localSeconds), Qt::UTC);
}

QString invalidText()
{
    return GetResourceString(612);
}

// sscanf-like reading of a time text, bounded by the text: a number skips blanks, takes a
// sign and at least one digit (saturated far beyond any calendar field); any other
// character of the layout must be the next one.
class TimeTextReader {
public:
    explicit TimeTextReader(QByteArray const& text) : m_p(text.constData()), m_end(text.constData() + text.size()) {}

    // The position moves past sign and digits only on success; a failed read consumes nothing but
    // blanks and leaves value untouched.
    bool number(long long& value)
    {
        while (m_p < m_end && (*m_p == ' ' || (*m_p >= '\t' && *m_p <= '\r')))
            ++m_p;
        const char* p = m_p;
        bool negative = false;
        if (p < m_end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        if (p >= m_end || *p < '0' || *p > '9')
            return false;
        long long v = 0;
        // The cap keeps v * 10 within 64 bits for any number of digits, and later products such as
        // hours times 3600 fit as well.
        for (; p < m_end && *p >= '0' && *p <= '9'; ++p)
            v = std::min(v * 10 + (*p - '0'), 100000000000ll);
        m_p = p;
        value = negative ? -v : v;
        return true;
    }
    bool literal(char c)
    {
        if (m_p >= m_end || *m_p != c)
            return false;
        ++m_p;
        return true;
    }
    bool anyChar()
    {
        if (m_p >= m_end)
            return false;
        ++m_p;
        return true;
    }

private:
    const char* m_p;
    const char* m_end;
};

} // namespace

void NxTimeAndOffset::Init()
{
    nUTCSec = 0;
    nNanoSec = 0;
    nOffsetSec = 0;
}

// Unlike Init, this keeps the offset, so a time set afterwards is still shown in the same zone.
void NxTimeAndOffset::SetToInvalidYear()
{
    nUTCSec = 0;
    nNanoSec = 0;
}

void NxTimeAndOffset::SetTimeZone(int offsetSeconds)
{
    nOffsetSec = offsetSeconds;
}

void NxTimeAndOffset::SetFromDouble(double utcSeconds)
{
    // Written as a negated comparison so that NaN takes this branch too, along with zero and
    // negative values.
    if (!(utcSeconds > 0.0)) {
        SetToInvalidYear();
        return;
    }
    const double whole = std::floor(utcSeconds);
    const qint64 seconds = GetRoundedInt64FromFloat(whole);
    // Infinity minus infinity would be NaN, so an infinite input takes no fraction; its seconds
    // are clamped to the 64-bit range.
    qint64 ns = std::isfinite(utcSeconds) ? GetRoundedInt64FromFloat((utcSeconds - whole) * 1e9) : 0;
    nUTCSec = quint64(seconds);
    // A fraction such as 0.9999999999 rounds to 1000000000 ns, which must become a whole second to
    // keep the nanoseconds below one second.
    if (ns >= tc_c_instantNsPerSecond) {
        ns = 0;
        ++nUTCSec;
    }
    nNanoSec = quint32(ns);
}

void NxTimeAndOffset::SetFromLocalTime(QDateTime const& local)
{
    // Uses the offset already held: with 7200, a date-time whose epoch seconds read 13:00 is
    // stored as 11:00 UTC.
    const qint64 seconds = local.toMSecsSinceEpoch() / 1000 - nOffsetSec;
    if (!local.isValid() || seconds < 0) {
        SetToInvalidYear();
        return;
    }
    nUTCSec = quint64(seconds);
}

// Judges the UTC seconds alone. The local date can still fall in 1999 with a negative offset, so
// the date formatters test the local year as well.
bool NxTimeAndOffset::GetIsValidYear() const
{
    return nUTCSec >= tc_c_firstSecondOf2000;
}

double NxTimeAndOffset::GetUTCDouble() const
{
    // At present-day seconds, neighbouring doubles lie about 0.24 microseconds apart, so single
    // nanoseconds are lost here. Use GetDurationTo for differences.
    return double(nUTCSec) + double(nNanoSec) * 1e-9;
}

double NxTimeAndOffset::GetDurationTo(NxTimeAndOffset const& end) const
{
    bool valid = false;
    return GetDurationTo(end, valid);
}

double NxTimeAndOffset::GetDurationTo(NxTimeAndOffset const& end, bool& valid) const
{
    // An invalid end on either side gives 0.0, which only this flag tells apart from two equal
    // times.
    valid = GetIsValidYear() && end.GetIsValidYear();
    if (!valid)
        return 0.0;
    // Seconds apart first, so that nanoseconds survive the double.
    const double seconds = end.nUTCSec >= nUTCSec ? double(end.nUTCSec - nUTCSec) : -double(nUTCSec - end.nUTCSec);
    // The nanosecond part may be negative: from 10 s 900 ms to 12 s 100 ms gives 2 - 0.8 = 1.2 s.
    return seconds + (double(end.nNanoSec) - double(nNanoSec)) * 1e-9;
}

// An unsigned result cannot run backwards, so an end that is invalid or not later than this time
// gives 0.
quint64 NxTimeAndOffset::GetDurationToMS(NxTimeAndOffset const& end) const
{
    bool valid = false;
    const double duration = GetDurationTo(end, valid);
    if (!valid || !(duration > 0.0))
        return 0;
    return GetRoundedULONGLONGFromFloat(duration * 1000.0);
}

quint64 NxTimeAndOffset::GetRoundedULONGLONGFromFloat(double value)
{
    if (value == 0.0)
        return 0;
    if (value < 0.0) {
        logInfo("invalid negative float value {}", value);
        return 0;
    }
    if (std::isnan(value)) {
        logInfo("invalid float value {}", value);
        return 0;
    }
    // Adding a half and truncating rounds to nearest: 1499.6 becomes 1500.1 and then 1500. The
    // bound is 2 to the power 64, since converting a double that large to 64 bits is undefined.
    const double r = value + 0.5;
    if (r >= 0x1p64) {
        logInfo("invalid float value {}", value);
        return std::numeric_limits<quint64>::max();
    }
    return quint64(r);
}

NxTimeAndOffset NxTimeAndOffset::operator-(NxTimeAndOffset const& other) const
{
    NxTimeAndOffset span(*this);
    span.nUTCSec = nUTCSec - other.nUTCSec; // a span: unsigned like its operands
    if (nNanoSec < other.nNanoSec) {
        // Borrows a second when the nanoseconds fall short: 5 s 200 ms minus 3 s 700 ms gives 500
        // ms here, and the 2 s drop to 1 s. Subtracting a later time wraps the seconds.
        span.nNanoSec = quint32(tc_c_instantNsPerSecond - other.nNanoSec + nNanoSec);
        --span.nUTCSec;
    } else {
        span.nNanoSec = nNanoSec - other.nNanoSec;
    }
    span.nOffsetSec = qint32(qint64(nOffsetSec) - qint64(other.nOffsetSec));
    return span;
}

void NxTimeAndOffset::IncrementSeconds(int n)
{
    addExact(*this, n, 0);
}

void NxTimeAndOffset::IncrementSecondsDouble(double seconds)
{
    if (!std::isfinite(seconds)) {
        logInfo("invalid float value {}", seconds);
        return;
    }
    // Whole seconds and nanoseconds apart: a double of today's seconds keeps no nanoseconds.
    const double whole = std::floor(seconds);
    // Rounding down keeps the fraction non-negative: -0.25 becomes -1 s plus 750000000 ns. A
    // fraction that rounds up to a full second is carried by addExact.
    addExact(*this, GetRoundedInt64FromFloat(whole), GetRoundedInt64FromFloat((seconds - whole) * 1e9));
}

void NxTimeAndOffset::IncrementAggregations(unsigned aggSec, int count)
{
    // Period 0 stands for 200 ms. Seven such periods add 1.4 s, and a negative count steps back.
    if (aggSec == 0)
        addExact(*this, 0, __int128(count) * 200000000);
    else
        addExact(*this, __int128(aggSec) * count, 0);
}

void NxTimeAndOffset::DecrementAggregation(unsigned aggSec)
{
    if (aggSec == 0) {
        addExact(*this, 0, -200000000);
        return;
    }
    // Tested before subtracting because the seconds are unsigned and would wrap to a far future
    // time.
    if (nUTCSec >= aggSec) {
        nUTCSec -= aggSec;
        return;
    }
    logInfo("nUTCSec {} < nSeconds_0For200ms", nUTCSec);
    SetToInvalidYear();
}

void NxTimeAndOffset::RoundToMillisec()
{
    // Halves round up: 1499999 ns gives 1 ms and 1500000 ns gives 2 ms. From 999500000 ns the
    // result is 1000 ms, hence the carry below.
    quint32 q = nNanoSec / 1000000;
    if (nNanoSec % 1000000 > 499999)
        ++q;
    quint64 ns = quint64(q) * 1000000;
    if (ns >= quint64(tc_c_instantNsPerSecond)) {
        ns -= quint64(tc_c_instantNsPerSecond);
        ++nUTCSec;
    }
    nNanoSec = quint32(ns);
    // From here on, AddToStringDuration prints durations starting at this time in whole
    // milliseconds.
    bRounded = true;
}

void NxTimeAndOffset::RoundToAggregation(int aggSec)
{
    if (aggSec < 0) {
        logInfo("invalid aggregation period {}", aggSec);
        return;
    }
    if (aggSec == 0) {
        // Period 0 rounds to fifths of a second: 300 ms goes up to 400 ms, and 900 ms reaches a
        // full second and is carried.
        quint64 q = nNanoSec / 200000000;
        if (nNanoSec % 200000000 > 99999999)
            ++q;
        quint64 ns = q * 200000000;
        if (ns >= quint64(tc_c_instantNsPerSecond)) {
            ns -= quint64(tc_c_instantNsPerSecond);
            ++nUTCSec;
        }
        nNanoSec = quint32(ns);
    } else {
        if (nNanoSec > 499999999)
            ++nUTCSec;
        nNanoSec = 0;
        const quint64 period = quint64(aggSec);
        // Periods are counted from the UTC epoch, not from local midnight. With a period of 600,
        // second 899 goes to 600 and second 900 to 1200.
        nUTCSec = (nUTCSec + period / 2) / period * period;
    }
    bRounded = true;
}

quint64 NxTimeAndOffset::GetTimeAdjustedLocal() const
{
    // A negative offset turns into a huge unsigned number, and the wrapping addition then
    // subtracts it: 7200 with offset -3600 gives 3600. An offset reaching below the epoch wraps to
    // a value that localDateTime rejects.
    return nUTCSec + quint64(qint64(nOffsetSec));
}

QDateTime NxTimeAndOffset::GetLocalTime() const
{
    return localDateTime(GetTimeAdjustedLocal());
}

QString NxTimeAndOffset::FormatLocaleDate() const
{
    const QDateTime local = GetLocalTime();
    if (!GetIsValidYear() || !local.isValid() || local.date().year() < 2000)
        return invalidText();
    return local.toString(QStringLiteral("dd/MM/yyyy"));
}

QString NxTimeAndOffset::FormatLocaleTimeNanosec() const
{
    QDateTime local = TimeTToQDateTime(nUTCSec);
    // The offset is added only to a valid date-time; an earlier one stays invalid and
    // FormatLocaleTime answers with the text 612.
    if (local.isValid())
        local = local.addSecs(nOffsetSec);
    return FormatLocaleTime(local, nNanoSec * 1e-9, 9, false, false);
}

QString NxTimeAndOffset::FormatLocaleTimeMillisec() const
{
    QDateTime local = TimeTToQDateTime(nUTCSec);
    if (local.isValid())
        local = local.addSecs(nOffsetSec);
    return FormatLocaleTime(local, nNanoSec * 1e-9, 3, false, false);
}

void NxTimeAndOffset::AddToStringsDateTime(QString& dateText, QString& timeText, unsigned digits,
                                           bool exactDigits) const
{
    const quint64 localSeconds = GetTimeAdjustedLocal();
    const QDateTime local = GetLocalTime();
    // The calendar limit comes before TimeTYearValid so that the cast to a signed number cannot
    // overflow. Date and time fail together, each receiving the text 612.
    if (!GetIsValidYear() || localSeconds > quint64(tc_c_lastCalendarSecond) || !TimeTYearValid(qint64(localSeconds))
        || !local.isValid() || local.date().year() < 2000) {
        dateText.append(invalidText());
        timeText.append(invalidText());
        return;
    }
    const QString date = local.toString(QStringLiteral("M/d/yyyy"));
    if (!date.isEmpty())
        dateText.append(date);
    timeText.append(FormatLocaleTime(local, nNanoSec / 1e9, digits, exactDigits, false));
}

void NxTimeAndOffset::AddToStringDateTime(QString& text, unsigned digits, bool exactDigits) const
{
    QString date;
    QString time;
    AddToStringsDateTime(date, time, digits, exactDigits);
    text.append(date).append(QLatin1Char(' ')).append(time);
}

// The time goes into a local string that is dropped, so the number of digits passed has no effect.
void NxTimeAndOffset::AddToStringDate(QString& text) const
{
    QString time;
    AddToStringsDateTime(text, time, 9, false);
}

void NxTimeAndOffset::AddToStringTime(QString& text, unsigned digits, bool exactDigits) const
{
    QString date;
    AddToStringsDateTime(date, text, digits, exactDigits);
}

void NxTimeAndOffset::AddToStringDuration(QString& text, NxTimeAndOffset const& end, bool plusSign,
                                          double orderOfMagnitude) const
{
    bool valid = false;
    double duration = GetDurationTo(end, valid);
    // Rounding comes before the sign test, so a duration that rounds to zero gets no plus sign.
    if (orderOfMagnitude != 0.0)
        SetToOrderOfMagnitude(orderOfMagnitude, duration);
    if (!valid) {
        text.append(invalidText());
        return;
    }
    if (plusSign && duration > 0.0)
        text.append(QLatin1Char('+'));
    if (!bRounded) {
        NxMonit::AddToStringDuration(text, duration);
        return;
    }
    // Sign and amount are written separately, so that the division and remainder below work on a
    // non-negative number: -1.5 s becomes a minus sign, 1 s and 500 ms.
    qint64 ms = GetRoundedInt64FromFloat(duration * 1000.0);
    if (ms < 0) {
        text.append(QLatin1Char('-'));
        ms = ms == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -ms;
    }
    const long seconds = long(ms / 1000);
    NxMonit::AddToStringDuration(text, &seconds, int(ms % 1000));
}

void NxTimeAndOffset::LoadFromJSONString(QString const& text)
{
    Init();
    if (text.isEmpty())
        return;
    const QByteArray latin1 = text.toLatin1();
    // The letter s occurs only after the seconds, so its presence tells the layout with
    // nanoseconds from the one without.
    const bool withSubSeconds = latin1.contains('s');
    // year, month, day, hour, minute, second, nanoseconds, offset hours, offset minutes
    long long f[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    bool nanosecondsRead = false;
    TimeTextReader in(latin1);
    // The lambda lets reading stop at the first mismatch while the fields read so far are kept and
    // the rest stay 0. In 2024-5-17_13h5m9s250000000+2h0 all nine are filled, and a text ending
    // after the seconds has offset 0.
    [&] {
        if (!in.number(f[0]) || !in.literal('-') || !in.number(f[1]) || !in.literal('-') || !in.number(f[2])
            || !in.literal('_') || !in.number(f[3]) || !in.literal('h') || !in.number(f[4]) || !in.literal('m')
            || !in.number(f[5]))
            return;
        if (withSubSeconds) {
            if (!in.literal('s') || !in.number(f[6]))
                return;
            nanosecondsRead = true;
        }
        if (!in.anyChar() || !in.number(f[7]) || !in.literal('h'))
            return;
        // The result is ignored because missing offset minutes simply count as 0.
        in.number(f[8]);
    }();

    if (nanosecondsRead && (f[6] < 0 || f[6] >= tc_c_instantNsPerSecond))
        return; // a sub-second count that is no fraction of a second forms no instant
    const qint64 sign = latin1.contains('+') ? 1 : -1;
    const qint64 offset = sign * (f[7] * 3600 + f[8] * 60);
    if (offset < std::numeric_limits<qint32>::min() || offset > std::numeric_limits<qint32>::max())
        return;
    // A year that is too early or unreadable leaves the seconds at 0, which GetIsValidYear
    // rejects.
    if (f[0] < 2000) {
        nNanoSec = quint32(f[6]);
        return;
    }
    if (f[0] > 9999)
        return;
    // Clamping before the cast keeps huge fields from being cut down to a plausible int; -1 and 99
    // are still outside every valid field.
    const QDate date(int(f[0]), int(std::clamp(f[1], -1ll, 99ll)), int(std::clamp(f[2], -1ll, 99ll)));
    const QTime time(int(std::clamp(f[3], -1ll, 99ll)), int(std::clamp(f[4], -1ll, 99ll)),
                     int(std::clamp(f[5], -1ll, 99ll)));
    if (!date.isValid() || !time.isValid())
        return; // month 13, day 32, hour 25: no date, the invalid time
    // The fields are local time, so the offset is taken off: 13:05:09 with +2h0 is stored as
    // 11:05:09 UTC.
    const qint64 seconds = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch() - offset;
    if (seconds < 0)
        return;
    nUTCSec = quint64(seconds);
    nNanoSec = quint32(f[6]);
    nOffsetSec = qint32(offset);
}

void NxTimeAndOffset::SaveToJSONString(QString& text) const
{
    QDateTime local = GetLocalTime();
    // A local time outside the calendar is written as 1970, which LoadFromJSONString reads back as
    // invalid.
    if (!local.isValid())
        local = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const QDate d = local.date();
    const QTime t = local.time();
    // Widened to 64 bits because the smallest 32-bit offset has no positive counterpart.
    const qint64 magnitude = nOffsetSec < 0 ? -qint64(nOffsetSec) : qint64(nOffsetSec);
    // Replaces the text, with numbers unpadded. An offset of -12600 ends in -3h30; seconds beyond
    // whole minutes of the offset are not written.
    text = QString::number(d.year()) + QLatin1Char('-') + QString::number(d.month()) + QLatin1Char('-')
           + QString::number(d.day()) + QLatin1Char('_') + QString::number(t.hour()) + QLatin1Char('h')
           + QString::number(t.minute()) + QLatin1Char('m') + QString::number(t.second()) + QLatin1Char('s')
           + QString::number(nNanoSec) + QLatin1Char(nOffsetSec < 0 ? '-' : '+') + QString::number(magnitude / 3600)
           + QLatin1Char('h') + QString::number(magnitude / 60 % 60);
}

} // namespace NxMonit
