/*
 * Converts a time stamp between its stored form, unsigned seconds and nanoseconds since 1970 UTC,
 * and Qt dates, text and JSON, and compares stamps within a tolerance. Writing goes from write
 * through toString, which shifts the time to the asked zone and appends the offset it used.
 * Reading goes back through read, which strips offset and sub-seconds from the end before it
 * parses the date. The stamp is set only once the whole text is accepted, so a failed read leaves
 * it as it was.
 */
#include "Common/nxadvancedtimestamp.h"

#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QJsonValue>
#include <QVariant>
#include <algorithm>

namespace Nx {

namespace {
constexpr long long NS_PER_S = 1000000000LL;
// The last instant a stamp holds: the seconds field below its error and incompatible markers.
constexpr long long DAY_MS = 86400000LL;
// NS_PER_S - 1 counts the whole last second in: a stamp may go up to its 999999999th nanosecond,
// and the next one would reach a marker value.
constexpr long long LAST_STORED_NS = (long long)(NxTimeSpec::INCOMPATIBLE_FIELD - 1u) * NS_PER_S + (NS_PER_S - 1);

// The stamp layout every document uses, "2024-03-31_02h30m00", read without QDateTime's
// parser: that one builds a local time, which costs a zone look-up per stamp and refuses a
// stamp that falls in the local clock's spring-forward gap although the text is not local.
bool readDefaultStampLayout(QString const& text, QDateTime& out)
{
    // A 'd' stands for one digit and other characters for themselves. The positions given to
    // number() below follow from this string and must change with it.
    static const char layout[] = "dddd-dd-dd_ddhddmdd";
    constexpr int length = sizeof(layout) - 1;
    if (text.size() != length)
        return false;
    int digits[length] = {};
    for (int i = 0; i < length; ++i) {
        const ushort c = text.at(i).unicode();
        if (layout[i] == 'd') {
            // Only ASCII digits pass; QChar::isDigit would also take digits of other scripts, for
            // which c - '0' is wrong.
            if (c < '0' || c > '9')
                return false;
            digits[i] = c - '0';
        } else if (c != static_cast<ushort>(layout[i])) {
            return false;
        }
    }
    const auto number = [&digits](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i)
            n = n * 10 + digits[i];
        return n;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    // The layout alone lets 2024-02-30 or 25h00 through. For these out stays untouched, and read()
    // goes on to Qt's parser.
    if (!date.isValid() || !time.isValid())
        return false;
    out = QDateTime(date, time, Qt::UTC);
    return true;
}

// "01h30", read without Qt's parser for the same reason; anything else is left to it.
QTime readOffsetLayout(QString const& text)
{
    if (text.size() != 5 || text.at(2) != QLatin1Char('h'))
        return QTime();
    int digits[4] = {};
    const int at[4] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
        const ushort c = text.at(at[i]).unicode();
        if (c < '0' || c > '9')
            return QTime();
        digits[i] = c - '0';
    }
    // 25h00 or 01h75 fit the layout but give an invalid QTime, which the caller tests; an accepted
    // offset thus stays below 24 hours.
    return QTime(digits[0] * 10 + digits[1], digits[2] * 10 + digits[3]);
}
} // namespace

NxAdvancedTimeSpec::NxAdvancedTimeSpec() = default;

// The casts let a negative argument wrap: -1 seconds becomes 4294967295, the highest field value.
// Seconds past 2147483647 (year 2038) need the long long or double constructor.
NxAdvancedTimeSpec::NxAdvancedTimeSpec(int s, int ns, long long toleranceNs)
    : NxTimeSpec(static_cast<unsigned int>(s), static_cast<unsigned int>(ns)), m_toleranceNs(toleranceNs)
{
}

NxAdvancedTimeSpec::NxAdvancedTimeSpec(double s, long long toleranceNs) : NxTimeSpec(s), m_toleranceNs(toleranceNs) {}

