/*
 * Pins down the measurement helpers with tables of numbered quantities, channels and connection
 * schemes. Small helpers turn plain integers into the enum types and feed value lists through an
 * accumulator, so that a row needs little more than its inputs and the expected result. The tables
 * cover which scheme carries which quantity, how one quantity maps to another, and the markers
 * that stand for missing samples. The accumulator checks share one order of calls: an Init call,
 * then the Compare calls, then an EndCompare call, and only then are the fields read. Each test
 * builds its own values, so no state passes between tests.
 */
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace NxMonit;

namespace {

// Lets the tables name a quantity by its number. The cast does no range check, so a wrong number
// compiles and only shows up as a failing row.
MeasurementType m(int n)
{
    return static_cast<MeasurementType>(n);
}

// Unchecked on purpose of the callers: the tests also pass 0 and 12, which lie outside the schemes
// 1 to 8, to see how the helpers treat an unknown scheme.
SetupConnections scheme(int n)
{
    return static_cast<SetupConnections>(n);
}

// The schemes (1 to 8) in which the quantity is in use on the channel.
std::vector<int> schemesInUse(int meas, int channel, bool ieeeAllowed = true)
{
    // The schemes are tried in rising order, so the result can be compared directly with a sorted
    // list. An empty list means that no scheme uses the quantity on this channel.
    std::vector<int> in;
    for (int s = 1; s <= 8; ++s)
        if (IsChanInUse(ChanMeas(static_cast<ChanIndexType>(channel), m(meas), 1), scheme(s), ieeeAllowed))
            in.push_back(s);
    return in;
}

// The same method must go to each value and to the closing call, as it decides what ends up in
// dAvg. For 3 and 4 with ConcatRms that is the root of (9 + 16) / 2 = 12.5; for 1 and 2 with
// ConcatCubic it is the cube root of (1 + 8) / 2 = 4.5.
MinMaxAvgType accumulated(std::initializer_list<double> values, ConcatenationType method)
{
    MinMaxAvgType a;
    a.InitToCompareStart();
    for (double x : values)
        a.CompareValIsValid(x, method);
    a.EndCompare(method);
    return a;
}

// Takes the totalling path for the values but closes with EndCompare and ConcatMean, unlike
// TotalsOfAccumulators, which closes with EndCompareMinMaxTotal and keeps the sum. The callers
// pass only marker values, to see which marker survives.
MinMaxAvgType totalled(std::initializer_list<double> values)
{
    MinMaxAvgType a;
    a.InitToCompareStartMinMaxTotal();
    for (double x : values)
        a.CompareValMinMaxTotal(x);
    a.EndCompare(ConcatMean);
    return a;
}

} // namespace

