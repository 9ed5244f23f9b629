#pragma once

#include <QLatin1String>
#include <QString>

// Time-zone labels, campaign texts and value markers of the monitoring files.
namespace NxMonit {

// Time-zone labels of the session documents: "(GMT+hh:mm) places", "(GMT) places" for offset 0.
// Not the displayed zone list: its own order differs from position 46 on. The instrument
// records its displayed "(GMT+04:00) Tbilisi", which comes last so that no older index moves.
inline const QLatin1String STR_JSON_LABELS_OF_TIMEZONES[74] = {
    QLatin1String("(GMT-11:00) Midway Island, Samoa"),
    QLatin1String("(GMT-10:00) Hawaii"),
    QLatin1String("(GMT-09:00) Alaska"),
    QLatin1String("(GMT-08:00) Pacific Time (US and Canada); Tijuana"),
    QLatin1String("(GMT-08:00) Tijuana, Baja California"),
    QLatin1String("(GMT-07:00) Chihuahua, La Paz, Mazatlan - New"),
    QLatin1String("(GMT-07:00) Mountain Time (US and Canada)"),
    QLatin1String("(GMT-06:00) Central America"),
    QLatin1String("(GMT-06:00) Central Time (US and Canada)"),
    QLatin1String("(GMT-06:00) Guadalajara, Mexico City, Monterrey - New"),
    QLatin1String("(GMT-06:00) Saskatchewan"),
    QLatin1String("(GMT-05:00) Eastern Time (US and Canada)"),
    QLatin1String("(GMT-04:00) Asuncion"),
    QLatin1String("(GMT-04:00) Atlantic Time (Canada)"),
    QLatin1String("(GMT-04:00) Manaus"),
    QLatin1String("(GMT-03:00) Brasilia"),
    QLatin1String("(GMT-03:00) Buenos Aires"),
    QLatin1String("(GMT-03:00) Greenland"),
    QLatin1String("(GMT-03:00) Montevideo"),
    QLatin1String("(GMT-01:00) Azores"),
    QLatin1String("(GMT-01:00) Cape Verde Islands"),
    QLatin1String("(GMT) Casablanca"),
    QLatin1String("(GMT) Coordinated Universal Time"),
    QLatin1String("(GMT) Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London"),
    QLatin1String("(GMT) Monrovia, Reykjavik"),
    QLatin1String("(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna"),
    QLatin1String("(GMT+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague"),
    QLatin1String("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"),
    QLatin1String("(GMT+01:00) Sarajevo, Skopje, Warsaw, Zagreb"),
    QLatin1String("(GMT+01:00) West Central Africa"),
    QLatin1String("(GMT+02:00) Amman"),
    QLatin1String("(GMT+02:00) Athens, Bucharest, Istanbul"),
    QLatin1String("(GMT+02:00) Beirut"),
    QLatin1String("(GMT+02:00) Cairo"),
    QLatin1String("(GMT+02:00) Harare, Pretoria"),
    QLatin1String("(GMT+02:00) Helsinki, Kiev, Riga, Sofia, Tallinn, Vilnius"),
    QLatin1String("(GMT+02:00) Jerusalem"),
    QLatin1String("(GMT+02:00) Minsk"),
    QLatin1String("(GMT+03:00) Baghdad"),
    QLatin1String("(GMT+03:00) Kuwait, Riyadh"),
    QLatin1String("(GMT+03:00) Moscow, St. Petersburg, Volgograd"),
    QLatin1String("(GMT+03:00) Nairobi"),
    QLatin1String("(GMT+03:30) Tehran"),
    QLatin1String("(GMT+04:00) Abu Dhabi, Muscat"),
    QLatin1String("(GMT+04:00) Baku, Tbilisi, Yerevan"),
    QLatin1String("(GMT+04:00) Port Louis"),
    QLatin1String("(GMT+05:00) Ekaterinburg"),
    QLatin1String("(GMT+05:00) Islamabad, Karachi"),
    QLatin1String("(GMT+05:00) Tashkent"),
    QLatin1String("(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi"),
    QLatin1String("(GMT+05:30) Sri Jayawardenepura"),
    QLatin1String("(GMT+05:45) Kathmandu"),
    QLatin1String("(GMT+06:00) Almaty, Novosibirsk"),
    QLatin1String("(GMT+06:00) Astana, Dhaka"),
    QLatin1String("(GMT+06:00) Sri Jayawardenepura"),
    QLatin1String("(GMT+06:30) Yangon (Rangoon)"),
    QLatin1String("(GMT+07:00) Krasnoyarsk"),
    QLatin1String("(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi"),
    QLatin1String("(GMT+08:00) Irkutsk, Ulaanbaatar"),
    QLatin1String("(GMT+08:00) Kuala Lumpur, Singapore"),
    QLatin1String("(GMT+08:00) Perth"),
    QLatin1String("(GMT+08:00) Taipei"),
    QLatin1String("(GMT+09:00) Osaka, Sapporo, Tokyo"),
    QLatin1String("(GMT+09:00) Seoul"),
    QLatin1String("(GMT+09:00) Yakutsk"),
    QLatin1String("(GMT+09:30) Adelaide"),
    QLatin1String("(GMT+10:00) Brisbane"),
    QLatin1String("(GMT+10:00) Guam, Port Moresby"),
    QLatin1String("(GMT+10:00) Hobart"),
    QLatin1String("(GMT+10:00) Vladivostok"),
    QLatin1String("(GMT+11:00) Magadan, Solomon Islands, New Caledonia"),
    QLatin1String("(GMT+12:00) Auckland, Wellington"),
    QLatin1String("(GMT+13:00) Nuku'alofa"),
    QLatin1String("(GMT+04:00) Tbilisi"),
};
// The zone kept when a document names none of the listed zones.
inline constexpr int TIMEZONE_DEFAULT_INDEX = 22;

// The hours and minutes after "(GMT" at the start of a label, as "(GMT%d:%d" reads them
// (signs kept on each); a label without them ("(GMT) ...") gives 0 and 0.
void GetTimeZoneLabelHoursMinutes(QString const& label, int& hours, int& minutes);
// The label's offset east of UTC in seconds: the minutes go the way of the hours, and
// hours of 0 or less count them westward.
int GetTimeZoneLabelOffsetSeconds(QString const& label);

// Why a campaign ended: the stop types 1 to 6 with blanks written "_".
inline const QLatin1String STR_JSON_LABELS_OF_SCHEDULE_TYPES[6] = {
    QLatin1String("Date_Reached"),
    QLatin1String("Manual"),
    QLatin1String("Memory_Full"),
    QLatin1String("Error"),
    QLatin1String("Automatic_shutdown"),
    QLatin1String("Max_Number_Campaign"),
};

// Time source of a campaign.
inline const QLatin1String STR_JSON_TIME_SOURCES[3] = {
    QLatin1String("Manual"),
    QLatin1String("NTP"),
    QLatin1String("GPS"),
};

// Synchronisation state of a campaign.
inline const QLatin1String STR_JSON_TIME_SYNC[2] = {
    QLatin1String("Synchronized"),
    QLatin1String("Unsynchronized"),
};

// Date formats.
inline const QLatin1String STR_JSON_DATE_FORMATS[3] = {
    QLatin1String("DD/MM/YYYY"),
    QLatin1String("MM/DD/YYYY"),
    QLatin1String("YYYY/MM/DD"),
};

// Time formats.
inline const QLatin1String STR_JSON_TIME_FORMATS[2] = {
    QLatin1String("12/24"),
    QLatin1String("am/pm"),
};

// A boolean written as a string.
inline const QLatin1String STR_JSON_TRUE("true");
inline const QLatin1String STR_JSON_FALSE("false");

// Value markers, compared for exact equality only. Not available: the largest finite float
// less one unit in the last place (0x7F7FFFFE); not valid: less three units (0x7F7FFFFC).
inline constexpr float fF_NA_VALUE = 0x1.fffffcp+127f;
inline constexpr double F_NA_VALUE = 0x1.fffffcp+127;
inline constexpr float fF_INVALID = 0x1.fffff8p+127f;
inline constexpr double F_INVALID = 0x1.fffff8p+127;
// Not available in the files read by the PC synchronisation software: the largest finite
// float (0x7F7FFFFF).
inline constexpr float fKORVEX_F_NA_VALUE = 0x1.fffffep+127f;
inline constexpr double F_KORVEX_NA_VALUE = 0x1.fffffep+127;

// Folder of the class-A event log of a recorded session.
inline const QLatin1String INST_NAME_OF_LOG_SUBDIR_CLASS_A("Class-A_Events");

} // namespace NxMonit
