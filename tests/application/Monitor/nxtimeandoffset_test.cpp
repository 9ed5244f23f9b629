/*
 * Exercises the time value made of UTC seconds, nanoseconds and a zone offset: comparing,
 * rounding, stepping, conversion and its text forms. Comparison looks at the instant alone, so the
 * tests check the offset and the rounded flag separately wherever they matter. Several cases show
 * what happens below zero or before 2000, where results clamp or count as absent. The JSON cases
 * include a round trip and a stamp produced by the recording side's own time class.
 */
#include "Common/nxadvancedtimestamp.h"
#include "Monitor/Tools/nxtimeandoffset.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <limits>

using namespace NxMonit;

namespace {

constexpr quint64 tc_c_stamp = 1709644029ull; // 2024-03-05 13:07:09 UTC

// Leaves the rounded flag at its default, so a true flag in a test comes from the call under test.
NxTimeAndOffset at(quint64 seconds, quint32 ns, int offset = 0)
{
    NxTimeAndOffset t;
    t.nUTCSec = seconds;
    t.nNanoSec = ns;
    t.nOffsetSec = offset;
    return t;
}

// Local wall-clock times are passed in this form too: the value is labelled UTC and the offset is
// kept in the time object.
QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

} // namespace

TEST(NxTimeAndOffsetTest, ComparisonsIgnoreOffsetAndRounding)
{
    NxTimeAndOffset a = at(100, 5, 0);
    NxTimeAndOffset b = at(100, 5, 3600);
    b.bRounded = true;
    EXPECT_TRUE(a == b && a <= b && a >= b && !(a < b) && !(a > b));
    struct Case {
        NxTimeAndOffset lo, hi;
    };
    // Seconds outrank nanoseconds, so 999999999 ns at second 100 is still earlier than second 101.
    // The last pair has the top bit set and would come out reversed in a signed comparison.
    for (Case c : {Case{at(100, 5), at(100, 6)}, Case{at(100, 999999999), at(101, 0)},
                   Case{at(5, 0), at(quint64(1) << 63, 0)}}) {
        EXPECT_TRUE(c.lo < c.hi && c.lo <= c.hi && c.hi > c.lo && c.hi >= c.lo && c.lo != c.hi);
        EXPECT_FALSE(c.hi < c.lo || c.hi <= c.lo || c.lo > c.hi || c.lo >= c.hi);
    }
}

TEST(NxTimeAndOffsetTest, Rounding)
{
    struct Case {
        int aggregation; // -1: to the millisecond
        quint64 seconds;
        quint32 ns;
        quint64 expectedSeconds;
        quint32 expectedNs;
    };
    const quint64 t120459 = 1709640299ull; // 12:04:59 UTC
    // Period 0 means steps of 200 ms, where 100 ms rounds up and 900 ms carries into the next
    // second. For longer periods the time first goes to a whole second: 12:04:59.6 becomes
    // 12:05:00, exactly half of 600 seconds, and so goes up to 12:10, although 299.6 seconds alone
    // would go down.
    for (Case c : {Case{-1, 10, 999999600, 11, 0}, Case{-1, 10, 500000, 10, 1000000}, Case{-1, 10, 499999, 10, 0},
                   Case{0, 10, 100000000, 10, 200000000}, Case{0, 10, 99999999, 10, 0}, Case{0, 10, 900000000, 11, 0},
                   Case{600, t120459, 600000000, 1709640600ull, 0}, Case{600, t120459, 400000000, 1709640000ull, 0},
                   Case{600, 1709640300ull, 0, 1709640600ull, 0}}) {
        NxTimeAndOffset t = at(c.seconds, c.ns, 3600);
        if (c.aggregation < 0)
            t.RoundToMillisec();
        else
            t.RoundToAggregation(c.aggregation);
        EXPECT_EQ(t.nUTCSec, c.expectedSeconds) << c.aggregation << " " << c.ns;
        EXPECT_EQ(t.nNanoSec, c.expectedNs) << c.aggregation << " " << c.ns;
        EXPECT_TRUE(t.bRounded);
        EXPECT_EQ(t.nOffsetSec, 3600);
    }
    NxTimeAndOffset t = at(100, 5);
    t.RoundToAggregation(-600);
    EXPECT_EQ(t, at(100, 5)) << "no negative period";
    // The flag is tested by itself because the comparison above does not take it into account.
    EXPECT_FALSE(t.bRounded);
}