TEST(NxZeltor3HelperFunctionsTest, EdgeCases)
{
    // The text is printed when a row fails, since the lambda itself yields no more than true or
    // false. A row that joins several conditions with && therefore doesn't tell which one failed.
    struct Case {
        const char* what;
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {"div of 2 of 112 is 46 / 3",
         [] {
             // Both outputs start as MeasNone, so 46 and 3 can only have come from the call.
             MeasurementType n = MeasNone, d = MeasNone;
             return GetMeasForDivOf2(m(112), n, d) && n == 46 && d == 3;
         }},
        {"div of 2 of 115 is 49 / 3",
         [] {
             MeasurementType n = MeasNone, d = MeasNone;
             return GetMeasForDivOf2(m(115), n, d) && n == 49 && d == 3;
         }},
        {"div of 2 of 4 is none, outputs untouched",
         [] {
             // Two different starting values make any write to either output visible, even a write
             // of the same value to both.
             MeasurementType n = m(7), d = m(8);
             return !GetMeasForDivOf2(m(4), n, d) && n == 7 && d == 8;
         }},
        {"u2 with a neutral is V", [] { return GetVUIPOfMeas(m(21), true) == VuipV; }},
        {"u2 without a neutral is U", [] { return GetVUIPOfMeas(m(21), false) == VuipU; }},
        {"time stamp is P", [] { return GetVUIPOfMeas(m(0), true) == VuipP; }},
        {"no quantity is P", [] { return GetVUIPOfMeas(MeasNone, false) == VuipP; }},
        {"Vrms on the neutral channel: schemes 2, 5, 8", [] { return schemesInUse(4, 3) == std::vector<int>{2, 5, 8}; }},
        {"Plt on channel 1: schemes 6, 7, 8", [] { return schemesInUse(16, 1) == std::vector<int>{6, 7, 8}; }},
        {"Uunb IEEE without IEEE: nowhere",
         [] {
             for (int c = 0; c <= 3; ++c)
                 if (!schemesInUse(102, c, false).empty())
                     return false;
             return !GetIsMeasIncludedWithConnectionSetup(m(102), SetupThreePhase4Wires, false);
         }},
        {"Uunb IEEE with IEEE: neutral channel of the three-phase schemes",
         [] { return schemesInUse(102, 3, true) == std::vector<int>{6, 7, 8}; }},
        {"frequency: channel 3 only, always included",
         [] {
             return schemesInUse(1, 3) == std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8} && schemesInUse(1, 0).empty()
                    && GetIsMeasIncludedWithConnectionSetup(m(1), SetupSplitPhase2Wires, false);
         }},
        {"next of the end channel stays the end",
         [] {
             // A loop that steps until ChanEnd may step once too often without running on to a
             // channel that doesn't exist.
             ChanIndexType c = ChanEnd;
             GetNextDisplayOrderedChan(c);
             return c == ChanEnd;
         }},
        {"display order 0 1 2 3 end",
         [] {
             ChanIndexType c = GetFirstDisplayOrderedChan();
             // The braces make a vector with one element holding the first channel, not a vector
             // of that size. Five steps follow: four lead from 0 to the end value 4, and the fifth
             // checks that 4 stays 4.
             std::vector<int> seen{c};
             for (int i = 0; i < 5; ++i) {
                 GetNextDisplayOrderedChan(c);
                 seen.push_back(c);
             }
             return seen == std::vector<int>{0, 1, 2, 3, 4, 4};
         }},
        {"only not-available values end not available",
         [] {
             // Not-available values leave bAnyValue false, while the invalid value in the next row
             // sets it. Code that tests bAnyValue thus tells "nothing came" from "something came
             // but was unusable".
             const MinMaxAvgType a = totalled({F_NA_VALUE, F_NA_VALUE});
             return a.dMin == F_NA_VALUE && a.dMax == F_NA_VALUE && a.dAvg == F_NA_VALUE && !a.bAnyValue;
         }},
        {"only invalid values end invalid",
         [] {
             const MinMaxAvgType a = totalled({F_INVALID});
             return a.dMin == F_INVALID && a.dMax == F_INVALID && a.dAvg == F_INVALID && a.bAnyValue;
         }},
        {"RMS of 3 and 4", [] { return accumulated({3, 4}, ConcatRms).dAvg == std::sqrt(12.5); }},
        {"cubic of 1 and 2", [] { return std::fabs(accumulated({1, 2}, ConcatCubic).dAvg - std::cbrt(4.5)) < 1e-12; }},
        {"max of 2 and 5", [] { return accumulated({2, 5}, ConcatMax).dAvg == 5.0; }},
        {"mean, min and max of 1 2 6",
         [] {
             const MinMaxAvgType a = accumulated({1, 2, 6}, ConcatMean);
             // The mean is (1 + 2 + 6) / 3 = 3. The maximum and dLast are both 6 because the
             // largest value is also fed last.
             return a.dAvg == 3.0 && a.dMin == 1.0 && a.dMax == 6.0 && a.dLast == 6.0 && a.nCount == 3;
         }},
        {"prefix multiplier of 8 is 1", [] { return GetPrefixCodeMultiplier(static_cast<SIPrefixCode>(8)) == 1.0; }},
        {"prefix text of none with a blank", [] { return GetPrefixCodeString(PrefixNone, true) == QLatin1String(" "); }},
        {"prefix text of none without a blank", [] { return GetPrefixCodeString(PrefixNone, false).isEmpty(); }},
        {"trend base harmonic of 44 is none", [] { return GetTrendBaseHarmonic(m(44)) == MeasNone; }},
        {"scheme 12 carries nothing",
         [] {
             // Quantity 1 is in use on channel 3 under all eight known schemes, so its refusal
             // here shows that an unknown scheme is turned down before the quantity counts.
             for (int c = 0; c <= 3; ++c)
                 if (IsChanInUse(ChanMeas(static_cast<ChanIndexType>(c), m(4), 1), scheme(12), true)
                     || IsChanInUse(ChanMeas(static_cast<ChanIndexType>(c), m(1), 1), scheme(12), true))
                     return false;
             return !GetIsMeasIncludedWithConnectionSetup(m(4), scheme(12), true)
                    && !GetIsMeasIncludedWithConnectionSetup(m(1), scheme(12), true)
                    && !GetIsMeasIncludedWithConnectionSetup(m(4), scheme(0), true);
         }},
        {"a channel above 3 carries nothing",
         [] {
             return !IsChanInUse(ChanMeas(ChanEnd, m(1), 1), SetupThreePhase4Wires, true)
                    && !IsChanInUse(ChanMeas(static_cast<ChanIndexType>(200), m(4), 1), SetupThreePhase5Wires, true);
         }},
    };
    // EXPECT_TRUE rather than an assertion that returns, so one failing row doesn't hide the rows
    // after it.
    for (Case const& c : cases)
        EXPECT_TRUE(c.holds()) << c.what;
}

