/*
 * Tests the time stamp of 32-bit seconds plus nanoseconds: construction, arithmetic, and
 * comparison and exchange with the wider NxTimeAndOffset. Results that do not fit become zero and
 * leave a message, which LogLines collects from the logger named NxTimeAndOffset.
 */
#include "Monitor/Tools/nxmonittimestamp.h"
#include "Monitor/Tools/nxtimeandoffset.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

using namespace NxMonit;

namespace {

NxTimespec span(quint32 seconds, quint32 ns)
{
    NxTimespec t;
    t.nSec = seconds;
    t.nNanoSec = ns;
    return t;
}

bool same(NxTimespec const& t, quint32 seconds, quint32 ns)
{
    return t.nSec == seconds && t.nNanoSec == ns;
}

} // namespace

TEST(NxMonitTimespecTest, ConstructionKeepsOnly32BitSeconds)
{
    NxTest::LogLines log("NxTimeAndOffset");
    EXPECT_TRUE(same(NxTimespec(1709644029, 5), 1709644029u, 5));
    EXPECT_TRUE(same(NxTimespec(4294967295ll, 0), 4294967295u, 0));
    // The constructor zeroes only the seconds it rejects and keeps the 7 nanoseconds.
    // SetFromCTimeAndNanoSec below clears both parts.
    EXPECT_TRUE(same(NxTimespec(4294967296ll, 7), 0, 7));
    EXPECT_TRUE(same(NxTimespec(-1, 7), 0, 7)) << "no wrap of a negative count";
    EXPECT_EQ(log.all(), (std::vector<std::string>{"invalid number of seconds 4294967296",
                                                   "invalid number of seconds -1"}));

    NxTimespec t;
    // The 900 ms of the date are dropped; the nanoseconds come from the second argument alone.
    t.SetFromCTimeAndNanoSec(QDateTime(QDate(2024, 3, 5), QTime(13, 7, 9, 900), Qt::UTC), 42);
    EXPECT_TRUE(same(t, 1709644029u, 42));
    EXPECT_EQ(t.GetCTime(), QDateTime(QDate(2024, 3, 5), QTime(13, 7, 9), Qt::UTC));
    t.SetFromCTimeAndNanoSec(QDateTime(QDate(2150, 1, 1), QTime(0, 0), Qt::UTC), 42);
    EXPECT_TRUE(same(t, 0, 0));
    t.SetFromCTimeAndNanoSec(QDateTime(), 42);
    EXPECT_TRUE(same(t, 0, 0));
    EXPECT_TRUE(NxTimespec(QDateTime::currentSecsSinceEpoch(), 0).GetIsValidYear());
    // This is the last second of 1999 in UTC.
    EXPECT_FALSE(NxTimespec(946684799, 0).GetIsValidYear());
    EXPECT_DOUBLE_EQ(span(3, 250000000).GetDouble(), 3.25);
}

TEST(NxMonitTimespecTest, Arithmetic)
{
    NxTest::LogLines log("NxTimeAndOffset");
    NxTimespec t = span(0, 600000000);
    t += span(0, 400000000);
    EXPECT_TRUE(same(t, 1, 0));
    t = span(4294967295u, 0);
    // A silent wrap would give 0 here as well, and so would the doubling below. Only the messages
    // checked at the end show that the overflow was noticed.
    t += span(1, 0);
    EXPECT_TRUE(same(t, 0, 0));

    t = span(1, 500000000);
    t *= 3;
    EXPECT_TRUE(same(t, 4, 500000000));
    t = span(2147483648u, 0);
    t *= 2;
    EXPECT_TRUE(same(t, 0, 0));

    t = span(1, 600000000);
    t.IncrementMilliseconds(1500);
    EXPECT_TRUE(same(t, 3, 100000000));
    t.IncrementMilliseconds(-2200);
    EXPECT_TRUE(same(t, 0, 900000000));
    // 0.9 s minus 1 s borrows a second and arrives at -1, so the whole value becomes zero,
    // nanoseconds included.
    t.IncrementMilliseconds(-1000);
    EXPECT_TRUE(same(t, 0, 0));
    const std::vector<std::string> lines = log.all();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "invalid uint64_t value 4294967296");
    EXPECT_EQ(lines[1], "invalid float value 4294967296");
    EXPECT_EQ(lines[2], "invalid number of seconds -1");
}

TEST(NxMonitTimespecTest, AgainstTimeAndOffset)
{
    NxTimeAndOffset t;
    t.nUTCSec = 100;
    t.nNanoSec = 5;
    t.nOffsetSec = 3600;
    EXPECT_TRUE(span(100, 5).EqualUTC(t));
    EXPECT_TRUE(span(100, 4).LessThanUTC(t));
    EXPECT_TRUE(span(100, 6).GreaterThanUTC(t));
    // Cut to 32 bits these seconds would be 100 again and compare equal, so the comparison has to
    // use the full width.
    t.nUTCSec = (quint64(1) << 32) + 100;
    EXPECT_FALSE(span(100, 5).EqualUTC(t)) << "the other's seconds do not fit in 32 bits";
    EXPECT_TRUE(span(100, 5).LessThanUTC(t));

    NxTimeAndOffset target;
    target.bRounded = true;
    span(1709644029u, 250000000).CopyToNxTimeAndOffset(target, -3600);
    EXPECT_EQ(target.nUTCSec, 1709644029u);
    EXPECT_EQ(target.nNanoSec, 250000000u);
    EXPECT_EQ(target.nOffsetSec, -3600);
    EXPECT_TRUE(target.bRounded);
    NxTimeAndOffset other;
    span(1709644029u, 250000000).CopyToTimeAndOffsetZeltor3(other, -3600);
    EXPECT_EQ(other, target);
    // 0.25 s plus 2.8 s carries one second: 1709644029 + 2 + 1 = 1709644032, with 50000000 ns
    // left.
    span(2, 800000000).AddToNxTimeAndOffset(target);
    EXPECT_EQ(target.nUTCSec, 1709644032u);
    EXPECT_EQ(target.nNanoSec, 50000000u);

    EXPECT_TRUE(span(5, 0) < span(5, 1) && span(6, 0) > span(5, 999999999) && span(5, 1) == span(5, 1));
    // Built in local time like the formatted text, so the test does not depend on the machine's
    // time zone.
    const QString expected =
        QDateTime::fromMSecsSinceEpoch(1709644029000ll, Qt::LocalTime).toString(QStringLiteral("hh:mm:ss")) +
        QLatin1String(".25");
    EXPECT_EQ(FormatLocaleTimeNanosec(span(1709644029u, 250000000)), expected);
    EXPECT_TRUE(FormatLocaleTimeNanosec(span(5, 0)).isEmpty());
}