TEST(NxTimeAndOffsetTest, AggregationSteps)
{
    // Collects what this log category writes while the object lives, for the check after the loop.
    NxTest::LogLines log("NxTimeAndOffset");
    struct Case {
        unsigned aggregation;
        int count; // 0: one decrement
        quint64 seconds;
        quint32 ns;
        quint64 expectedSeconds;
        quint32 expectedNs;
    };
    // Three steps of 200 ms move 100 ms to 700 ms, and five make a full second. One step back from
    // 100 ms borrows a second and ends at 900 ms. Going below zero gives 0 for both parts, so the
    // 7 ns of the row at 599 seconds vanish.
    for (Case c : {Case{0, 3, tc_c_stamp, 100000000, tc_c_stamp, 700000000},
                   Case{0, 5, tc_c_stamp, 100000000, tc_c_stamp + 1, 100000000},
                   Case{600, -2, tc_c_stamp, 7, tc_c_stamp - 1200, 7}, Case{600, 3, tc_c_stamp, 7, tc_c_stamp + 1800, 7},
                   Case{0, 0, tc_c_stamp, 100000000, tc_c_stamp - 1, 900000000},
                   Case{600, 0, tc_c_stamp, 7, tc_c_stamp - 600, 7}, Case{600, 0, 599, 7, 0, 0},
                   Case{0, -1, 0, 100000000, 0, 0}}) {
        NxTimeAndOffset t = at(c.seconds, c.ns, -3600);
        if (c.count == 0)
            t.DecrementAggregation(c.aggregation);
        else
            t.IncrementAggregations(c.aggregation, c.count);
        EXPECT_EQ(t.nUTCSec, c.expectedSeconds) << c.aggregation << " " << c.count << " " << c.seconds;
        EXPECT_EQ(t.nNanoSec, c.expectedNs) << c.aggregation << " " << c.count << " " << c.seconds;
        EXPECT_EQ(t.nOffsetSec, -3600);
    }
    // Exactly one line: the decrement below zero is reported, while the negative increment in the
    // last row clamps silently.
    EXPECT_EQ(log.all(), std::vector<std::string>{"nUTCSec 599 < nSeconds_0For200ms"});

    NxTimeAndOffset t = at(tc_c_stamp, 100000000);
    t.IncrementSecondsDouble(0.6);
    EXPECT_EQ(t, at(tc_c_stamp, 700000000)) << "exact to the nanosecond";
    // 0.7 minus 1.75 is -1.05, which has to be stored as two seconds less plus 950000000 ns, since
    // the nanoseconds are unsigned.
    t.IncrementSecondsDouble(-1.75);
    EXPECT_EQ(t, at(tc_c_stamp - 2, 950000000));
    t.IncrementSeconds(-10);
    EXPECT_EQ(t, at(tc_c_stamp - 12, 950000000));
    NxTimeAndOffset early = at(3, 0);
    early.IncrementSeconds(-5);
    EXPECT_EQ(early, at(0, 0)) << "no wrap to the far future";
}

