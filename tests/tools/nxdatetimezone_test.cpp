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
    QString s = QStringLiteral("unchanged");
    EXPECT_FALSE(NxDateTimeZone::indexToDisplayedTimezone(73, s));
    EXPECT_FALSE(NxDateTimeZone::indexToDisplayedTimezone(-1, s));
    EXPECT_EQ(s, QStringLiteral("unchanged"));
    int i = -5;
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
        const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(NxDateTimeZone::o_i_timezoneList[i]);
        EXPECT_FALSE(iana.isEmpty()) << NxDateTimeZone::o_i_timezoneList[i];
    }
}