TEST(NxZeltor3HelperFunctionsTest, EveryQuantityIsCarriedBySomeScheme)
{
    for (int q = 0; q < 196; ++q) {
        // The two flags are gathered separately over all schemes: the inclusion check and the
        // channel check may be met by different schemes. Once a flag is true, || skips the
        // remaining calls for it.
        bool included = false;
        bool onAChannel = false;
        for (int s = 1; s <= 8; ++s) {
            included = included || GetIsMeasIncludedWithConnectionSetup(m(q), scheme(s), true);
            for (int c = 0; c <= 3; ++c)
                onAChannel = onAChannel || IsChanInUse(ChanMeas(static_cast<ChanIndexType>(c), m(q), 1), scheme(s), true);
        }
        EXPECT_TRUE(included) << q;
        EXPECT_TRUE(onAChannel) << q;
    }
    EXPECT_FALSE(GetIsMeasIncludedWithConnectionSetup(MeasNone, SetupThreePhase4Wires, true));
}

TEST(NxZeltor3HelperFunctionsTest, SchemeHelpers)
{
    // The field v is not phases plus one for the neutral: scheme 4 has a neutral and v 2, while
    // scheme 2 has one phase and v 4. The value 4 belongs to schemes 2, 5 and 8, those that carry
    // Vrms on channel 3, so counting channels from 0 up to v reaches that channel.
    struct Case {
        int scheme;
        bool neutral;
        unsigned v, phases, a;
        bool two, three;
    };
    // The rows for 12 and 0 show that the helpers don't agree on an unknown scheme: the counts
    // come back as 4, 3 and 4 while the flags are false. One can't be worked out from the other
    // there.
    for (Case c : {Case{1, true, 1, 1, 1, false, false}, Case{2, true, 4, 1, 4, false, false},
                   Case{3, false, 1, 1, 1, false, false}, Case{4, true, 2, 2, 2, true, false},
                   Case{5, true, 4, 2, 4, true, false}, Case{6, false, 3, 3, 3, true, true},
                   Case{7, true, 3, 3, 3, true, true}, Case{8, true, 4, 3, 4, true, true},
                   Case{12, false, 4, 3, 4, false, false}, Case{0, false, 4, 3, 4, false, false}}) {
        const SetupConnections s = scheme(c.scheme);
        EXPECT_EQ(GetHasVNeutral(s), c.neutral) << c.scheme;
        EXPECT_EQ(GetHasVNeutralFromConnections(s), c.neutral) << c.scheme;
        EXPECT_EQ(GetNumVPhasesIncludingNeutral(s), c.v) << c.scheme;
        EXPECT_EQ(GetNumPhasesNotCountingAOrVNeutral(s), c.phases) << c.scheme;
        EXPECT_EQ(GetNumAPhasesIncludingNeutral(s), c.a) << c.scheme;
        EXPECT_EQ(GetIs2OrMorePhases(s), c.two) << c.scheme;
        EXPECT_EQ(GetIs3OrMorePhases(s), c.three) << c.scheme;
    }
}

