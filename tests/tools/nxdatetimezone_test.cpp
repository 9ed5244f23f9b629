/*
 * Checks the conversion between UTC and the wall time of a zone chosen by its displayed label,
 * with daylight saving switched on or off. Wall times travel as QDateTime values marked Qt::UTC,
 * so the zone of the machine running the tests cannot shift them. The later tests cover the lookup
 * tables behind the labels and the hours that clocks skip in spring.
 */
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using NxTools::NxDateTimeZone;

namespace {
const QString PARIS = QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris");
QDateTime utc(int y, int m, int d, int h) { return QDateTime(QDate(y, m, d), QTime(h, 0), Qt::UTC); }
} // namespace

TEST(NxDateTimeZone, DefaultIsUtc)
{
    const NxDateTimeZone zone;
    EXPECT_EQ(zone.zoneName(), QStringLiteral("UTC"));
    const QDateTime local = zone.utcToLocal(utc(2020, 7, 1, 12));
    EXPECT_EQ(local.time().hour(), 12);
    EXPECT_EQ(local.timeSpec(), Qt::UTC);
}

// The flag adds the summer hour and nothing else: noon UTC in July is 13 h without it and 14 h
// with it, while in January both give 13 h.
TEST(NxDateTimeZone, StandardAndDaylightOffsets)
{
    EXPECT_EQ(NxDateTimeZone(PARIS, false).utcToLocal(utc(2020, 7, 1, 12)).time().hour(), 13);
    EXPECT_EQ(NxDateTimeZone(PARIS, true).utcToLocal(utc(2020, 7, 1, 12)).time().hour(), 14);
    EXPECT_EQ(NxDateTimeZone(PARIS, true).utcToLocal(utc(2020, 1, 15, 12)).time().hour(), 13);
    EXPECT_EQ(NxDateTimeZone(PARIS, false).utcToLocal(utc(2020, 1, 15, 12)).time().hour(), 13);
}

TEST(NxDateTimeZone, LocalToUtcInvertsUtcToLocal)
{
    const NxDateTimeZone zone(QStringLiteral("(GMT-08:00) Pacific Time (US and Canada); Tijuana"), true);
    // In May this zone is seven hours behind UTC, so 09:00 becomes 02:00 and must come back as
    // 09:00.
    const QDateTime t = utc(2021, 5, 10, 9);
    EXPECT_EQ(zone.localToUtc(zone.utcToLocal(t)), t);
}

TEST(NxDateTimeZone, UnknownLabelConvertsWithoutOffset)
{
    const NxDateTimeZone zone(QStringLiteral("(GMT+42:00) Nowhere"), true);
    EXPECT_TRUE(zone.zoneName().isEmpty());
    EXPECT_EQ(zone.utcToLocal(utc(2020, 7, 1, 12)).time().hour(), 12);
}

TEST(NxDateTimeZone, TableLookups)
{
    // A failed lookup must leave its output argument alone, hence the recognisable starting
    // values. Valid indexes run from 0 to 72.
    QString s = QStringLiteral("unchanged");
    EXPECT_FALSE(NxDateTimeZone::indexToDisplayedTimezone(73, s));
    EXPECT_FALSE(NxDateTimeZone::indexToDisplayedTimezone(-1, s));
    EXPECT_EQ(s, QStringLiteral("unchanged"));
    int i = -5;
    // Labels are matched with their case, so the lower-case spelling finds nothing.
    EXPECT_FALSE(NxDateTimeZone::displayedTimezoneToIndex(QStringLiteral("(gmt) coordinated universal time"), i));
    EXPECT_EQ(i, -5);
    EXPECT_TRUE(NxDateTimeZone::nameOfTimezoneToIndex(QStringLiteral("UTC"), i));
    EXPECT_EQ(i, 22);
    EXPECT_TRUE(NxDateTimeZone::nameOfTimezoneToTimezoneDisplayed(QStringLiteral("UTC"), s));
    EXPECT_EQ(s, QStringLiteral("(GMT) Coordinated Universal Time"));
    EXPECT_EQ(NxDateTimeZone::getListofTimezoneDisplayed().size(), 73);
}

