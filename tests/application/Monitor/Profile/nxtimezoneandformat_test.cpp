/*
 * Checks how time zone, daylight saving, formats, time source and time server are read and
 * combined into an offset from UTC in seconds. A zone is found by its label and gives an index and
 * a base offset; the daylight shift, converted from its unit, is added when daylight saving is on.
 * Labels that are not recognised fall back to fixed entries, while a missing server name keeps the
 * one held before. The last test reads a document written by the date and time settings.
 */
#include "Configuration/Sections/nxconfdatetime.h"
#include "Monitor/Profile/nxtimezoneandformat.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace NxMonit;

namespace NxTimezoneandformatTestCases {

QJsonObject node(QJsonValue const& value)
{
    return QJsonObject{{"Value", value}};
}

// The shift carries its unit beside the value, so it cannot be built with the node helper.
QJsonObject dateTime(QString const& zone, bool dst, int shift, QString const& unit)
{
    return QJsonObject{{"TimeZone", node(zone)},
                       {"DaylightSavingTime", node(dst)},
                       {"DaylightSavingTimeInEffect", QJsonObject{{"Value", shift}, {"Unit", unit}}}};
}

TEST(NxTimeZoneAndFormatTest, DefaultsAreUtcWithThePublicServer)
{
    NxTimeZoneAndFormat t;
    EXPECT_EQ(t.GetTimeZone(), 22);
    EXPECT_EQ(t.GetOffsetSecondsOfInstLocalTimeZone(), 0);
    // Daylight saving is on in a new object although the offset is 0, so the initial shift adds
    // nothing.
    EXPECT_TRUE(t.GetDaylightSaving());
    EXPECT_EQ(t.GetDateFormat(), 0);
    EXPECT_EQ(t.GetTimeFormat(), 0);
    EXPECT_EQ(t.GetTimeSource(), 0);
    EXPECT_EQ(t.GetTimeServer(), QLatin1String(NxConf::NxConfDateTime::DEFAULT_NTP_SERVER));
}

TEST(NxTimeZoneAndFormatTest, OffsetsOfZoneAndShift)
{
    // Base and shift add up in seconds: Brussels is 3600 + 3600 = 7200, whether the shift reads 1
    // h or 60 min, and Brasilia is -10800 + 3600 = -7200. With daylight saving off the shift is
    // ignored. The made-up zone Atlantis gives index 22 and offset 0 despite its +04:00, so the
    // offset belongs to the matched label and is not parsed from the text.
    struct Case {
        const char* zone;
        bool dst;
        int shift;
        const char* unit;
        int index;
        int offset;
    } cases[] = {
        {"(GMT+05:45) Kathmandu", false, 3600, "s", 51, 20700},
        {"(GMT+01:00) Brussels, Copenhagen, Madrid, Paris", true, 1, "h", 27, 7200},
        {"(GMT+01:00) Brussels, Copenhagen, Madrid, Paris", true, 60, "min", 27, 7200},
        {"(GMT+01:00) Brussels, Copenhagen, Madrid, Paris", false, 60, "min", 27, 3600},
        {"(GMT-03:00) Brasilia", true, 3600, "s", 15, -7200},
        {"(GMT+03:30) Tehran", false, 0, "s", 42, 12600},
        {"(GMT+04:00) Tbilisi", false, 0, "s", 73, 14400},
        {"(GMT+04:00) Atlantis", true, 0, "s", 22, 0},
        {"", false, 0, "s", 22, 0},
    };
    for (Case const& c : cases) {
        NxTimeZoneAndFormat t;
        t.LoadFromJSON(dateTime(c.zone, c.dst, c.shift, c.unit));
        EXPECT_EQ(t.GetTimeZone(), c.index) << c.zone;
        // Starts at -1, which no case expects, so an output left unwritten would fail. Both ways
        // of asking must give the same offset.
        int out = -1;
        t.GetOffsetFromUTC(out);
        EXPECT_EQ(out, c.offset) << c.zone << " " << c.unit;
        EXPECT_EQ(t.GetOffsetSecondsOfInstLocalTimeZone(), c.offset);
    }
}

TEST(NxTimeZoneAndFormatTest, UnknownShiftUnitIsLoggedOnceAndCountsSeconds)
{
    NxTest::LogLines log("NxTimeZoneAndFormat");
    NxTimeZoneAndFormat t;
    t.LoadFromJSON(dateTime("(GMT) Coordinated Universal Time", true, 1800, "sec"));
    // The offset is asked for before the log is compared, so the single line also shows that
    // computing it does not log the unit again.
    EXPECT_EQ(t.GetOffsetSecondsOfInstLocalTimeZone(), 1800);
    EXPECT_EQ(log.all(), std::vector<std::string>{"invalid time unit sec"});
    // A document without the shift says nothing about its unit.
    NxTimeZoneAndFormat quiet;
    quiet.LoadFromJSON(QJsonObject{{"TimeZone", node("(GMT+05:45) Kathmandu")}});
    EXPECT_EQ(log.all().size(), 1u);
    EXPECT_EQ(quiet.GetOffsetSecondsOfInstLocalTimeZone(), 20700);
}

TEST(NxTimeZoneAndFormatTest, HugeShiftsSaturateInsteadOfOverflowing)
{
    NxTimeZoneAndFormat t;
    // 2000000000 hours are 7.2e12 seconds, far beyond an int. The shift stops at 2147483647, and
    // adding the zone's 13 hours (46800 seconds) must stop there as well instead of wrapping to a
    // negative offset.
    t.LoadFromJSON(dateTime("(GMT+13:00) Nuku'alofa", true, 2000000000, "h"));
    EXPECT_EQ(t.GetDaylightSavingShift(), 2147483647);
    EXPECT_EQ(t.GetOffsetSecondsOfInstLocalTimeZone(), 2147483647);
}

TEST(NxTimeZoneAndFormatTest, AddOffsetKeepsOrReplacesTheInstantsOwn)
{
    NxTimeZoneAndFormat t;
    t.LoadFromJSON(dateTime("(GMT+05:45) Kathmandu", false, 0, "s"));
    NxTimeAndOffset instant;
    instant.nUTCSec = 1700000000;
    instant.nOffsetSec = 3600;
    // With true the zone is added to the instant's own offset, 3600 + 20700 = 24300. The sum is
    // both returned and stored in the instant, so the next call starts from 24300.
    EXPECT_EQ(t.AddOffsetOfInstLocalTimeZone(instant, true), 3600 + 20700);
    EXPECT_EQ(instant.nOffsetSec, 3600 + 20700);
    // With false the 24300 is replaced and not added to. The UTC seconds stay as they are in both
    // modes.
    EXPECT_EQ(t.AddOffsetOfInstLocalTimeZone(instant, false), 20700);
    EXPECT_EQ(instant.nUTCSec, 1700000000u);
}

TEST(NxTimeZoneAndFormatTest, LabelsOfFormatsAndSourceFallBackToTheFirst)
{
    NxTimeZoneAndFormat t;
    t.LoadFromJSON(QJsonObject{{"DateFormat", node("MM/DD/YYYY")},
                               {"TimeFormat", node("am/pm")},
                               {"TimeSource", node("NTP")},
                               {"NtpServer", node("time.example.org")}});
    EXPECT_EQ(t.GetDateFormat(), 1);
    EXPECT_EQ(t.GetTimeFormat(), 1);
    EXPECT_EQ(t.GetTimeSource(), 1);
    EXPECT_EQ(t.GetTimeServer(), "time.example.org");
    EXPECT_FALSE(t.GetDaylightSaving()) << "absent: off";
    // All three fields stood at 1 before, so the zeros show that a label outside the list resets
    // its field and does not keep the former choice. The comparison heeds case: "dd/mm/yyyy" is in
    // lower case.
    t.LoadFromJSON(
        QJsonObject{{"DateFormat", node("dd/mm/yyyy")}, {"TimeFormat", node("24h")}, {"TimeSource", node("PPS")}});
    EXPECT_EQ(t.GetDateFormat(), 0);
    EXPECT_EQ(t.GetTimeFormat(), 0);
    EXPECT_EQ(t.GetTimeSource(), 0);
    EXPECT_EQ(t.GetTimeServer(), "time.example.org") << "a document without a server keeps it";
    NxTimeZoneAndFormat copy(t);
    EXPECT_EQ(copy.GetTimeServer(), "time.example.org");
}

TEST(NxTimeZoneAndFormatTest, ReadsWhatTheDateTimeSettingsWrite)
{
    NxConf::NxConfDateTime settings;
    // A return of 0 means the setting was accepted. The zone, format and source chosen differ from
    // a new object's 22, 0 and 0, so the reader cannot pass by doing nothing.
    ASSERT_EQ(settings.setTimeZone(QStringLiteral("(GMT+05:45) Kathmandu")), 0);
    ASSERT_EQ(settings.setDateFormat(NxConf::NxDateFormat(NxConf::DATE_FORMAT_YMD)), 0);
    ASSERT_EQ(settings.setTimeSource(NxConf::NxDateTimeSource(NxConf::DATE_TIME_SOURCE_GPS)), 0);
    ASSERT_EQ(settings.setDaylightSavingTime(false), 0);
    QJsonObject written;
    settings.write(written);

    NxTimeZoneAndFormat t;
    t.LoadFromJSON(written);
    EXPECT_EQ(t.GetTimeZone(), 51);
    EXPECT_EQ(t.GetOffsetSecondsOfInstLocalTimeZone(), 20700);
    EXPECT_EQ(t.GetDateFormat(), 2);
    EXPECT_EQ(t.GetTimeSource(), 2);
    EXPECT_EQ(t.GetTimeServer(), QLatin1String(NxConf::NxConfDateTime::DEFAULT_NTP_SERVER));
}

} // namespace NxTimezoneandformatTestCases
