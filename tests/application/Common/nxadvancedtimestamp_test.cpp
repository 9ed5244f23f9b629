/*
 * Pins down how a time stamp of 32-bit seconds plus nanoseconds compares, adds, prints itself and
 * reads itself back from text and JSON. Most tests build a stamp from T0 or small numbers and
 * check one rule against literal values. The reading tests work through tables of texts with their
 * expected codes: 0 for success, 2 for a malformed or unstorable date, 4 for a bad offset, and 3
 * for JSON without a usable value. One test changes the process's time zone and has to put it
 * back, because that setting is shared by the whole test program.
 */
#include "Common/nxadvancedtimestamp.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using Nx::NxAdvancedTimeSpec;
using Nx::NxTimeSpec;

namespace {
// 2021-03-04 05:06:07 UTC
constexpr unsigned int T0 = 1614834367;
} // namespace

// The third constructor argument is the tolerance in nanoseconds, and its bound is inclusive: with
// 1000, a stamp 1000 ns later is equal and one 1001 ns later is greater. Within the tolerance, <
// and > are false while <= and >= are true, so the operators agree with each other.
TEST(NxAdvancedTimeSpec, ToleranceDecidesEqualityAndOrder)
{
    const NxAdvancedTimeSpec a(10, 0, 0);
    const NxAdvancedTimeSpec withTolerance(10, 0, 1000);
    const NxAdvancedTimeSpec b(10, 1000, 0);
    const NxAdvancedTimeSpec c(10, 1001, 0);

    EXPECT_TRUE(withTolerance == b);
    EXPECT_FALSE(withTolerance < b);
    EXPECT_FALSE(b > withTolerance);
    EXPECT_TRUE(withTolerance <= b);
    EXPECT_TRUE(withTolerance >= b);
    EXPECT_TRUE(withTolerance < c);
    EXPECT_TRUE(withTolerance != c);
    EXPECT_TRUE(a < b);
    // The larger tolerance of the two counts.
    EXPECT_TRUE(a == NxAdvancedTimeSpec(10, 900, 1000));
    // Against a plain stamp only the left operand's own tolerance counts.
    EXPECT_TRUE(withTolerance == NxTimeSpec(10, 1000));
    // The same 1000 ns gap as the line above, but the left operand has tolerance 0, so the stamps
    // differ.
    EXPECT_FALSE(a == NxTimeSpec(10, 1000));
}

// The low 32 bits of 2^32 are all zero, so a difference cut down to 32 bits would come out as 0
// and make these two stamps equal.
TEST(NxAdvancedTimeSpec, DifferenceUsesFull64Bits)
{
    const NxAdvancedTimeSpec a(0, 0, 0);
    const NxAdvancedTimeSpec b(4294967296LL, 0LL); // 2^32 ns apart
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a < b);
}

// An invalid stamp behaves like a floating-point NaN: even != is false, and so is comparing it
// with itself. Code must therefore not take a false == to mean that two stamps differ; validity
// has to be tested separately.
TEST(NxAdvancedTimeSpec, InvalidStampsCompareFalse)
{
    const NxAdvancedTimeSpec bad(Nx::ERROR_TIME, 1000000);
    const NxAdvancedTimeSpec ok(5, 0, 1000000);
    EXPECT_FALSE(bad == bad);
    EXPECT_FALSE(bad != bad);
    EXPECT_FALSE(ok <= bad);
    EXPECT_FALSE(ok >= bad);
    EXPECT_FALSE(ok != bad);
}

// Assignment and copy construction differ on purpose here: assigning keeps the target's own
// tolerance (55) and format, while a stamp constructed from another takes over its tolerance (99).
TEST(NxAdvancedTimeSpec, CopyAssignmentCopiesTheTimeOnly)
{
    NxAdvancedTimeSpec target(1, 0, 55);
    target.setFormat(QStringLiteral("yyyy"));
    NxAdvancedTimeSpec source(2, 3, 99);
    target = source;
    EXPECT_EQ(target.seconds, 2u);
    EXPECT_EQ(target.nanoseconds, 3u);
    EXPECT_EQ(target.getToleranceNs(), 55);
    EXPECT_EQ(target.format(), QStringLiteral("yyyy"));
    const NxAdvancedTimeSpec copy(source);
    EXPECT_EQ(copy.getToleranceNs(), 99);
}