NxAdvancedTimeSpec::NxAdvancedTimeSpec(long long n, long long toleranceNs) : NxTimeSpec(n), m_toleranceNs(toleranceNs)
{
}

NxAdvancedTimeSpec::NxAdvancedTimeSpec(NxTimeSpec const& time, long long toleranceNs)
    : NxTimeSpec(time), m_toleranceNs(toleranceNs)
{
}

NxAdvancedTimeSpec::NxAdvancedTimeSpec(QDate& date, QTime& time, long long toleranceNs) : m_toleranceNs(toleranceNs)
{
    fromQDateTime(date, time);
}

NxAdvancedTimeSpec::NxAdvancedTimeSpec(QDateTime& dateTime, long long toleranceNs) : m_toleranceNs(toleranceNs)
{
    fromQDateTime(dateTime);
}

NxAdvancedTimeSpec& NxAdvancedTimeSpec::operator=(NxAdvancedTimeSpec const& other)
{
    seconds = other.seconds;
    nanoseconds = other.nanoseconds;
    return *this;
}

NxAdvancedTimeSpec& NxAdvancedTimeSpec::operator=(NxTimeSpec const& time)
{
    fromTimeSpec(time);
    return *this;
}

NxAdvancedTimeSpec& NxAdvancedTimeSpec::operator=(QDateTime& dateTime)
{
    fromQDateTime(dateTime);
    return *this;
}

void NxAdvancedTimeSpec::fromTimeSpec(NxTimeSpec const& time)
{
    seconds = time.seconds;
    nanoseconds = time.nanoseconds;
}

void NxAdvancedTimeSpec::fromQDateTime(QDateTime const& dateTime)
{
    // Precision ends at milliseconds: 1500 ms becomes 1 s and 500000000 ns. The unsigned fields
    // have no place for moments before 1970 and no range is tested here; holds(QDateTime) answers
    // that beforehand.
    const long long m = dateTime.toUTC().toMSecsSinceEpoch();
    seconds = static_cast<unsigned int>(m / 1000);
    nanoseconds = static_cast<unsigned int>((m % 1000) * 1000000);
}

void NxAdvancedTimeSpec::fromQDateTime(QDate const& date, QTime const& time)
{
    // The pair is taken as a clock reading in the system's own zone, whereas getQDate and getQTime
    // answer in UTC.
    fromQDateTime(QDateTime(date, time, Qt::LocalTime));
}

// Puts the whole seconds in out and returns the nanoseconds apart, as QDateTime stops at
// milliseconds. An invalid stamp returns 0 just as a full second does, so a caller has to look at
// out.isValid() to tell them apart.
int NxAdvancedTimeSpec::getQDateTime(QDateTime& out, QString const& zoneLabel, bool daylightSaving) const
{
    if (!isValid()) {
        out = QDateTime();
        return 0;
    }
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(toSeconds(), Qt::UTC);
    out = NxTools::NxDateTimeZone(zoneLabel, daylightSaving).utcToLocal(utc);
    return static_cast<int>(toNanoSeconds() % NS_PER_S);
}

void NxAdvancedTimeSpec::getQDate(QDate& date) const
{
    // An invalid stamp leaves dt null, so date becomes a null QDate.
    QDateTime dt;
    getQDateTime(dt, UTC_ZONE_LABEL, false);
    date = dt.date();
}

void NxAdvancedTimeSpec::getQTime(QTime& time) const
{
    QDateTime dt;
    getQDateTime(dt, UTC_ZONE_LABEL, false);
    time = dt.time();
}

void NxAdvancedTimeSpec::getBrokenDownTime(tm* out) const
{
    if (out == nullptr)
        return;
    // An invalid stamp comes out as 1970-01-01 00:00:00 rather than as its marker value. gmtime_r
    // fills the caller's struct, so threads share no static buffer as they would with gmtime.
    const time_t t = isValid() ? static_cast<time_t>(toSeconds()) : 0;
    gmtime_r(&t, out);
}

