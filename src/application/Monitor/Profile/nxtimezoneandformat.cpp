/*
 * Turns an instrument's "DateTime" settings into table indexes and a UTC offset in seconds.
 * LoadFromJSON looks up each label in its table and converts the daylight saving shift to seconds;
 * GetOffsetFromUTC later adds the offset of the chosen zone and that shift, and the two other
 * offset methods build on it. Sums and products are formed in 64 bits and clamped to 32 on
 * storing.
 */
#include "Monitor/Profile/nxtimezoneandformat.h"

#include "Common/nxconsttable.h"
#include "Common/nxmonitconstants.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxsettingreader.h"
#include "Monitor/Tools/nxjsonlabels.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace NxMonit {

namespace {

const QString tc_c_zoneClassName = QStringLiteral("NxTimeZoneAndFormat");
const QString tc_c_zoneValue = QStringLiteral("Value");
const QString tc_c_zoneUnit = QStringLiteral("Unit");
const QString tc_c_zoneDateFormat = QStringLiteral("DateFormat");
const QString tc_c_zoneDaylightSaving = QStringLiteral("DaylightSavingTime");
const QString tc_c_zoneShiftInEffect = QStringLiteral("DaylightSavingTimeInEffect");
const QString tc_c_zoneNtpServer = QStringLiteral("NtpServer");
const QString tc_c_zoneTimeFormat = QStringLiteral("TimeFormat");
const QString tc_c_zoneTimeSource = QStringLiteral("TimeSource");
const QString tc_c_zoneTimeZone = QStringLiteral("TimeZone");

QJsonValue zoneValueOf(QJsonObject const& json, QString const& key)
{
    // A missing key or an entry that is no object gives an undefined value here, which the callers
    // read as an empty text or as false.
    return json.value(key).toObject().value(tc_c_zoneValue);
}

template <size_t N> quint8 zoneLabelIndexOr0(const QLatin1String (&table)[N], QString const& text)
{
    const int i = Nx::tableIndexOf(table, text);
    // The test comes before the narrowing because -1, the result for an unknown label, would
    // become 255 as a quint8.
    return quint8(i < 0 ? 0 : i);
}

qint32 zoneClampedToInt32(qint64 x)
{
    return qint32(std::clamp<qint64>(x, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

NxTimeZoneAndFormat::NxTimeZoneAndFormat()
{
    Init();
    NxLogger::instance()->appendLog(tc_c_zoneClassName);
}

void NxTimeZoneAndFormat::Init()
{
    m_timeSource = 0;
    // The default formats depend on the build or product variant that GetIsKX_Version reports:
    // index 0 for it, index 1 otherwise.
    m_dateFormat = GetIsKX_Version() ? 0 : 1;
    m_timeFormat = GetIsKX_Version() ? 0 : 1;
    // Daylight saving starts switched on with a shift of 0, so the default offset is the zone's
    // alone.
    m_daylightSaving = true;
    m_daylightSavingShift = 0;
    m_timeZone = TIMEZONE_DEFAULT_INDEX;
    m_timeServer = QString::fromLatin1(NxConf::NxConfDateTime::DEFAULT_NTP_SERVER);
}

// Except for the time server, each setting is overwritten even when its key is missing: without
// "DaylightSavingTime" the flag becomes false, although Init sets it to true.
void NxTimeZoneAndFormat::LoadFromJSON(QJsonObject const& dateTime)
{
    m_dateFormat = zoneLabelIndexOr0(STR_JSON_DATE_FORMATS, zoneValueOf(dateTime, tc_c_zoneDateFormat).toString());
    m_daylightSaving = zoneValueOf(dateTime, tc_c_zoneDaylightSaving).toBool(false);

    const QJsonObject shift = dateTime.value(tc_c_zoneShiftInEffect).toObject();
    qint64 multiplier = 1;
    // The unit is checked only if the entry exists, so a document without a shift logs nothing. An
    // unknown unit is logged and the number is then taken as seconds.
    if (dateTime.contains(tc_c_zoneShiftInEffect)) {
        const QString unit = shift.value(tc_c_zoneUnit).toString();
        if (unit == QLatin1String("min"))
            multiplier = 60;
        else if (unit == QLatin1String("h"))
            multiplier = 3600;
        else if (unit != QLatin1String("s"))
            NxLogger::instance()->info(tc_c_zoneClassName, "invalid time unit {}", unit);
    }
    // A shift of 1 "h" or 60 "min" is stored as 3600. The 64-bit multiplier keeps a large product
    // whole until it is clamped: 1000000 "h" is 3600000000 seconds and is stored as 2147483647.
    m_daylightSavingShift = zoneClampedToInt32(multiplier * NxConf::NxSettingReader::toInt32(shift.value(tc_c_zoneValue)));

    // A document without a server keeps the one there is: an empty host names no server.
    const QJsonValue server = zoneValueOf(dateTime, tc_c_zoneNtpServer);
    if (server.isString())
        m_timeServer = server.toString();
    m_timeFormat = zoneLabelIndexOr0(STR_JSON_TIME_FORMATS, zoneValueOf(dateTime, tc_c_zoneTimeFormat).toString());
    bool found = false;
    m_timeSource = quint8(GetTimeSourceFromJSON_String(zoneValueOf(dateTime, tc_c_zoneTimeSource).toString(), found));
    const int zone = Nx::tableIndexOf(STR_JSON_LABELS_OF_TIMEZONES, zoneValueOf(dateTime, tc_c_zoneTimeZone).toString());
    m_timeZone = zone < 0 ? TIMEZONE_DEFAULT_INDEX : zone;
}

void NxTimeZoneAndFormat::GetOffsetFromUTC(int& out) const
{
    // The index is checked again before it is used on the table, so a zone outside it counts as
    // the default zone.
    const int zone = m_timeZone >= 0 && m_timeZone < int(std::size(STR_JSON_LABELS_OF_TIMEZONES))
                         ? m_timeZone
                         : TIMEZONE_DEFAULT_INDEX;
    qint64 offset = GetTimeZoneLabelOffsetSeconds(STR_JSON_LABELS_OF_TIMEZONES[zone]);
    // For a zone at 3600 seconds and a shift of 3600, the result is 7200 with daylight saving on
    // and 3600 with it off.
    if (m_daylightSaving)
        offset += m_daylightSavingShift;
    out = zoneClampedToInt32(offset);
}

int NxTimeZoneAndFormat::GetOffsetSecondsOfInstLocalTimeZone() const
{
    int offset = 0;
    GetOffsetFromUTC(offset);
    return offset;
}

int NxTimeZoneAndFormat::AddOffsetOfInstLocalTimeZone(NxTimeAndOffset& instant, bool keep) const
{
    if (!keep)
        instant.nOffsetSec = 0;
    // With a zone offset of 3600, an instant at 600 becomes 4200 if keep is set and 3600 if not. A
    // repeated call with keep adds the zone again.
    instant.nOffsetSec = zoneClampedToInt32(qint64(instant.nOffsetSec) + GetOffsetSecondsOfInstLocalTimeZone());
    return instant.nOffsetSec;
}

} // namespace NxMonit
