#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QTimeZone>

namespace NxTools {

const char* const NxDateTimeZone::o_i_displayedTimezoneList[ZONE_COUNT] = {
    "(GMT-11:00) Midway Island, Samoa",
    "(GMT-10:00) Hawaii",
    "(GMT-09:00) Alaska",
    "(GMT-08:00) Pacific Time (US and Canada); Tijuana",
    "(GMT-08:00) Tijuana, Baja California",
    "(GMT-07:00) Chihuahua, La Paz, Mazatlan - New",
    "(GMT-07:00) Mountain Time (US and Canada)",
    "(GMT-06:00) Central America",
    "(GMT-06:00) Central Time (US and Canada)",
    "(GMT-06:00) Guadalajara, Mexico City, Monterrey - New",
    "(GMT-06:00) Saskatchewan",
    "(GMT-05:00) Eastern Time (US and Canada)",
    "(GMT-04:00) Asuncion",
    "(GMT-04:00) Atlantic Time (Canada)",
    "(GMT-04:00) Manaus",
    "(GMT-03:00) Brasilia",
    "(GMT-03:00) Buenos Aires",
    "(GMT-03:00) Greenland",
    "(GMT-03:00) Montevideo",
    "(GMT-01:00) Azores",
    "(GMT-01:00) Cape Verde Islands",
    "(GMT) Casablanca",
    "(GMT) Coordinated Universal Time",
    "(GMT) Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London",
    "(GMT) Monrovia, Reykjavik",
    "(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna",
    "(GMT+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague",
    "(GMT+01:00) Brussels, Copenhagen, Madrid, Paris",
    "(GMT+01:00) Sarajevo, Skopje, Warsaw, Zagreb",
    "(GMT+01:00) West Central Africa",
    "(GMT+02:00) Amman",
    "(GMT+02:00) Athens, Bucharest, Istanbul",
    "(GMT+02:00) Beirut",
    "(GMT+02:00) Cairo",
    "(GMT+02:00) Harare, Pretoria",
    "(GMT+02:00) Helsinki, Kiev, Riga, Sofia, Tallinn, Vilnius",
    "(GMT+02:00) Jerusalem",
    "(GMT+02:00) Minsk",
    "(GMT+03:00) Baghdad",
    "(GMT+03:00) Kuwait, Riyadh",
    "(GMT+03:00) Moscow, St. Petersburg, Volgograd",
    "(GMT+03:00) Nairobi",
    "(GMT+03:30) Tehran",
    "(GMT+04:00) Abu Dhabi, Muscat",
    "(GMT+04:00) Baku, Tbilisi, Yerevan",
    "(GMT+04:00) Port Louis",
    "(GMT+04:00) Tbilisi",
    "(GMT+05:00) Ekaterinburg",
    "(GMT+05:00) Islamabad, Karachi",
    "(GMT+05:00) Tashkent",
    "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi",
    "(GMT+05:30) Sri Jayawardenepura",
    "(GMT+05:45) Kathmandu",
    "(GMT+06:00) Almaty, Novosibirsk",
    "(GMT+06:00) Astana, Dhaka",
    "(GMT+06:30) Yangon (Rangoon)",
    "(GMT+07:00) Krasnoyarsk",
    "(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi",
    "(GMT+08:00) Irkutsk, Ulaanbaatar",
    "(GMT+08:00) Kuala Lumpur, Singapore",
    "(GMT+08:00) Perth",
    "(GMT+08:00) Taipei",
    "(GMT+09:00) Osaka, Sapporo, Tokyo",
    "(GMT+09:00) Seoul",
    "(GMT+09:00) Yakutsk",
    "(GMT+09:30) Adelaide",
    "(GMT+10:00) Brisbane",
    "(GMT+10:00) Guam, Port Moresby",
    "(GMT+10:00) Hobart",
    "(GMT+10:00) Vladivostok",
    "(GMT+11:00) Magadan, Solomon Islands, New Caledonia",
    "(GMT+12:00) Auckland, Wellington",
    "(GMT+13:00) Nuku'alofa",
};

const char* const NxDateTimeZone::o_i_timezoneList[ZONE_COUNT] = {
    "Samoa Standard Time",
    "Hawaiian Standard Time",
    "Alaskan Standard Time",
    "Pacific Standard Time",
    "Pacific Standard Time (Mexico)",
    "Mountain Standard Time (Mexico)",
    "Mountain Standard Time",
    "Central America Standard Time",
    "Central Standard Time",
    "Central Standard Time (Mexico)",
    "Canada Central Standard Time",
    "Eastern Standard Time",
    "Paraguay Standard Time",
    "Atlantic Standard Time",
    "Central Brazilian Standard Time",
    "E. South America Standard Time",
    "Argentina Standard Time",
    "Greenland Standard Time",
    "Montevideo Standard Time",
    "Azores Standard Time",
    "Cape Verde Standard Time",
    "Morocco Standard Time",
    "UTC",
    "GMT Standard Time",
    "Greenwich Standard Time",
    "W. Europe Standard Time",
    "Central Europe Standard Time",
    "Romance Standard Time",
    "Central European Standard Time",
    "W. Central Africa Standard Time",
    "Jordan Standard Time",
    "GTB Standard Time",
    "Middle East Standard Time",
    "Egypt Standard Time",
    "South Africa Standard Time",
    "FLE Standard Time",
    "Israel Standard Time",
    "E. Europe Standard Time",
    "Arabic Standard Time",
    "Arab Standard Time",
    "Russian Standard Time",
    "E. Africa Standard Time",
    "Iran Standard Time",
    "Arabian Standard Time",
    "Caucasus Standard Time",
    "Mauritius Standard Time",
    "Georgian Standard Time",
    "Ekaterinburg Standard Time",
    "Pakistan Standard Time",
    "West Asia Standard Time",
    "India Standard Time",
    "Sri Lanka Standard Time",
    "Nepal Standard Time",
    "N. Central Asia Standard Time",
    "Central Asia Standard Time",
    "Myanmar Standard Time",
    "North Asia Standard Time",
    "China Standard Time",
    "North Asia East Standard Time",
    "Singapore Standard Time",
    "W. Australia Standard Time",
    "Taipei Standard Time",
    "Tokyo Standard Time",
    "Korea Standard Time",
    "Yakutsk Standard Time",
    "Cen. Australia Standard Time",
    "E. Australia Standard Time",
    "West Pacific Standard Time",
    "Tasmania Standard Time",
    "Vladivostok Standard Time",
    "Central Pacific Standard Time",
    "New Zealand Standard Time",
    "Tonga Standard Time",
};

NxDateTimeZone::NxDateTimeZone() : NxDateTimeZone(QString::fromLatin1(DEFAULT_LABEL), false) {}

NxDateTimeZone::NxDateTimeZone(QString label, bool daylightSaving) : m_daylightSaving(daylightSaving)
{
    m_dateTime.setTimeSpec(Qt::UTC);
    setTimeZone(std::move(label));
}

void NxDateTimeZone::setTimeZone(QString label)
{
    m_label = std::move(label);
    timezoneDisplayedToNameOfTimezone(m_label, m_zoneName);
}

void NxDateTimeZone::setDateTimeUTC(QDateTime const& dt)
{
    m_dateTime.setDate(dt.date());
    m_dateTime.setTime(dt.time());
}

NxDateTimeZone& NxDateTimeZone::operator=(QDateTime const& dt)
{
    m_dateTime = dt;
    return *this;
}

int NxDateTimeZone::offsetAt(QDateTime const& t) const
{
    // Built anew each call; an unknown name gives an invalid zone whose offsets are 0.
    const QTimeZone zone(QTimeZone::windowsIdToDefaultIanaId(m_zoneName.toLocal8Bit()));
    if (!zone.isValid())
        return 0;
    int offset = zone.standardTimeOffset(t);
    if (m_daylightSaving)
        offset += zone.daylightTimeOffset(t);
    return offset;
}

QDateTime NxDateTimeZone::utcToLocal(QDateTime t) const
{
    QDateTime r = t.addSecs(offsetAt(t));
    r.setTimeSpec(Qt::UTC);
    return r;
}

QDateTime NxDateTimeZone::localToUtc(QDateTime t) const
{
    QDateTime wall = t;
    wall.setTimeSpec(Qt::UTC);
    // The offset read at the wall time taken as UTC is the wrong side of a change for the
    // hours of the offset itself; the offset at the instant it gives is the right one.
    const QDateTime guess = wall.addSecs(-offsetAt(wall));
    QDateTime r = wall.addSecs(-offsetAt(guess));
    r.setTimeSpec(Qt::UTC);
    return r;
}

bool NxDateTimeZone::isExistingLocal(QDateTime const& local) const
{
    if (!local.isValid())
        return false;
    const QDateTime back = utcToLocal(localToUtc(local));
    return back.date() == local.date() && back.time() == local.time();
}

QDateTime NxDateTimeZone::typedLocalToUtc(QDateTime local) const
{
    if (!isExistingLocal(local))
        local = local.addSecs(-3600);
    if (!isExistingLocal(local))
        return QDateTime();
    return localToUtc(local);
}

QDateTime NxDateTimeZone::currentDateTime() const { return utcToLocal(QDateTime::currentDateTimeUtc()); }

int NxDateTimeZone::daylightTimeOffset(QDateTime t) const
{
    if (!m_daylightSaving)
        return 0;
    const QTimeZone zone(QTimeZone::windowsIdToDefaultIanaId(m_zoneName.toLocal8Bit()));
    return zone.isValid() ? zone.daylightTimeOffset(t) : 0;
}

bool NxDateTimeZone::indexToDisplayedTimezone(int index, QString& label)
{
    if (index < 0 || index >= ZONE_COUNT)
        return false;
    label = QString::fromLatin1(o_i_displayedTimezoneList[index]);
    return true;
}

bool NxDateTimeZone::displayedTimezoneToIndex(QString const& label, int& index)
{
    for (int i = 0; i < ZONE_COUNT; ++i) {
        if (label == QLatin1String(o_i_displayedTimezoneList[i])) {
            index = i;
            return true;
        }
    }
    return false;
}

bool NxDateTimeZone::indexToNameOfTimezone(int index, QString& name)
{
    if (index < 0 || index >= ZONE_COUNT)
        return false;
    name = QString::fromLatin1(o_i_timezoneList[index]);
    return true;
}

bool NxDateTimeZone::nameOfTimezoneToIndex(QString const& name, int& index)
{
    for (int i = 0; i < ZONE_COUNT; ++i) {
        if (name == QLatin1String(o_i_timezoneList[i])) {
            index = i;
            return true;
        }
    }
    return false;
}

bool NxDateTimeZone::nameOfTimezoneToTimezoneDisplayed(QString const& name, QString& label)
{
    int i = 0;
    return nameOfTimezoneToIndex(name, i) && indexToDisplayedTimezone(i, label);
}

void NxDateTimeZone::timezoneDisplayedToNameOfTimezone(QString const& label, QString& name)
{
    int i = 0;
    if (displayedTimezoneToIndex(label, i))
        indexToNameOfTimezone(i, name);
}

QStringList NxDateTimeZone::getListofTimezoneDisplayed()
{
    QStringList list;
    list.reserve(ZONE_COUNT);
    for (const char* label : o_i_displayedTimezoneList)
        list << QString::fromLatin1(label);
    return list;
}

} // namespace NxTools