NxTimeSpec NxAdvancedTimeSpec::CurrentDateToTimespec()
{
    // The clock is read once and then split, so both fields belong to the same moment; the last
    // six digits of the nanoseconds are zero.
    const long long m = QDateTime::currentMSecsSinceEpoch();
    return NxTimeSpec(static_cast<unsigned int>(m / 1000), static_cast<unsigned int>((m % 1000) * 1000000));
}

bool NxAdvancedTimeSpec::setNDigitsInSubSecondField(unsigned int digits)
{
    // A nanosecond field has no more than nine digits; on refusal the old setting stays. Zero is
    // allowed and makes toString drop the separator too.
    if (digits > 9)
        return false;
    m_digits = digits;
    return true;
}

QString NxAdvancedTimeSpec::toString(QString zoneLabel, bool daylightSaving) const
{
    if (!isValid())
        return QStringLiteral("-");
    QDateTime utc;
    const int ns = getQDateTime(utc, UTC_ZONE_LABEL, false);
    // The leading zeros matter because left() below keeps the first decimals: 5000000 ns is
    // 005000000, and three digits of it give 005, cut and not rounded.
    const QString digits = QStringLiteral("%1").arg(ns, 9, 10, QLatin1Char('0'));

    QDateTime local = utc;
    if (!zoneLabel.isEmpty())
        local = NxTools::NxDateTimeZone(zoneLabel, daylightSaving).utcToLocal(utc);
    // secsTo compares instants, not clock readings, so this relies on utcToLocal returning the
    // shifted clock as another instant; the same instant in another time spec would give 0.
    // Without a zone label the text ends in +00h00.
    const long long offset = utc.secsTo(local);

    QString result = local.toString(m_format);
    // A format without hours, such as a date alone, gets neither sub-seconds nor offset.
    if (m_format.contains(QLatin1String("HH"))) {
        if (!m_separator.isEmpty() && m_digits != 0)
            result += m_separator + digits.left(static_cast<int>(m_digits));
        result += offset >= 0 ? QLatin1Char('+') : QLatin1Char('-');
        // QTime holds no negative time, so the sign is written apart: -5400 s becomes '-' and
        // 01h30. Odd seconds of an offset are dropped.
        result += QTime(0, 0).addSecs(static_cast<int>(offset >= 0 ? offset : -offset)).toString(QStringLiteral("HH'h'mm"));
    }
    return result;
}