TEST(NxDateTimeZone, EveryZoneNameIsKnownToQt)
{
    for (int i = 0; i < NxDateTimeZone::ZONE_COUNT; ++i) {
        // Qt knows these zones by their Windows names; an empty result would mean that a table
        // entry has no zone behind it.
        const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(NxDateTimeZone::o_i_timezoneList[i]);
        EXPECT_FALSE(iana.isEmpty()) << NxDateTimeZone::o_i_timezoneList[i];
    }
}

// Wall times around the spring and autumn changes of 2027 (Paris: 28 March 02:00 to 03:00,
// 31 October 03:00 to 02:00; New York: 14 March 02:00 to 03:00), with daylight saving on:
// the UTC instant of each, a wall time the clocks skip taken an hour earlier.
TEST(NxDateTimeZone, TypedWallTimesAroundTheChanges)
{
    const QString newYork = QStringLiteral("(GMT-05:00) Eastern Time (US and Canada)");
    struct Case {
        QString zone;
        QDateTime wall;
        bool exists;
        QDateTime utc; // of the typed time
    };
    auto at = [](int m, int d, int h, int min) { return QDateTime(QDate(2027, m, d), QTime(h, min), Qt::UTC); };
    // The skipped 02:30 in Paris is read as 01:30 at +1 h, giving 00:30 UTC. New York at 06:00 is
    // already on summer time, although 06:00 UTC that day still precedes the change at 07:00 UTC.
    // No row lies in the hour Paris repeats in October, where one wall time names two instants.
    const Case cases[] = {
        {PARIS, at(3, 28, 1, 30), true, at(3, 28, 0, 30)},
        {PARIS, at(3, 28, 2, 0), false, at(3, 28, 0, 0)},
        {PARIS, at(3, 28, 2, 30), false, at(3, 28, 0, 30)},
        {PARIS, at(3, 28, 3, 0), true, at(3, 28, 1, 0)},
        {PARIS, at(3, 28, 4, 30), true, at(3, 28, 2, 30)},
        {PARIS, at(10, 31, 1, 30), true, at(10, 30, 23, 30)},
        {PARIS, at(10, 31, 3, 30), true, at(10, 31, 2, 30)},
        {newYork, at(3, 14, 1, 30), true, at(3, 14, 6, 30)},
        {newYork, at(3, 14, 2, 30), false, at(3, 14, 6, 30)},
        {newYork, at(3, 14, 3, 30), true, at(3, 14, 7, 30)},
        {newYork, at(3, 14, 6, 0), true, at(3, 14, 10, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE((c.zone + QLatin1Char(' ') + c.wall.toString(Qt::ISODate)).toStdString());
        const NxDateTimeZone zone(c.zone, true);
        EXPECT_EQ(zone.isExistingLocal(c.wall), c.exists);
        EXPECT_EQ(zone.typedLocalToUtc(c.wall), c.utc);
        // A skipped wall time has no instant that converts back to it, so the round trip is
        // limited to existing ones.
        if (c.exists) {
            EXPECT_EQ(zone.utcToLocal(zone.localToUtc(c.wall)), c.wall);
        }
    }
    // Without daylight saving no wall time is skipped.
    EXPECT_TRUE(NxDateTimeZone(PARIS, false).isExistingLocal(at(3, 28, 2, 30)));
    EXPECT_EQ(NxDateTimeZone(PARIS, false).typedLocalToUtc(at(3, 28, 2, 30)), at(3, 28, 1, 30));
    // An invalid input has to stay invalid instead of turning into some real instant.
    EXPECT_FALSE(NxDateTimeZone(PARIS, true).typedLocalToUtc(QDateTime()).isValid());
}
