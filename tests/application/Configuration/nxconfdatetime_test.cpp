/*
 * Tests the date and time section: the texts it builds from UTC times, the values its setters
 * refuse, and its JSON form. Texts are compared for several date and time formats, then with a
 * time zone and daylight saving applied. The reading tests separate two kinds of bad input: a
 * value of the wrong type is skipped and the read succeeds, while an unacceptable value fails the
 * whole read, with no change to the other settings and no signal.
 */
#include "Configuration/Sections/nxconfdatetime.h"
#include "nxsectiontestjson.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace NxConf;

const QString kBrussels = QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris");

using NxTest::withValue;
using NxTest::written;

struct FormatCase {
    int dateFormat;
    int timeFormat;
    const char* dateTime;
    const char* dateTimeMs;
    const char* date;
    const char* time;
};

TEST(NxConfDateTime, FormatsFollowDateAndTimeFormat)
{
    // Day 5 and month 3 differ, so a swapped order shows, and 14:07 reads differently in the two
    // time formats: 14:07 against 02:07 pm.
    const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9, 250), Qt::UTC);
    const FormatCase cases[] = {
        {1, 1, "05/03/24 14:07", "05/03/24 14:07:09.250", "05/03/24", "14:07"},
        {2, 1, "03/05/24 14:07", "03/05/24 14:07:09.250", "03/05/24", "14:07"},
        {3, 1, "24/03/05 14:07", "24/03/05 14:07:09.250", "24/03/05", "14:07"},
        {2, 2, "03/05/24 02:07 pm", "03/05/24 02:07:09.250 pm", "03/05/24", "02:07 pm"},
    };
    for (FormatCase const& c : cases) {
        NxConfDateTime s;
        ASSERT_EQ(s.setDateFormat(NxDateFormat(DateFormat(c.dateFormat))), 0);
        ASSERT_EQ(s.setTimeFormat(NxTimeFormat(TimeFormat(c.timeFormat))), 0);
        // Lower-casing makes the comparison independent of how the am/pm marker is capitalised.
        EXPECT_EQ(s.getDateTimeString(dt).toLower(), QString(c.dateTime)) << c.dateFormat << c.timeFormat;
        EXPECT_EQ(s.getDateTimeString_ms(dt).toLower(), QString(c.dateTimeMs));
        EXPECT_EQ(s.getDateString(dt.date()), QString(c.date));
        EXPECT_EQ(s.getTimeString(dt.time()).toLower(), QString(c.time));
        // Invalid input has two outcomes: texts with date and time become dashes in the shape of
        // the format, while date-only and time-only texts are empty.
        EXPECT_EQ(s.getDateTimeString(QDateTime()), "--/--/-- --:--");
        EXPECT_EQ(s.getDateTimeString_ms(QDateTime()), "--/--/-- --:--:--.---");
        EXPECT_EQ(s.getDateTimeString_us(QDateTime(), 5), "--/--/-- --:--:--.---.---");
        EXPECT_EQ(s.getDateString(QDate()), "");
        EXPECT_EQ(s.getTimeString(QTime()), "");
        EXPECT_EQ(s.getFullTimeString(QTime()), "");
    }
}

TEST(NxConfDateTime, MicrosecondTexts)
{
    NxConfDateTime s;
    const QDateTime dt(QDate(2024, 3, 5), QTime(13, 5, 9, 777), Qt::UTC);
    // The fraction comes from the second argument, in nanoseconds, and not from the 777 ms in dt:
    // 123456789 gives .123.456 and the last 789 is dropped.
    EXPECT_EQ(s.getDateTimeString_us(dt, 123456789), "05/03/24 13:05:09.123.456");
    EXPECT_TRUE(s.getDateTimeString_us(dt, 5000).endsWith(".000.005"));
    // The fraction is cut, not rounded: rounding 999999999 up would carry into the next second.
    EXPECT_TRUE(s.getDateTimeString_us(dt, 999999999).endsWith(".999.999"));
    ASSERT_EQ(s.setTimeFormat(NxTimeFormat(TIME_FORMAT_AM_PM)), 0);
    // Two spaces before the marker belong to the expected text in this form.
    EXPECT_EQ(s.getDateTimeString_us(dt, 123456789).toLower(), "05/03/24 01:05:09.123.456  pm");
}