TEST(NxZeltor3HelperFunctionsTest, KindsPrefixesAndAvailability)
{
    // The position in the array is the number of the data type; types 0, 5, 7 and 8 have no
    // prefix.
    const char* prefixes[] = {"", "ac", "tr", "ts", "is", "", "ms", "", ""};
    for (int t = 0; t <= 8; ++t)
        EXPECT_EQ(GetFile2LetterPrefixOfType(static_cast<DataType>(t)), QLatin1String(prefixes[t])) << t;

    // Turns each unavailable state into its marker value and back. SaAboveRangeAlt is the one that
    // doesn't return as itself, since its marker reads back as SaAboveRange.
    for (int a = SaNotAvailable; a <= SaInvalid; ++a) {
        const double x = GetNotAvailableDouble(static_cast<SampleAvailability>(a));
        EXPECT_FALSE(GetIsSaAvailable(x)) << a;
        EXPECT_EQ(GetSaAvailableFromDouble(x), a == SaAboveRangeAlt ? SaAboveRange : a) << a;
    }
    EXPECT_EQ(GetNotAvailableDouble(SaAvailable), 0.0);
    // A state outside the enum falls back to the not-available marker. Comparing with EXPECT_EQ
    // works because the marker is not a NaN, which would never equal itself.
    EXPECT_EQ(GetNotAvailableDouble(static_cast<SampleAvailability>(9)), F_NA_VALUE);
    EXPECT_EQ(GetSaAvailableFromDouble(230.0), SaAvailable);

    EXPECT_EQ(GetPrefixCodeMultiplier(PrefixMilli), 0.001);
    EXPECT_EQ(GetPrefixCodeMultiplier(PrefixExa), 1e18);
    EXPECT_EQ(GetPrefixCodeString(PrefixKilo, true), QLatin1String("k"));
    EXPECT_EQ(GetPrefixCodeDigitsAfter0(PrefixMilli), 3);
    EXPECT_EQ(GetPrefixCodeDigitsAfter0(PrefixMega), 0);
}

TEST(NxZeltor3HelperFunctionsTest, DerivedAndHarmonicQuantities)
{
    struct Derived {
        int meas;
        int source; // 196: not derived
    };
    for (Derived d : {Derived{102, 3}, Derived{103, 4}, Derived{104, 2}, Derived{81, 36}, Derived{176, 36},
                      Derived{157, 81}, Derived{195, 45}, Derived{168, 37}, Derived{192, 39}, Derived{4, 196},
                      Derived{45, 196}}) {
        // Starting from 0 shows that the output is written even when the call returns false: it
        // then holds 196. GetMeasForDivOf2 differs, as it leaves its outputs alone on failure. The
        // mapping goes back a single step: 157 gives 81, although 81 itself comes from 36.
        MeasurementType source = m(0);
        EXPECT_EQ(GetMeasDerivedFrom(m(d.meas), source), d.source != 196) << d.meas;
        EXPECT_EQ(source, d.source) << d.meas;
    }
    struct Base {
        int meas;
        int base;
    };
    // Several quantities share one base: 45, 111, 123 and 195 all lead to 45, and 45 is its own
    // base. For 126 there is none, shown as 196.
    for (Base b : {Base{45, 45}, Base{110, 50}, Base{111, 45}, Base{116, 50}, Base{118, 46}, Base{122, 47},
                   Base{123, 45}, Base{195, 45}, Base{126, 196}})
        EXPECT_EQ(GetTrendBaseHarmonic(m(b.meas)), b.base) << b.meas;
    // The lookup is changed in place: 27 becomes 2, while its neighbour 28 stays as it is.
    MeasurementType r = m(27);
    AdjustMeasLookupIfRealtime(r);
    EXPECT_EQ(r, 2);
    r = m(28);
    AdjustMeasLookupIfRealtime(r);
    EXPECT_EQ(r, 28);
    EXPECT_EQ(GetIndexFromFirstStoredHarmonic(m(47)), 2);

    EXPECT_TRUE(IsMeasTHD(m(132)) && IsMeasTHD(m(57)) && !IsMeasTHD(m(33)));
    EXPECT_TRUE(DoesMeasHaveHarmonicOrder(m(195)) && !DoesMeasHaveHarmonicAngles(m(195)));
    EXPECT_TRUE(IsMeasUnbalance(m(73)) && !IsMeasUnbIEEE(m(73)));
    EXPECT_TRUE(IsMeasRMS_AndNotHarmonic(m(144)) && !IsMeasRMS_AndNotHarmonic(m(45)));
    EXPECT_TRUE(IsMeasCost(m(176)) && IsMeasEnergyOrCost(m(156)) && !IsMeasCost(m(175)));

    struct Kind {
        int meas;
        VUIPType kind;
    };
    for (Kind k : {Kind{2, VuipI}, Kind{3, VuipU}, Kind{4, VuipV}, Kind{14, VuipV}, Kind{36, VuipP},
                   Kind{101, VuipP}, Kind{102, VuipU}, Kind{104, VuipI}, Kind{130, VuipI}, Kind{147, VuipV},
                   Kind{195, VuipI}, Kind{194, VuipP}})
        EXPECT_EQ(GetVUIPOfMeas(m(k.meas), true), k.kind) << k.meas;

    ChanMeas cm;
    // The number counts from 0, so 2 is the third phase. A number out of range, such as 7, falls
    // back to the first phase, whereas GetPhaseNumFrom0 further down turns ChanEnd into the
    // neutral.
    cm.SetPhaseNum0ToN(2);
    EXPECT_EQ(cm.chanIndex, ChanPhase3);
    cm.SetPhaseNum0ToN(7);
    EXPECT_EQ(cm.chanIndex, ChanPhase1);
    cm.measType = m(3);
    EXPECT_EQ(cm.GetVUI(true), VuipU);
    EXPECT_EQ(GetPhaseNumFrom0(ChanPhase2), ChanPhase2);
    EXPECT_EQ(GetPhaseNumFrom0(ChanEnd), ChanNeutral);
    ChanVUI cv(ChanNeutral, VuipP);
    // Besides moving to the given start channel, the call resets the kind, here from VuipP to
    // VuipV.
    cv.GetFirstDisplayOrderedChan(ChanPhase1);
    EXPECT_EQ(cv.chanIndex, ChanPhase1);
    EXPECT_EQ(cv.kind, VuipV);
}

