/*
 * Extends the plain seconds and nanoseconds of NxTimeSpec with settings kept in each object: text
 * format, sub-second separator, digit count and tolerance. The settings steer toString, read and
 * the comparisons but are no part of the time. The instant itself is held in UTC, and zones come
 * in when it is converted to or from text and Qt's date types.
 */
#pragma once

#include "Common/nxobjectserializer.h"
#include "Common/nxtimestamp.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <algorithm>
#include <ctime>

namespace Nx {

// Quoted letters are literal text. read() takes its quick path when a stamp's format equals this
// one, so the layout in readDefaultStampLayout has to change together with it.
inline const QString DEFAULT_FORMAT = QStringLiteral("yyyy-MM-dd_HH'h'mm'm'ss");
inline const QString DEFAULT_SEPARATOR = QStringLiteral("s");
// Handed to NxDateTimeZone as a zone label, so it must stay one that class resolves to a zero
// offset.
inline const QString UTC_ZONE_LABEL = QStringLiteral("(GMT) Coordinated Universal Time");

// A time stamp with a comparison tolerance (equal within the larger tolerance,
// and then neither is earlier), a text form and a JSON form.
class NxAdvancedTimeSpec : public NxTimeSpec, public NxSerializer::NxObjectSerializer {
public:
    NxAdvancedTimeSpec();
    // The argument types choose the meaning: (5, 0) is five seconds and no nanoseconds, while
    // (5LL, 0LL) is five nanoseconds with no tolerance.
    NxAdvancedTimeSpec(int seconds, int nanoseconds, long long toleranceNs = 0);
    explicit NxAdvancedTimeSpec(double seconds, long long toleranceNs = 0);
    explicit NxAdvancedTimeSpec(long long nanosecondCount, long long toleranceNs = 0);
    NxAdvancedTimeSpec(NxTimeSpec const& time, long long toleranceNs = 0);
    // The references are not const, so temporaries cannot be passed, although neither object is
    // changed.
    NxAdvancedTimeSpec(QDate& date, QTime& time, long long toleranceNs = 0);
    explicit NxAdvancedTimeSpec(QDateTime& dateTime, long long toleranceNs = 0);
    // Unlike assignment, copying at construction takes the format, separator, digits and tolerance
    // along.
    NxAdvancedTimeSpec(NxAdvancedTimeSpec const& other) = default;
    ~NxAdvancedTimeSpec() override = default;

    // Copies the time only: the target keeps its format, separator, digits and tolerance.
    NxAdvancedTimeSpec& operator=(NxAdvancedTimeSpec const& other);
    NxAdvancedTimeSpec& operator=(NxTimeSpec const& time);
    NxAdvancedTimeSpec& operator=(QDateTime& dateTime);

    NxTimeSpec toTimeSpec() const { return NxTimeSpec(seconds, nanoseconds); }
    void fromTimeSpec(NxTimeSpec const& time);
    void fromQDateTime(QDateTime const& dateTime);
    void fromQDateTime(QDate const& date, QTime const& time);

    int getQDateTime(QDateTime& out, QString const& zoneLabel, bool daylightSaving) const;
    void getQDate(QDate& date) const;
    void getQTime(QTime& time) const;
    void getBrokenDownTime(tm* out) const;
    static NxTimeSpec CurrentDateToTimespec();
    // Whether a stamp holds the instant ns nanoseconds after 1970-01-01 UTC (1970-01-01 to
    // 2106-02-07_06h28m13s): its seconds are 32 bits, the two highest marking invalid stamps.
    static bool holds(long long ns);
    static bool holds(QDateTime const& moment);

    void setFormat(QString const& format) { m_format = format; }
    // With an empty separator toString leaves the sub-seconds out and read looks for none.
    void setSeparatorSubSeconds(QString const& separator) { m_separator = separator; }
    bool setNDigitsInSubSecondField(unsigned int digits);
    long long getToleranceNs() const { return m_toleranceNs; }
    // Must not be negative: a stamp would then not even equal itself.
    void setToleranceNs(long long const& toleranceNs) { m_toleranceNs = toleranceNs; }
    QString const& format() const { return m_format; }
    QString const& separatorSubSeconds() const { return m_separator; }
    unsigned int nDigitsInSubSecondField() const { return m_digits; }

    QString toString(QString zoneLabel, bool daylightSaving) const;
    // 0 success, 2 malformed, 4 bad offset.
    int read(QString text);
    // 3 when "Value" is missing or null, otherwise as read(QString).
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    void writeDescription(QJsonObject& json) const;

    NxAdvancedTimeSpec operator+(NxAdvancedTimeSpec const& o) const;
    NxAdvancedTimeSpec operator-(NxAdvancedTimeSpec const& o) const;
    NxAdvancedTimeSpec operator+(NxTimeSpec const& o) const;
    NxAdvancedTimeSpec operator-(NxTimeSpec const& o) const;
    // A plain int fits this overload and the double one equally well and does not compile; 5LL
    // adds nanoseconds, 5.0 adds seconds.
    NxAdvancedTimeSpec operator+(long long ns) const;
    NxAdvancedTimeSpec operator-(long long ns) const;
    NxAdvancedTimeSpec operator+(double s) const;
    NxAdvancedTimeSpec operator-(double s) const;

    // With a tolerance above zero this is no strict weak ordering, so std::sort or the keys of a
    // std::map need valid stamps with tolerance 0.
    bool operator<(NxAdvancedTimeSpec const& o) const { return less(o, std::max(m_toleranceNs, o.m_toleranceNs)); }
    bool operator>(NxAdvancedTimeSpec const& o) const { return greater(o, std::max(m_toleranceNs, o.m_toleranceNs)); }
    bool operator<=(NxAdvancedTimeSpec const& o) const;
    bool operator>=(NxAdvancedTimeSpec const& o) const;
    bool operator==(NxAdvancedTimeSpec const& o) const { return equal(o, std::max(m_toleranceNs, o.m_toleranceNs)); }
    bool operator!=(NxAdvancedTimeSpec const& o) const;
    bool operator<(NxTimeSpec const& o) const { return less(o, m_toleranceNs); }
    bool operator>(NxTimeSpec const& o) const { return greater(o, m_toleranceNs); }
    bool operator<=(NxTimeSpec const& o) const;
    bool operator>=(NxTimeSpec const& o) const;
    bool operator==(NxTimeSpec const& o) const { return equal(o, m_toleranceNs); }
    bool operator!=(NxTimeSpec const& o) const;

private:
    bool less(NxTimeSpec const& o, long long t) const;
    bool greater(NxTimeSpec const& o, long long t) const;
    bool equal(NxTimeSpec const& o, long long t) const;

    QString m_format = DEFAULT_FORMAT;
    QString m_separator = DEFAULT_SEPARATOR;
    unsigned int m_digits = 9;
    long long m_toleranceNs = 0;
};

} // namespace Nx