TEST(NxTimeAndOffsetTest, FromDoubleAndLocalTime)
{
    // The offset of 60 is there to show, further down, that setting from a double leaves it alone.
    NxTimeAndOffset t = at(5, 5, 60);
    t.SetFromDouble(0.0);
    EXPECT_EQ(t, at(0, 0));
    // The fraction rounds to 1000000000 ns, which would be out of range if it did not carry.
    t.SetFromDouble(1.9999999999);
    EXPECT_EQ(t, at(2, 0)) << "a fraction rounding to a second carries";
    t.SetFromDouble(double(tc_c_stamp) + 0.25);
    EXPECT_EQ(t.nUTCSec, tc_c_stamp);
    // Near 1.7e9 neighbouring doubles are about 238 ns apart, so the nanoseconds get a tolerance
    // of 1000.
    EXPECT_NEAR(double(t.nNanoSec), 250000000.0, 1000.0);
    t.SetFromDouble(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(t, at(0, 0));
    EXPECT_EQ(t.nOffsetSec, 60);

    // The zone must be set first, because the local time is converted with the offset already
    // stored: 14:07:09 minus one hour is 13:07:09 UTC.
    t.SetTimeZone(3600);
    t.SetFromLocalTime(utc(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(t.nUTCSec, tc_c_stamp);
    EXPECT_EQ(t.GetTimeAdjustedLocal(), tc_c_stamp + 3600);
    EXPECT_EQ(t.GetLocalTime(), utc(2024, 3, 5, 14, 7, 9));
    // Unlike setting a new time, this also clears the offset.
    t.Init();
    EXPECT_EQ(t.nOffsetSec, 0);
}

TEST(NxTimeAndOffsetTest, DurationsTreatTheInvalidTimeAsAbsent)
{
    const NxTimeAndOffset start = at(tc_c_stamp, 250000000);
    const NxTimeAndOffset end = at(tc_c_stamp + 90, 750000000);
    bool valid = false;
    EXPECT_DOUBLE_EQ(start.GetDurationTo(end, valid), 90.5);
    EXPECT_TRUE(valid);
    EXPECT_DOUBLE_EQ(end.GetDurationTo(start), -90.5);
    // The millisecond form is unsigned and cannot express a reversed order, so it gives 0 where
    // the form above gives -90.5.
    EXPECT_EQ(start.GetDurationToMS(end), 90500u);
    EXPECT_EQ(end.GetDurationToMS(start), 0u) << "end before start";
    // 946684800 is the start of 2000 in UTC, and this is the last second before it.
    const NxTimeAndOffset y1999 = at(946684799ull, 0);
    EXPECT_FALSE(y1999.GetIsValidYear());
    EXPECT_TRUE(at(946684800ull, 0).GetIsValidYear());
    // A duration of 0 is also a legitimate result, so the flag is what marks a missing time.
    EXPECT_EQ(y1999.GetDurationTo(end, valid), 0.0);
    EXPECT_FALSE(valid);
    EXPECT_EQ(y1999.GetDurationToMS(end), 0u);

    // Created only now, so the count below covers just the conversions that follow.
    NxTest::LogLines log("NxTimeAndOffset");
    EXPECT_EQ(NxTimeAndOffset::GetRoundedULONGLONGFromFloat(0.0), 0u);
    EXPECT_EQ(NxTimeAndOffset::GetRoundedULONGLONGFromFloat(2.5), 3u);
    EXPECT_EQ(NxTimeAndOffset::GetRoundedULONGLONGFromFloat(1e20), std::numeric_limits<quint64>::max());
    EXPECT_EQ(NxTimeAndOffset::GetRoundedULONGLONGFromFloat(-1.0), 0u);
    EXPECT_EQ(NxTimeAndOffset::GetRoundedULONGLONGFromFloat(std::numeric_limits<double>::quiet_NaN()), 0u);
    const std::vector<std::string> lines = log.all();
    // 0.0 and 2.5 convert silently; the oversized, the negative and the NaN input each write one
    // line. ASSERT protects the indexing below.
    ASSERT_EQ(lines.size(), 3u);
    // Tests only the beginning of the line, so the way 1e20 is spelled out does not matter.
    EXPECT_EQ(lines[0].rfind("invalid float value 1", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "invalid negative float value -1");
    EXPECT_EQ(lines[2], "invalid float value nan");

    // 100 ns minus 200 ns borrows a second, which leaves 1 second and 999999900 ns. The offsets
    // are subtracted as well, giving 3000.
    const NxTimeAndOffset span = at(10, 100, 3600) - at(8, 200, 600);
    EXPECT_EQ(span, at(1, 999999900));
    EXPECT_EQ(span.nOffsetSec, 3000);
}

TEST(NxTimeAndOffsetTest, TextForms)
{
    const NxTimeAndOffset t = at(tc_c_stamp, 250000000, 3600);
    // This form puts the day first and pads with zeros, whereas the appended form below has the
    // month first without padding.
    EXPECT_EQ(t.FormatLocaleDate(), QLatin1String("05/03/2024"));
    EXPECT_EQ(t.FormatLocaleTimeNanosec(), QLatin1String("14:07:09.25"));
    // 999.9996 ms round to a full second, which must carry into the clock time.
    EXPECT_EQ(at(tc_c_stamp, 999999600, 3600).FormatLocaleTimeMillisec(), QLatin1String("14:07:10"));
    QString s;
    t.AddToStringDateTime(s, 3, false);
    EXPECT_EQ(s, QLatin1String("3/5/2024 14:07:09.25"));
    s.clear();
    t.AddToStringTime(s, 3, true);
    EXPECT_EQ(s, QLatin1String("14:07:09.250"));
    s.clear();
    t.AddToStringDate(s);
    EXPECT_EQ(s, QLatin1String("3/5/2024"));

    // Twelve seconds after the epoch is before 2000, so the time counts as invalid even though its
    // fields are set.
    const NxTimeAndOffset invalid = at(12, 0, 3600);
    EXPECT_TRUE(invalid.FormatLocaleDate().isEmpty());
    EXPECT_TRUE(invalid.FormatLocaleTimeNanosec().isEmpty());
    s.clear();
    invalid.AddToStringDateTime(s, 3, false);
    EXPECT_EQ(s, QLatin1String(" ")) << "the empty invalid texts around the blank";

    const NxTimeAndOffset end = at(tc_c_stamp + 90, 750000000);
    s.clear();
    t.AddToStringDuration(s, end, true, 0.0);
    // 90.5 seconds are one minute, its empty unit word, a blank and 30.5 seconds.
    EXPECT_EQ(s, QLatin1String("+1  30.5 "));
    NxTimeAndOffset rounded = t;
    // Rounding alters the later text: a rounded start writes three decimals, so 30.5 becomes
    // 30.500.
    rounded.RoundToMillisec();
    s.clear();
    rounded.AddToStringDuration(s, end, false, 0.0);
    EXPECT_EQ(s, QLatin1String("1  30.500 "));
    s.clear();
    end.AddToStringDuration(s, t, true, 0.0);
    EXPECT_EQ(s, QLatin1String("-1  30.5 ")) << "no plus before a negative duration";
    s.clear();
    // With one invalid end there is no duration, and not even the requested plus sign is written.
    t.AddToStringDuration(s, invalid, true, 0.0);
    EXPECT_TRUE(s.isEmpty());
}

TEST(NxTimeAndOffsetTest, JsonTimeTexts)
{
    struct Case {
        const char* text;
        quint64 seconds;
        quint32 ns;
        int offset;
    };
    // The digits after the s are a count of nanoseconds, so "s5" means 5 ns, not half a second.
    // The sign of the offset covers its minutes too: -03h30 is -12600, which puts 14:07:09 at
    // 17:37:09 UTC. A date alone means midnight UTC. A field out of range clears everything, while
    // the well-formed 1999 stamp loses its seconds and offset but keeps its 7 ns.
    for (Case c : {Case{"2024-03-05_14h07m09s250000000+01h00", tc_c_stamp, 250000000, 3600},
                   Case{"2024-3-5_14h7m9s250000000+1h0", tc_c_stamp, 250000000, 3600},
                   Case{"2024-03-05_14h07m09-03h30", 1709660229ull, 0, -12600},
                   Case{"2024-03-05_13h07m09-00h00", tc_c_stamp, 0, 0},
                   Case{"2024-03-05_13h07m09s250000000", tc_c_stamp, 250000000, 0},
                   Case{"2024-03-05_14h07m09s5+01h00", tc_c_stamp, 5, 3600},
                   Case{"2024-03-05", 1709596800ull, 0, 0},
                   Case{"1999-12-31_23h59m59s7+01h00", 0, 7, 0},
                   Case{"2024-13-05_14h07m09s250000000+01h00", 0, 0, 0},
                   Case{"2024-02-30_14h07m09+01h00", 0, 0, 0},
                   Case{"2024-03-05_25h07m09+01h00", 0, 0, 0},
                   Case{"2024-03-05_14h07m09s2500000000+01h00", 0, 0, 0},
                   Case{"2024-03-05_14h07m09s-1+01h00", 0, 0, 0},
                   Case{"99999999999999999999-1-1_0h0m0s0+0h0", 0, 0, 0},
                   Case{"2024-03-05_14h07m09+99999999999h0", 0, 0, 0},
                   Case{"garbage", 0, 0, 0},
                   Case{"", 0, 0, 0}}) {
        // Starts with values no row expects, so a rejected text must be seen to reset the three
        // fields.
        NxTimeAndOffset t = at(77, 77, 77);
        t.LoadFromJSONString(QLatin1String(c.text));
        EXPECT_EQ(t.nUTCSec, c.seconds) << c.text;
        EXPECT_EQ(t.nNanoSec, c.ns) << c.text;
        EXPECT_EQ(t.nOffsetSec, c.offset) << c.text;
    }

    const NxTimeAndOffset t = at(tc_c_stamp, 250000000, 3600);
    // The old content must disappear: saving replaces the string, unlike the AddToString
    // functions.
    QString text = QStringLiteral("old");
    t.SaveToJSONString(text);
    EXPECT_EQ(text, QLatin1String("2024-3-5_14h7m9s250000000+1h0"));
    // Covers both directions, zero, and offsets with minutes, where a sign applied only to the
    // hours would shift the result.
    for (int offset : {3600, -12600, 0, 20700, -39600}) {
        const NxTimeAndOffset w = at(tc_c_stamp, 123, offset);
        w.SaveToJSONString(text);
        NxTimeAndOffset r;
        r.LoadFromJSONString(text);
        EXPECT_EQ(r, w) << text.toStdString();
        // Checked separately because two times with different offsets still compare equal.
        EXPECT_EQ(r.nOffsetSec, offset) << text.toStdString();
    }
}

// A stamp the recording side writes in the campaign's zone reads back as the same instant.
TEST(NxTimeAndOffsetTest, ReadsTheRecordingSidesStamps)
{
    // The same instant as the other tests use, here held by the recording side's class in UTC.
    const Nx::NxAdvancedTimeSpec written(Nx::NxTimeSpec(unsigned(tc_c_stamp), 250000000u), 0);
    const QString text = written.toString(QStringLiteral("(GMT+05:45) Kathmandu"), false);
    // Fixing the text first shows whether a failure comes from the writer or from the reader.
    // 13:07:09 plus 5 hours 45 minutes is 18:52:09.
    EXPECT_EQ(text, QLatin1String("2024-03-05_18h52m09s250000000+05h45"));
    NxTimeAndOffset t;
    t.LoadFromJSONString(text);
    EXPECT_EQ(t.nUTCSec, tc_c_stamp);
    EXPECT_EQ(t.nNanoSec, 250000000u);
    // 5 hours 45 minutes are 20700 seconds; the zone name does not appear in the text, only this
    // offset survives.
    EXPECT_EQ(t.nOffsetSec, 20700);
}