TEST(NxZeltor3HelperFunctionsTest, TotalsOfAccumulators)
{
    MinMaxAvgType a;
    a.InitToCompareStartMinMaxTotal();
    EXPECT_TRUE(a.CompareValMinMaxTotal(2.0));
    EXPECT_FALSE(a.CompareValMinMaxTotal(F_OVER_RANGE_VALUE));
    // Merging adds the other's average to the total, 2 + 5 = 7, and takes over its wider extremes
    // 1 and 9. The count becomes 2, not the 3 valid samples behind it, so it can't serve as a
    // number of samples.
    MinMaxAvgType other = accumulated({1, 9}, ConcatMean); // min 1, max 9, average 5
    a.CompareMinMaxTotal(other);
    a.EndCompareMinMaxTotal();
    EXPECT_EQ(a.dMin, 1.0);
    EXPECT_EQ(a.dMax, 9.0);
    EXPECT_EQ(a.dAvg, 7.0) << "a total, not averaged";
    EXPECT_EQ(a.nCount, 2u);
    EXPECT_EQ(a.GetVal(AmmMin), 1.0);
    EXPECT_EQ(a.GetVal(AmmMax), 9.0);
    EXPECT_EQ(a.GetVal(AmmAverage), 7.0);
    EXPECT_EQ(a.GetVal(AmmMaxTime), F_NA_VALUE);

    MinMaxAvgType fresh;
    EXPECT_EQ(fresh.GetVal(AmmAverage), F_NA_VALUE);
    MinMaxAvgType ints;
    ints.InitToCompareStart();
    // Passes long long values instead of doubles. With ConcatMin the result in dAvg is the
    // smallest value, here -3, and no average at all.
    ints.CompareValIsValid(5ll, ConcatMin);
    ints.CompareValIsValid(-3ll, ConcatMin);
    ints.EndCompare(ConcatMin);
    EXPECT_EQ(ints.dAvg, -3.0);
    // The extremes of values all on one side of 0 are theirs, not the start's 0.
    EXPECT_EQ(accumulated({5, 7}, ConcatMin).dAvg, 5.0);
    EXPECT_EQ(accumulated({-5, -7}, ConcatMax).dAvg, -5.0);
}
