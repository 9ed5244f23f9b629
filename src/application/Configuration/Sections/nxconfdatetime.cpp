/*
 * Keeps the date, time, zone and clock-source settings and turns dates and times into display text
 * that follows them. A new value passes its setter, which refuses what it cannot accept and
 * otherwise stores and announces it through NxSection::store; assignment and _read use the same
 * setters. The text functions share datePattern() and is24h(), so a changed format shows at the
 * next call without cached text to refresh. write() adds the lists of available texts and a
 * daylight saving offset worked out at that moment.
 */
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxsettingreader.h"

#include "Configuration/nxnetworktext.h"
#include "Configuration/nxsection.h"
#include "Configuration/nxsettingdescription.h"
#include "Configuration/nxsettingwriter.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QJsonArray>

namespace NxConf {

namespace {

const QString kDateFormat = QStringLiteral("DateFormat");
const QString kTimeFormat = QStringLiteral("TimeFormat");
const QString kTimeZone = QStringLiteral("TimeZone");
const QString kDst = QStringLiteral("DaylightSavingTime");
const QString kDstInEffect = QStringLiteral("DaylightSavingTimeInEffect");
const QString kTimeSource = QStringLiteral("TimeSource");
const QString kNtpServer = QStringLiteral("NtpServer");

// Whole, case-sensitive match against values 1..count; 0 when none.
template <typename W>
int exactValue(QString const& text)
{
    // Counting starts at 1 because 0 is the "no match" answer, so a text belonging to value 0 is
    // never found. _read turns that 0 into WRONG_TYPE before an enum is built from it.
    for (int v = 1; v <= W::lastValue(); ++v)
        if (W(typename W::Enum(v)).toText() == text)
            return v;
    return 0;
}

QJsonArray toArray(QStringList const& list)
{
    QJsonArray a;
    for (QString const& s : list)
        a.append(s);
    return a;
}

void putEnumText(QJsonObject& json, QString const& key, QString const& value, QStringList const& available)
{
    json.insert(key, QJsonObject{{"Value", value}, {"Available_RO", toArray(available)}});
}

} // namespace

// The defaults go straight into the members, without setters and so without signals. The label
// list is filled here because assignment and the setters never touch it.
NxConfDateTime::NxConfDateTime(QObject* parent)
    : QObject(parent), m_timeZone(QString::fromLatin1(NxTools::NxDateTimeZone::DEFAULT_LABEL)),
      m_ntpServer(QString::fromLatin1(DEFAULT_NTP_SERVER))
{
    buildTimezoneList();
}

// Copies the members directly, so nothing is emitted. The parent is passed separately since a
// QObject's own identity and connections cannot be copied.
NxConfDateTime::NxConfDateTime(NxConfDateTime const& other, QObject* parent)
    : QObject(parent), timezoneLabels(other.timezoneLabels), m_dateFormat(other.m_dateFormat),
      m_timeFormat(other.m_timeFormat), m_timeZone(other.m_timeZone),
      m_daylightSavingTime(other.m_daylightSavingTime), m_timeSource(other.m_timeSource),
      m_ntpServer(other.m_ntpServer)
{
}

NxConfDateTime::~NxConfDateTime() = default;

// The setters' results are dropped: a value that is refused leaves the present one in place and
// the remaining settings are still copied. timezoneLabels stays as it is.
NxConfDateTime& NxConfDateTime::operator=(NxConfDateTime const& other)
{
    setDateFormat(other.m_dateFormat);
    setTimeFormat(other.m_timeFormat);
    setDaylightSavingTime(other.m_daylightSavingTime);
    setTimeSource(other.m_timeSource);
    setTimeZone(other.m_timeZone);
    setNtpServer(other.m_ntpServer);
    return *this;
}

void NxConfDateTime::buildTimezoneList()
{
    timezoneLabels = NxTools::NxDateTimeZone::getListofTimezoneDisplayed();
}

int NxConfDateTime::setDateFormat(NxDateFormat const& format)
{
    // The wrapped value is compared as a number, so the "none" value 0 and anything past the last
    // enumerator are refused before they can be stored or emitted. The time format and time source
    // setters follow the same rule.
    const int v = int(format.value());
    if (v < 1 || v > NxDateFormat::lastValue())
        return NxSection::INVALID;
    return NxSection::store(m_dateFormat, format, [this](NxDateFormat f) { emit newDateFormat(f); }, true);
}

int NxConfDateTime::setTimeFormat(NxTimeFormat const& format)
{
    const int v = int(format.value());
    if (v < 1 || v > NxTimeFormat::lastValue())
        return NxSection::INVALID;
    return NxSection::store(m_timeFormat, format, [this](NxTimeFormat f) { emit newTimeFormat(f); }, true);
}

int NxConfDateTime::setTimeZone(QString const& zone)
{
    // An empty zone selects the default label. What is stored and emitted is that label, never the
    // empty text.
    const QString label = zone.isEmpty() ? QString::fromLatin1(NxTools::NxDateTimeZone::DEFAULT_LABEL) : zone;
    int index = -1;
    // The lookup serves only to prove that the label is known; the index is discarded and the text
    // itself is kept.
    if (!NxTools::NxDateTimeZone::displayedTimezoneToIndex(label, index))
        return NxSection::INVALID;
    return NxSection::store(m_timeZone, label, [this](QString const& z) { emit newTimeZone(z); }, true);
}

int NxConfDateTime::setDaylightSavingTime(bool on)
{
    return NxSection::store(m_daylightSavingTime, on, [this](bool b) { emit newDaylightSavingTime(b); }, true);
}

int NxConfDateTime::setTimeSource(NxDateTimeSource const& source)
{
    const int v = int(source.value());
    if (v < 1 || v > NxDateTimeSource::lastValue())
        return NxSection::INVALID;
    return NxSection::store(m_timeSource, source, [this](NxDateTimeSource s) { emit newTimeSource(s); }, true);
}

int NxConfDateTime::setNtpServer(QString const& server)
{
    // Checked before storing, so a refused name leaves the old server in use and emits nothing.
    if (!NxNetworkText::isHost(server))
        return NxSection::INVALID;
    return NxSection::store(m_ntpServer, server, [this](QString const& s) { emit newNtpServer(s); }, true);
}

int NxConfDateTime::setDateTime(QDateTime const& dateTime)
{
    // The value is passed on unchecked and the answer is always ACCEPTED, so validity has to be
    // settled before the call or by the receivers.
    emit newDateTime(dateTime);
    return NxSection::ACCEPTED;
}

QString NxConfDateTime::datePattern() const
{
    // For 5 March 2024 the patterns give 05/03/24, 03/05/24 and 24/03/05. Year first is also the
    // fallback for any other value.
    switch (m_dateFormat.value()) {
    case DATE_FORMAT_DMY:
        return QStringLiteral("dd/MM/yy");
    case DATE_FORMAT_MDY:
        return QStringLiteral("MM/dd/yy");
    default:
        return QStringLiteral("yy/MM/dd");
    }
}

bool NxConfDateTime::is24h() const
{
    return m_timeFormat.value() == TIME_FORMAT_24H;
}

QString NxConfDateTime::getDateTimeString(QDateTime const& dt) const
{
    if (!dt.isValid())
        return QStringLiteral("--/--/-- --:--");
    // The "ap" part does more than add a marker: it also switches "hh" to the 12-hour clock, so
    // 14:05 is shown as 02:05 with pm.
    return dt.toString(datePattern() + (is24h() ? " hh:mm" : " hh:mm ap"));
}

QString NxConfDateTime::getDateTimeString_ms(QDateTime const& dt) const
{
    if (!dt.isValid())
        return QStringLiteral("--/--/-- --:--:--.---");
    return dt.toString(datePattern() + (is24h() ? " hh:mm:ss.zzz" : " hh:mm:ss.zzz ap"));
}

QString NxConfDateTime::getDateTimeString_us(QDateTime const& dt, int nanoseconds) const
{
    if (!dt.isValid())
        return QStringLiteral("--/--/-- --:--:--.---.---");
    // Milliseconds and microseconds both come from the nanosecond argument, not from dt: 123456789
    // gives 123 and 123456 - 123000 = 456, shown as ".123.456"; the last 789 ns are cut, not
    // rounded. The argument is expected to be the part within one second, 0 to 999999999, or the
    // three-digit fields grow wider.
    const int ms = nanoseconds / 1000000;
    const int us = nanoseconds / 1000 - ms * 1000;
    const QString msText = QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0'));
    const QString usText = QStringLiteral("%1").arg(us, 3, 10, QLatin1Char('0'));
    if (is24h())
        return dt.toString(datePattern() + " hh:mm:ss") + QStringLiteral(".%1.%2").arg(msText, usText);
    // The marker must be in the pattern to get 12-hour digits, yet belongs after the fraction. So
    // the last three characters, a space and two letters, are taken off and appended again behind
    // the microseconds.
    QString text = dt.toString(datePattern() + " hh:mm:ss ap");
    const QString marker = text.right(3);
    text.chop(3);
    return text + QStringLiteral(".%1.%2 %3").arg(msText, usText, marker);
}

QString NxConfDateTime::getDateString(QDate const& d) const
{
    // An invalid date gives an empty text here, unlike the date-time functions, which show dashes.
    return d.isValid() ? d.toString(datePattern()) : QString();
}

QString NxConfDateTime::getTimeString(QTime const& t) const
{
    if (!t.isValid())
        return QString();
    return t.toString(is24h() ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm ap"));
}

QString NxConfDateTime::getFullTimeString(QTime const& t) const
{
    if (!t.isValid())
        return QString();
    return t.toString(is24h() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss.zzz ap"));
}

void NxConfDateTime::getStartStopDateTimeString(QDateTime const& start, QDateTime const& stop,
                                                QString const& timeZone, bool daylightSavingTime,
                                                bool withMilliseconds, QString& startText, QString& stopText) const
{
    // The given zone and daylight saving flag are used instead of the stored ones, so a period can
    // be shown in a zone other than the configured one.
    const NxTools::NxDateTimeZone zone(timeZone, daylightSavingTime);
    const QDateTime localStart = start.isValid() ? zone.utcToLocal(start) : QDateTime();
    QDateTime localStop;
    // Only the start is converted from UTC. The stop is the local start plus the elapsed time, for
    // example 300000 ms for five minutes, so it needs a valid start: without one, both texts are
    // dashes even if the stop is valid.
    if (localStart.isValid() && stop.isValid())
        localStop = localStart.addMSecs(stop.toMSecsSinceEpoch() - start.toMSecsSinceEpoch());
    startText = withMilliseconds ? getDateTimeString_ms(localStart) : getDateTimeString(localStart);
    stopText = withMilliseconds ? getDateTimeString_ms(localStop) : getDateTimeString(localStop);
}

void NxConfDateTime::getStartStopDateTimeString(QDateTime const& start, QDateTime const& stop,
                                                bool withMilliseconds, QString& startText, QString& stopText) const
{
    getStartStopDateTimeString(start, stop, m_timeZone, m_daylightSavingTime, withMilliseconds, startText, stopText);
}

void NxConfDateTime::write(QJsonObject& json) const
{
    putEnumText(json, kDateFormat, m_dateFormat.toText(), NxDateFormat::availableTexts());
    putEnumText(json, kTimeFormat, m_timeFormat.toText(), NxTimeFormat::availableTexts());
    putEnumText(json, kTimeZone, m_timeZone, NxTools::NxDateTimeZone::getListofTimezoneDisplayed());
    NxSettingWriter(json).flag(kDst, m_daylightSavingTime, NxSettingDescription().format("Boolean"));
    const NxTools::NxDateTimeZone zone(m_timeZone, m_daylightSavingTime);
    // The offset in seconds is computed for the current moment, so it can differ between two
    // writes with the same settings. _read does not take this key.
    json.insert(kDstInEffect,
                QJsonObject{{"Value", zone.daylightTimeOffset(QDateTime::currentDateTimeUtc())},
                            {"Unit", "s"},
                            {"Description_RO", QJsonObject{{"Format", "int32"}}}});
    putEnumText(json, kTimeSource, m_timeSource.toText(), NxDateTimeSource::availableTexts());
    // The character list only informs the reader of the document; what is accepted is decided by
    // isHost() in setNtpServer.
    NxSettingWriter(json).text(
        kNtpServer, m_ntpServer,
        NxSettingDescription().format("UnicodeString").allowedChars(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789&_-."));
}

int NxConfDateTime::_read(QJsonObject const& json)
{
    // Each setting is optional: an undefined value leaves it alone. The first failure ends the
    // reading with its code, and the settings applied before it stay changed and have already been
    // announced.
    int rc = 0;
    QJsonValue v = settingValue(json, kDateFormat, QJsonValue::String);
    if (!v.isUndefined()) {
        const int d = exactValue<NxDateFormat>(v.toString());
        rc = d ? setDateFormat(NxDateFormat(DateFormat(d))) : NxSection::WRONG_TYPE;
        if (rc)
            return rc;
    }
    v = settingValue(json, kTimeFormat, QJsonValue::String);
    if (!v.isUndefined()) {
        // The starting value is only a placeholder; f reaches the setter only after fromText
        // reports success.
        NxTimeFormat f(TIME_FORMAT_NONE);
        rc = f.fromText(v.toString()) ? setTimeFormat(f) : NxSection::WRONG_TYPE;
        if (rc)
            return rc;
    }
    v = settingValue(json, kTimeZone, QJsonValue::String);
    // rc is assigned inside the condition and only when a value is present; a nonzero code from
    // the setter is returned unchanged.
    if (!v.isUndefined() && (rc = setTimeZone(v.toString())) != 0)
        return rc;
    v = settingValue(json, kTimeSource, QJsonValue::String);
    if (!v.isUndefined()) {
        const int s = exactValue<NxDateTimeSource>(v.toString());
        rc = s ? setTimeSource(NxDateTimeSource(DateTimeSource(s))) : NxSection::WRONG_TYPE;
        if (rc)
            return rc;
    }
    v = settingValue(json, kDst, QJsonValue::Bool);
    if (!v.isUndefined() && (rc = setDaylightSavingTime(v.toBool())) != 0)
        return rc;
    v = settingValue(json, kNtpServer, QJsonValue::String);
    if (!v.isUndefined() && (rc = setNtpServer(v.toString())) != 0)
        return rc;
    return NxSection::ACCEPTED;
}

int NxConfDateTime::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

} // namespace NxConf