int NxAdvancedTimeSpec::read(QString text)
{
    bool negative = false;
    // '+' is looked for first, since the dashes of the date would otherwise be taken for the sign.
    // With the default format the offset cannot be left out: in 2024-03-31_02h30m00 the last '-'
    // stands before the day, 31_02h30m00 is taken for the offset and the result is 4.
    int sign = text.lastIndexOf(QLatin1Char('+'));
    if (sign < 0) {
        sign = text.lastIndexOf(QLatin1Char('-'));
        negative = sign >= 0;
    }
    QString offsetText;
    if (sign >= 0) {
        // An offset needs a date before its sign and something behind it. The lone dash that
        // toString gives for an invalid stamp ends here with 2.
        if (sign == 0 || sign == text.size() - 1)
            return 2;
        offsetText = text.mid(sign + 1);
        text.truncate(sign);
    }

    long long subNs = 0;
    if (!m_separator.isEmpty()) {
        const int sep = text.lastIndexOf(m_separator);
        if (sep >= 0) {
            const QString sub = text.mid(sep + m_separator.size());
            bool ok = false;
            // The digits are a count of nanoseconds, not a decimal fraction: 5 and 000000005 both
            // mean 5 ns. A separator with nothing behind it makes the conversion fail.
            subNs = sub.toLongLong(&ok);
            if (!ok || subNs < 0)
                return 2;
            text.truncate(sep);
        }
    }

    QDateTime parsed;
    if (m_format != DEFAULT_FORMAT || !readDefaultStampLayout(text, parsed))
        parsed = QDateTime::fromString(text, m_format);
    // A date that does not match the format is reported after the offset check,
    // never as a success.
    const bool dateOk = parsed.isValid();
    long long ns = 0;
    bool inReach = false;
    if (dateOk) {
        // QDateTime::fromString gives local time. Changing the spec keeps the clock reading and
        // only relabels it, so the offset can be applied below as plain arithmetic.
        parsed.setTimeSpec(Qt::UTC);
        const long long ms = parsed.toMSecsSinceEpoch();
        // Far outside what a stamp holds (a year 9999, a huge sub-second count) is refused
        // before the nanosecond count could overflow; the offset moves a day at most.
        inReach = ms >= -DAY_MS && ms <= LAST_STORED_NS / 1000000LL + DAY_MS && subNs <= LAST_STORED_NS;
        // Within these limits both terms stay near 4.3e18 at most, and their sum of about 8.6e18
        // fits under the signed 64-bit limit of 9.2e18.
        if (inReach)
            ns = ms * 1000000LL + subNs;
    }

    if (!offsetText.isNull()) {
        QTime offsetTime = readOffsetLayout(offsetText);
        if (!offsetTime.isValid())
            offsetTime = QTime::fromString(offsetText, QStringLiteral("HH'h'mm"));
        if (!offsetTime.isValid())
            return 4;
        if (!dateOk)
            return 2;
        const long long offsetNs = (offsetTime.hour() * 3600LL + offsetTime.minute() * 60LL) * NS_PER_S;
        // A clock with a positive offset is ahead of UTC, so the offset comes off: 02h30 with
        // +01h30 is 01h00 UTC, with -01h30 it is 04h00.
        ns += negative ? offsetNs : -offsetNs;
    }
    if (!dateOk)
        return 2;
    // A date outside what a stamp holds would be stored as another.
    if (!inReach || !holds(ns))
        return 2;
    fromTimeSpec(NxTimeSpec(ns));
    return 0;
}

bool NxAdvancedTimeSpec::holds(long long ns)
{
    return ns >= 0 && ns <= LAST_STORED_NS;
}

bool NxAdvancedTimeSpec::holds(QDateTime const& moment)
{
    // Milliseconds first: a year 9999 would overflow the nanosecond count.
    const long long ms = moment.toMSecsSinceEpoch();
    return moment.isValid() && ms >= 0 && ms <= LAST_STORED_NS / 1000000LL && holds(ms * 1000000LL);
}

void NxAdvancedTimeSpec::writeDescription(QJsonObject& json) const
{
    QString info = m_format;
    // Quotes mark literal text in a Qt format. With the default settings Info reads
    // yyyy-MM-dd_HH'h'mm'm'ss's'ns[+|-]HH'h'mm.
    if (!m_separator.isEmpty())
        info += QLatin1Char('\'') + m_separator + QLatin1Char('\'') + QLatin1String("ns");
    info += QLatin1String("[+|-]HH'h'mm");
    QJsonObject description;
    description.insert(QStringLiteral("Format"), QStringLiteral("UnicodeString"));
    description.insert(QStringLiteral("Info"), info);
    json.insert(QStringLiteral("Description_RO"), description);
}

void NxAdvancedTimeSpec::write(QJsonObject& json) const
{
    writeDescription(json);
    // The null zone label keeps the value in UTC, so a document does not depend on the zone of the
    // system that wrote it.
    json.insert(QStringLiteral("Value"), toString(QString(), false));
}

int NxAdvancedTimeSpec::read(QJsonObject const& json)
{
    const QJsonValue value = json.value(QStringLiteral("Value"));
    if (value.isUndefined() || value.isNull())
        return 3;
    // A value that is no string goes through QVariant: an object yields an empty text, which
    // read(QString) answers with 2.
    return read(value.toVariant().toString());
}