TEST(NxConfDateTime, StartStopTextsKeepStartOffsetAcrossDaylightChange)
{
    NxConfDateTime s;
    // Night of 2024-03-31: Brussels goes from +1 to +2 at 01:00 UTC.
    const QDateTime start(QDate(2024, 3, 31), QTime(0, 30), Qt::UTC);
    const QDateTime stop = start.addSecs(2 * 3600);
    QString a, b;
    // Both texts use the offset in force at the start. The stop is 02:30 UTC, after the change,
    // but is still shown with +1 as 03:30 and not 04:30, so the two texts stay two hours apart
    // like the real interval.
    s.getStartStopDateTimeString(start, stop, kBrussels, true, false, a, b);
    EXPECT_EQ(a, "31/03/24 01:30");
    EXPECT_EQ(b, "31/03/24 03:30");
    // One invalid end blanks both texts, and the last flag selects the longer placeholder with
    // milliseconds.
    s.getStartStopDateTimeString(QDateTime(), stop, kBrussels, true, true, a, b);
    EXPECT_EQ(a, "--/--/-- --:--:--.---");
    EXPECT_EQ(b, "--/--/-- --:--:--.---");
}

TEST(NxConfDateTime, BrusselsSummerWithAndWithoutDaylightSaving)
{
    const QDateTime t(QDate(2020, 7, 1), QTime(12, 0), Qt::UTC);
    NxConfDateTime s;
    ASSERT_EQ(s.setTimeZone(kBrussels), 0);
    QString a, b;
    // This overload takes the zone and the daylight saving setting from the section itself: 12:00
    // UTC becomes 13:00 with the setting off and 14:00 with it on.
    s.getStartStopDateTimeString(t, t, false, a, b);
    EXPECT_EQ(a, "01/07/20 13:00");
    ASSERT_EQ(s.setDaylightSavingTime(true), 0);
    s.getStartStopDateTimeString(t, t, false, a, b);
    EXPECT_EQ(a, "01/07/20 14:00");
    int utc = -1;
    ASSERT_TRUE(NxTools::NxDateTimeZone::nameOfTimezoneToIndex("UTC", utc));
    EXPECT_EQ(utc, 22);
    QString label;
    ASSERT_TRUE(NxTools::NxDateTimeZone::indexToDisplayedTimezone(22, label));
    // The section's labels and the NxDateTimeZone table share one index, so entry 22 must carry
    // the same text in both.
    EXPECT_EQ(s.timezoneLabels.at(22), label);
    EXPECT_EQ(s.timezoneLabels.size(), 73);
}

TEST(NxConfDateTime, SettersRefuseOutOfRangeAndEmitOnEveryAcceptedCall)
{
    NxConfDateTime s;
    QSignalSpy zone(&s, &NxConfDateTime::newTimeZone);
    QSignalSpy date(&s, &NxConfDateTime::newDateFormat);
    QSignalSpy time(&s, &NxConfDateTime::newTimeFormat);
    QSignalSpy source(&s, &NxConfDateTime::newTimeSource);
    QSignalSpy dt(&s, &NxConfDateTime::newDateTime);
    // The casts build enum values just outside the accepted range, here 0 and 4 around the date
    // formats 1 to 3.
    EXPECT_EQ(s.setDateFormat(NxDateFormat(DateFormat(0))), 2);
    EXPECT_EQ(s.setDateFormat(NxDateFormat(DateFormat(4))), 2);
    EXPECT_EQ(s.setTimeFormat(NxTimeFormat(TimeFormat(3))), 2);
    EXPECT_EQ(s.setTimeSource(NxDateTimeSource(DateTimeSource(0))), 2);
    // Zone names are matched with case, so the upper-case form of a known name is refused.
    EXPECT_EQ(s.setTimeZone(kBrussels.toUpper()), 2);
    EXPECT_EQ(date.count() + time.count() + source.count() + zone.count(), 0);

    EXPECT_EQ(s.setTimeZone(""), 0);
    EXPECT_EQ(s.timeZone(), "(GMT) Coordinated Universal Time");
    EXPECT_EQ(zone.count(), 1);
    // Setting the current format again still emits, so receivers cannot take the signal as proof
    // of a change.
    EXPECT_EQ(s.setDateFormat(s.dateFormat()), 0);
    EXPECT_EQ(date.count(), 1);

    const QString before = s.timeZone();
    EXPECT_EQ(s.setDateTime(QDateTime::currentDateTimeUtc()), 0);
    EXPECT_EQ(dt.count(), 1);
    EXPECT_EQ(s.timeZone(), before);
}

