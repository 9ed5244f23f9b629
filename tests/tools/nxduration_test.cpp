/*
 * Checks that a nanosecond count is shown with its two leading units, cut and not rounded, and
 * with fixed texts below 10 ms and from 9999 days.
 */
#include "tools/Duration/nxduration.h"

#include <gtest/gtest.h>

using NxTools::NxDuration;

TEST(NxDuration, Texts)
{
    constexpr unsigned long long S = 1000000000ull, MIN = 60 * S, H = 60 * MIN, D = 24 * H;
    // Cases sit on both sides of the limits. In the sixth, 59999999 ns is 5.99 hundredths of a
    // second and shows as 05.
    struct Case {
        unsigned long long ns;
        const char* text;
    } cases[] = {
        {0, "< 0s00"},
        {9999999, "< 0s00"},
        {10000000, "0s01"},
        {50000000, "0s05"},
        {59 * S + 999000000, "59s99"},
        {9 * S + 59999999, "9s05"},
        {7 * MIN + 9 * S + 990000000, "7min09"},
        {5 * H + 7 * MIN + 59 * S, "5h07"},
        {3600 * S, "1h00"},
        {3 * D + 5 * H + 59 * MIN, "3d05"},
        {9998 * D + 23 * H + 59 * MIN, "9998d23"},
        {9999 * D, "> 9999d"},
        {~0ull, "> 9999d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NxDuration(c.ns).toString(), QLatin1String(c.text)) << c.ns;
}

TEST(NxDuration, Value)
{
    NxDuration d;
    EXPECT_EQ(d.getValue(), 0ull);
    d.setValue(123456789ull);
    EXPECT_EQ(d.getValue(), 123456789ull);
    EXPECT_EQ(d.toString(), QStringLiteral("0s12"));
}