NxAdvancedTimeSpec NxAdvancedTimeSpec::operator+(NxAdvancedTimeSpec const& o) const
{
    // toTimeSpec selects the operators of NxTimeSpec; adding the objects themselves would call
    // this method again without end. The result takes the larger tolerance but default text
    // settings, as it is newly built.
    return NxAdvancedTimeSpec(toTimeSpec() + o.toTimeSpec(), std::max(m_toleranceNs, o.m_toleranceNs));
}
NxAdvancedTimeSpec NxAdvancedTimeSpec::operator-(NxAdvancedTimeSpec const& o) const
{
    return NxAdvancedTimeSpec(toTimeSpec() - o.toTimeSpec(), std::max(m_toleranceNs, o.m_toleranceNs));
}
NxAdvancedTimeSpec NxAdvancedTimeSpec::operator+(NxTimeSpec const& o) const
{
    return NxAdvancedTimeSpec(toTimeSpec() + o, m_toleranceNs);
}
NxAdvancedTimeSpec NxAdvancedTimeSpec::operator-(NxTimeSpec const& o) const
{
    return NxAdvancedTimeSpec(toTimeSpec() - o, m_toleranceNs);
}
NxAdvancedTimeSpec NxAdvancedTimeSpec::operator+(long long ns) const
{
    return NxAdvancedTimeSpec(toTimeSpec() + ns, m_toleranceNs);
}
NxAdvancedTimeSpec NxAdvancedTimeSpec::operator-(long long ns) const
{
    return NxAdvancedTimeSpec(toTimeSpec() - ns, m_toleranceNs);
}
NxAdvancedTimeSpec NxAdvancedTimeSpec::operator+(double s) const
{
    return NxAdvancedTimeSpec(toTimeSpec() + s, m_toleranceNs);
}
NxAdvancedTimeSpec NxAdvancedTimeSpec::operator-(double s) const
{
    return NxAdvancedTimeSpec(toTimeSpec() - s, m_toleranceNs);
}

bool NxAdvancedTimeSpec::less(NxTimeSpec const& o, long long t) const
{
    // The distance must exceed the tolerance: with t = 10, 100 is less than 111 but not less than
    // 110.
    return isValid() && o.isValid() && toNanoSeconds() + t < o.toNanoSeconds();
}
bool NxAdvancedTimeSpec::greater(NxTimeSpec const& o, long long t) const
{
    return isValid() && o.isValid() && toNanoSeconds() > o.toNanoSeconds() + t;
}
bool NxAdvancedTimeSpec::equal(NxTimeSpec const& o, long long t) const
{
    if (!isValid() || !o.isValid())
        return false;
    // For a tolerance of 0 or more, two valid stamps satisfy exactly one of less, equal and
    // greater. Equality does not carry over, though: with t = 10, 0 equals 10 and 10 equals 20,
    // yet 0 is less than 20.
    const long long d = toNanoSeconds() - o.toNanoSeconds();
    return (d < 0 ? -d : d) <= t;
}

bool NxAdvancedTimeSpec::operator<=(NxAdvancedTimeSpec const& o) const
{
    // Validity is asked again because the negation would turn the false of an invalid stamp into
    // true.
    return isValid() && o.isValid() && !(*this > o);
}
bool NxAdvancedTimeSpec::operator>=(NxAdvancedTimeSpec const& o) const
{
    return isValid() && o.isValid() && !(*this < o);
}
bool NxAdvancedTimeSpec::operator!=(NxAdvancedTimeSpec const& o) const
{
    // With an invalid side both == and != are false, so !(a == b) is not the same as a != b.
    return isValid() && o.isValid() && !(*this == o);
}
// Against a plain stamp the tolerance of this object alone counts.
bool NxAdvancedTimeSpec::operator<=(NxTimeSpec const& o) const { return isValid() && o.isValid() && !(*this > o); }
bool NxAdvancedTimeSpec::operator>=(NxTimeSpec const& o) const { return isValid() && o.isValid() && !(*this < o); }
bool NxAdvancedTimeSpec::operator!=(NxTimeSpec const& o) const { return isValid() && o.isValid() && !(*this == o); }

} // namespace Nx