TEST(NxConfDateTime, NtpServerMustBeHostOrIpv4)
{
    NxConfDateTime s;
    for (const char* ok : {"pool.ntp.org", "ntp1", "192.168.1.10", "time-a.nist.gov"})
        EXPECT_EQ(s.setNtpServer(ok), 0) << ok;
    // Covers spaces, shell characters, a leading dash, an octet above 255, an empty label and a
    // trailing newline.
    for (const char* bad : {"", "a b", "host;reboot", "$(id)", "-x.org", "1.2.3.256", "x..y", "ntp.org\n"})
        EXPECT_EQ(s.setNtpServer(bad), 2) << bad;
    // The refusals leave the last accepted name in place.
    EXPECT_EQ(s.ntpServer(), "time-a.nist.gov");
}

TEST(NxConfDateTime, WrittenDocumentForm)
{
    NxConfDateTime s;
    const QJsonObject json = written(s);
    EXPECT_EQ(json.value("DateFormat").toObject().value("Value"), QJsonValue("DD/MM/YYYY"));
    EXPECT_EQ(json.value("TimeFormat").toObject().value("Value"), QJsonValue("12/24"));
    EXPECT_EQ(json.value("TimeSource").toObject().value("Available_RO").toArray(),
              (QJsonArray{"Manual", "NTP", "GPS"}));
    EXPECT_EQ(json.value("TimeZone").toObject().value("Available_RO").toArray().size(), 73);
    const QJsonObject inEffect = json.value("DaylightSavingTimeInEffect").toObject();
    // Despite its name this value is a number in seconds rather than a flag, and a fresh section
    // writes 0.
    EXPECT_EQ(inEffect.value("Value"), QJsonValue(0));
    EXPECT_EQ(inEffect.value("Unit"), QJsonValue("s"));
    EXPECT_EQ(json.value("NtpServer").toObject().value("Value"), QJsonValue("pool.ntp.org"));
}

TEST(NxConfDateTime, ReadingSkipsWrongTypesAndIsAllOrNothing)
{
    NxConfDateTime s;
    QSignalSpy date(&s, &NxConfDateTime::newDateFormat);
    EXPECT_EQ(s.read(written(s)), 0);
    EXPECT_EQ(date.count(), 1);

    // A number where text is expected is passed over: the read returns 0 and the format stays at
    // 24 hours.
    EXPECT_EQ(s.read(withValue(written(s), "TimeFormat", 1)), 0);
    EXPECT_EQ(s.timeFormat().value(), TIME_FORMAT_24H);
    // Extra text after a known time format name does not prevent the match.
    EXPECT_EQ(s.read(withValue(written(s), "TimeFormat", "am/pm and more")), 0);
    EXPECT_EQ(s.timeFormat().value(), TIME_FORMAT_AM_PM);

    date.clear();
    // Date format names are matched with case, and an unknown one gives code 4.
    EXPECT_EQ(s.read(withValue(written(s), "DateFormat", "mm/dd/yyyy")), 4);
    EXPECT_EQ(date.count(), 0);

    // The date format and time source are valid here and only the zone is unknown, yet neither of
    // the valid values may be applied.
    QJsonObject doc = withValue(written(s), "DateFormat", "YYYY/MM/DD");
    doc = withValue(doc, "TimeZone", "Nowhere");
    doc = withValue(doc, "TimeSource", "NTP");
    EXPECT_EQ(s.read(doc), 2);
    EXPECT_EQ(s.dateFormat().value(), DATE_FORMAT_DMY);
    EXPECT_EQ(s.timeSource().value(), DATE_TIME_SOURCE_MANUAL);
    EXPECT_EQ(date.count(), 0);

    EXPECT_EQ(s.read(withValue(written(s), "NtpServer", "evil;host")), 2);
    EXPECT_EQ(s.read(QJsonObject{}), 0);
}

} // namespace