// Neither operand's format survives an addition, whichever side it is on. The tolerance is the
// larger of 10 and 20, and adding a plain number of nanoseconds keeps the stamp's own.
TEST(NxAdvancedTimeSpec, ArithmeticResultHasDefaultFormatAndLargerTolerance)
{
    NxAdvancedTimeSpec a(1, 0, 10);
    NxAdvancedTimeSpec b(2, 0, 20);
    a.setFormat(QStringLiteral("yyyy"));
    b.setFormat(QStringLiteral("MM"));
    const NxAdvancedTimeSpec sum = a + b;
    EXPECT_EQ(sum.format(), Nx::DEFAULT_FORMAT);
    EXPECT_EQ(sum.getToleranceNs(), 20);
    EXPECT_EQ(sum.seconds, 3u);
    EXPECT_EQ((a + 5LL).getToleranceNs(), 10);
}

// The zone's label selects the offset, which shifts the clock time and is also appended: 05h06 UTC
// prints as 06h06 with +01h00 and as 00h06 with -05h00. The nanoseconds are padded to nine digits,
// and an invalid stamp prints as a single dash.
TEST(NxAdvancedTimeSpec, TextFormInUtcAndInAZone)
{
    const NxAdvancedTimeSpec t(int(T0), 123, 0);
    EXPECT_EQ(t.toString(QString(), false), QStringLiteral("2021-03-04_05h06m07s000000123+00h00"));
    EXPECT_EQ(t.toString(QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"), false),
              QStringLiteral("2021-03-04_06h06m07s000000123+01h00"));
    EXPECT_EQ(t.toString(QStringLiteral("(GMT-05:00) Eastern Time (US and Canada)"), false),
              QStringLiteral("2021-03-04_00h06m07s000000123-05h00"));
    EXPECT_EQ(NxAdvancedTimeSpec(Nx::ERROR_TIME).toString(QString(), false), QStringLiteral("-"));
}

// Shortening the sub-second field cuts and doesn't round: 123999999 at three digits gives 123, not
// 124. A refused digit count leaves the previous one in force. An empty separator drops the digits
// along with it, and a date-only format drops the offset too.
TEST(NxAdvancedTimeSpec, TextFormDigitsSeparatorAndFormat)
{
    NxAdvancedTimeSpec t(int(T0), 123999999, 0);
    ASSERT_TRUE(t.setNDigitsInSubSecondField(3));
    EXPECT_FALSE(t.setNDigitsInSubSecondField(10));
    EXPECT_EQ(t.nDigitsInSubSecondField(), 3u);
    EXPECT_EQ(t.toString(QString(), false), QStringLiteral("2021-03-04_05h06m07s123+00h00"));
    t.setSeparatorSubSeconds(QString());
    EXPECT_EQ(t.toString(QString(), false), QStringLiteral("2021-03-04_05h06m07+00h00"));
    t.setFormat(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(t.toString(QString(), false), QStringLiteral("2021-03-04"));
}

TEST(NxAdvancedTimeSpec, TextFormRoundTrips)
{
    const NxAdvancedTimeSpec written(int(T0), 123, 0);
    NxAdvancedTimeSpec read;
    ASSERT_EQ(read.read(written.toString(QString(), false)), 0);
    EXPECT_EQ(read.seconds, T0);
    EXPECT_EQ(read.nanoseconds, 123u);

    // A round trip alone would still pass if the writer and the reader changed in the same way, so
    // a fixed text is read as well.
    NxAdvancedTimeSpec fromLiteral;
    ASSERT_EQ(fromLiteral.read(QStringLiteral("2021-03-04_05h06m07s000000123+00h00")), 0);
    EXPECT_TRUE(fromLiteral.toTimeSpec() == written.toTimeSpec());
}

// The offset is subtracted to reach UTC: 05h06m07 at -01h30 is 06h36m07 UTC, 5400 s after T0, and
// at +01h00 it is 04h06m07 UTC, 3600 s before.
TEST(NxAdvancedTimeSpec, ReadAppliesTheOffset)
{
    NxAdvancedTimeSpec t;
    ASSERT_EQ(t.read(QStringLiteral("2021-03-04_05h06m07s0-01h30")), 0);
    EXPECT_EQ(t.seconds, T0 + 90 * 60);
    ASSERT_EQ(t.read(QStringLiteral("2021-03-04_05h06m07s0+01h00")), 0);
    EXPECT_EQ(t.seconds, T0 - 3600);
}

// Stamps are UTC text: how the process's own zone treats the same wall-clock time must not
// matter, even in its spring-forward gap.
TEST(NxAdvancedTimeSpec, ReadIgnoresTheLocalZone)
{
    // A null result means that TZ was not set at all, which the restoring code below tells apart
    // from a value that was set.
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "Europe/Paris");
    // Makes the C library take up the new TZ value; changing the environment variable alone may
    // not reach its time functions.
    tzset();
    struct Stamp {
        const char* text;
        int code;
        long long seconds;
    } const stamps[] = {
        {"2024-03-31_02h30m00s0+00h00", 0, 1711852200LL}, // 02:30 does not exist in Paris that night
        {"2024-10-27_02h30m00s0+00h00", 0, 1729996200LL}, // 02:30 happens twice in Paris
        {"2024-02-29_23h59m59s0+00h00", 0, 1709251199LL},
        {"2023-02-29_00h00m00s0+00h00", 2, 0},
        {"2024-01-01_24h00m00s0+00h00", 2, 0},
        {"2024-01-01_00h60m00s0+00h00", 2, 0},
    };
    // The checks in this loop are EXPECT and not ASSERT: a failing ASSERT would leave the function
    // before the zone is restored, and later tests would run in Paris time.
    for (Stamp const& stamp : stamps) {
        NxAdvancedTimeSpec t;
        EXPECT_EQ(t.read(QString::fromLatin1(stamp.text)), stamp.code) << stamp.text;
        if (stamp.code == 0) {
            EXPECT_EQ(t.seconds, stamp.seconds) << stamp.text;
        }
    }
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

// The name becomes part of the generated test's name, so it must be unique in the list and hold
// only letters, digits or underscores.
struct ReadCase {
    const char* name;
    const char* text;
    int code;
};

class NxAdvancedTimeSpecReadErrors : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NxAdvancedTimeSpecReadErrors, Code)
{
    NxAdvancedTimeSpec t;
    EXPECT_EQ(t.read(QString::fromLatin1(GetParam().text)), GetParam().code) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, NxAdvancedTimeSpecReadErrors,
    ::testing::Values(ReadCase{"OffsetOutOfRange", "2021-03-04_05h06m07s000000123+25h00", 4},
                      ReadCase{"OffsetLargerThanTime", "1970-01-01_00h00m01s0+01h00", 2},
                      ReadCase{"SignFirst", "+2021-03-04_05h06m07s0", 2},
                      ReadCase{"SignLast", "2021-03-04_05h06m07s0+", 2},
                      ReadCase{"SubSecondsNotANumber", "2021-03-04_05h06m07sabc+00h00", 2},
                      // Without an offset the date's last '-' is taken as the sign.
                      ReadCase{"NoOffset", "2021-03-04_05h06m07s000000123", 4},
                      ReadCase{"DateNotOfTheFormat", "garbage_text+00h00", 2}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The seconds are 32 bits whose two highest values mark invalid stamps: 1970-01-01 to
// 2106-02-07_06h28m13s. A date outside is refused, never stored as another, and the stamp keeps
// its time.
TEST(NxAdvancedTimeSpec, ReadRefusesDatesAStampCannotHold)
{
    struct Stamp {
        const char* text;
        int code;
        unsigned int seconds;
    } const stamps[] = {
        {"1969-01-01_00h00m00s000000000+00h00", 2, 0},
        {"1969-12-31_23h59m59s999999999+00h00", 2, 0},
        {"1969-12-31_23h00m00s0-01h00", 0, 0u},
        {"1970-01-01_00h00m00s0+00h00", 0, 0u},
        {"2106-02-07_06h28m13s999999999+00h00", 0, 0xFFFFFFFDu},
        {"2106-02-07_06h28m14s0+00h00", 2, 0},
        {"2106-02-07_06h28m16s0+00h00", 2, 0},
        {"2106-02-07_05h28m14s0-01h00", 2, 0},
        {"2106-02-07_06h28m13s1000000000+00h00", 2, 0},
        {"9999-12-31_23h59m59s0+00h00", 2, 0},
        {"2021-03-04_05h06m07s9000000000000000000+00h00", 2, 0},
    };
    for (Stamp const& stamp : stamps) {
        // Starts from a valid, nonzero time so that a refused read that had altered the seconds
        // would show up.
        NxAdvancedTimeSpec t(int(T0), 5, 0);
        EXPECT_EQ(t.read(QString::fromLatin1(stamp.text)), stamp.code) << stamp.text;
        EXPECT_EQ(t.seconds, stamp.code == 0 ? stamp.seconds : T0) << stamp.text;
        EXPECT_TRUE(t.isValid()) << stamp.text;
    }
}

TEST(NxAdvancedTimeSpec, JsonForm)
{
    const NxAdvancedTimeSpec t(int(T0), 5, 0);
    QJsonObject json;
    t.write(json);
    const QJsonObject description = json.value(QStringLiteral("Description_RO")).toObject();
    EXPECT_EQ(description.value(QStringLiteral("Format")).toString(), QStringLiteral("UnicodeString"));
    EXPECT_EQ(description.value(QStringLiteral("Info")).toString(),
              QStringLiteral("yyyy-MM-dd_HH'h'mm'm'ss's'ns[+|-]HH'h'mm"));
    EXPECT_EQ(json.value(QStringLiteral("Value")).toString(), QStringLiteral("2021-03-04_05h06m07s000000005+00h00"));

    NxAdvancedTimeSpec back;
    EXPECT_EQ(back.read(json), 0);
    EXPECT_TRUE(back == t);
    // An absent Value and a null Value give the same code, distinct from the codes for bad text.
    EXPECT_EQ(back.read(QJsonObject()), 3);
    QJsonObject nullValue;
    nullValue.insert(QStringLiteral("Value"), QJsonValue::Null);
    EXPECT_EQ(back.read(nullValue), 3);
}

TEST(NxAdvancedTimeSpec, DateConversions)
{
    QDateTime dt(QDate(2021, 3, 4), QTime(5, 6, 7, 250), Qt::UTC);
    const NxAdvancedTimeSpec t(dt);
    EXPECT_EQ(t.seconds, T0);
    EXPECT_EQ(t.nanoseconds, 250000000u);
    QDate date;
    QTime time;
    t.getQDate(date);
    t.getQTime(time);
    EXPECT_EQ(date, QDate(2021, 3, 4));
    EXPECT_EQ(time, QTime(5, 6, 7));
    // The variable still holds 2021-03-04 here, so the null date shows that an invalid stamp
    // clears the output instead of leaving it alone.
    NxAdvancedTimeSpec(Nx::ERROR_TIME).getQDate(date);
    EXPECT_TRUE(date.isNull());
    tm broken{};
    t.getBrokenDownTime(&broken);
    // tm_year counts from 1900, so 2021 is 121; the hour is the UTC one.
    EXPECT_EQ(broken.tm_year, 121);
    EXPECT_EQ(broken.tm_hour, 5);
}
