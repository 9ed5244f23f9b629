/*
 * Checks how running extremes react to ordinary floats, to two marker bit patterns and to a plain
 * NaN, first without and then with time stamps. Both tests walk a table: a held value seeds a
 * minimum and a maximum, one new value is offered to both, and the results are compared as bit
 * patterns. The comparison has to be on bits because the markers are NaNs, and a NaN is unequal
 * even to itself. Rows are independent, since the extremes are seeded afresh for each one.
 */
#include "tools/MinMax/nxminmax.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace NxMinMaxTestCases {

// Copies the representation instead of converting the number, so a NaN pattern can be built bit by
// bit; memcpy also avoids the aliasing rules that a pointer cast would break.
float fromBits(uint32_t bits)
{
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

uint32_t bitsOf(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Both markers have the exponent bits set and a nonzero mantissa, so as floats they are NaNs.
// Ordered comparisons with them are false, and only the bits tell them apart from each other and
// from tc_c_quietNan.
const uint32_t tc_c_error = 0xFFFFFFFFu;
const uint32_t tc_c_incompatible = 0xFFFFFFFEu;
const uint32_t tc_c_quietNan = 0x7FC00000u;

struct MinMaxCase {
    const char* what;
    uint32_t held;
    uint32_t value;
    uint32_t min;
    uint32_t max;
};

TEST(NxMinMaxTest, MarkerRulesOfTheRunningExtremes)
{
    // Without time stamps a marker displaces a number, and the marker that came first stays: a
    // held error remains an error when an incompatible marker arrives.
    const MinMaxCase cases[] = {
        {"smaller and larger values", bitsOf(230.0f), bitsOf(229.5f), bitsOf(229.5f), bitsOf(230.0f)},
        {"a larger value", bitsOf(5.0f), bitsOf(6.0f), bitsOf(5.0f), bitsOf(6.0f)},
        {"an equal value", bitsOf(5.0f), bitsOf(5.0f), bitsOf(5.0f), bitsOf(5.0f)},
        {"an error marker replaces a valid extreme", bitsOf(230.0f), tc_c_error, tc_c_error, tc_c_error},
        {"an incompatible marker replaces a valid extreme", bitsOf(1.0f), tc_c_incompatible, tc_c_incompatible,
         tc_c_incompatible},
        {"a held incompatible marker sticks", tc_c_incompatible, bitsOf(1.0f), tc_c_incompatible, tc_c_incompatible},
        {"a held error marker sticks", tc_c_error, tc_c_incompatible, tc_c_error, tc_c_error},
        {"a NaN that is no marker is never taken", bitsOf(2.0f), tc_c_quietNan, bitsOf(2.0f), bitsOf(2.0f)},
        {"a held NaN gives way to a marker only", tc_c_quietNan, bitsOf(3.0f), tc_c_quietNan, tc_c_quietNan},
    };
    for (MinMaxCase const& c : cases) {
        float min = fromBits(c.held);
        float max = fromBits(c.held);
        const float value = fromBits(c.value);
        NxTools::NxMinMax::nxMinMeasure(&min, &value);
        NxTools::NxMinMax::nxMaxMeasure(&max, &value);
        EXPECT_EQ(bitsOf(min), c.min) << c.what;
        EXPECT_EQ(bitsOf(max), c.max) << c.what;
    }
}

// The taken flags are needed beside the expected bits: when 5.0 meets 5.0 the value looks the same
// either way, and only the stamp shows whether it was replaced.
struct MinMaxUtcCase {
    const char* what;
    bool validOnly;
    uint32_t held;
    uint32_t value;
    uint32_t min;
    uint32_t max;
    bool minTaken;
    bool maxTaken;
};

// Held value at t1, new value at t2: the extreme afterwards and whether it moved to t2.
TEST(NxMinMaxTest, TimeStampedRulesKeepTheFirstOccurrence)
{
    // With validOnly off, a new marker is ignored and a held one blocks later numbers. With it on,
    // a held marker yields even to another marker, which then moves both stamps.
    const MinMaxUtcCase cases[] = {
        {"a smaller value", false, bitsOf(10.0f), bitsOf(9.0f), bitsOf(9.0f), bitsOf(10.0f), true, false},
        {"a larger value", false, bitsOf(10.0f), bitsOf(11.0f), bitsOf(10.0f), bitsOf(11.0f), false, true},
        {"an equal value keeps the earlier stamp", false, bitsOf(5.0f), bitsOf(5.0f), bitsOf(5.0f), bitsOf(5.0f),
         false, false},
        {"a new marker is ignored", false, bitsOf(10.0f), tc_c_error, bitsOf(10.0f), bitsOf(10.0f), false, false},
        {"a held marker is never replaced", false, tc_c_error, bitsOf(1.0f), tc_c_error, tc_c_error, false, false},
        {"valid only: a held marker gives way", true, tc_c_error, bitsOf(3.0f), bitsOf(3.0f), bitsOf(3.0f), true,
         true},
        {"valid only: marker over marker takes the new stamp", true, tc_c_error, tc_c_incompatible,
         tc_c_incompatible, tc_c_incompatible, true, true},
        {"valid only: a new marker is ignored", true, bitsOf(3.0f), tc_c_error, bitsOf(3.0f), bitsOf(3.0f), false,
         false},
        {"valid only: an equal value keeps the earlier stamp", true, bitsOf(3.0f), bitsOf(3.0f), bitsOf(3.0f),
         bitsOf(3.0f), false, false},
        {"valid only: a smaller value", true, bitsOf(3.0f), bitsOf(2.0f), bitsOf(2.0f), bitsOf(3.0f), true, false},
    };
    // The stamps differ in their seconds, 100 against 200, so comparing seconds is enough to see
    // which one was kept.
    const Nx::NxTimeSpec t1(100, 1);
    const Nx::NxTimeSpec t2(200, 2);
    for (MinMaxUtcCase const& c : cases) {
        float min = fromBits(c.held);
        float max = fromBits(c.held);
        Nx::NxTimeSpec minUtc = t1;
        Nx::NxTimeSpec maxUtc = t1;
        const float value = fromBits(c.value);
        if (c.validOnly) {
            NxTools::NxMinMax::nxMinUtcOnValidValues(&min, &value, &minUtc, &t2);
            NxTools::NxMinMax::nxMaxUtcOnValidValues(&max, &value, &maxUtc, &t2);
        } else {
            NxTools::NxMinMax::nxMinUtc(&min, &value, &minUtc, &t2);
            NxTools::NxMinMax::nxMaxUtc(&max, &value, &maxUtc, &t2);
        }
        EXPECT_EQ(bitsOf(min), c.min) << c.what;
        EXPECT_EQ(bitsOf(max), c.max) << c.what;
        EXPECT_EQ(minUtc.seconds, c.minTaken ? 200u : 100u) << c.what;
        EXPECT_EQ(maxUtc.seconds, c.maxTaken ? 200u : 100u) << c.what;
    }
}

} // namespace NxMinMaxTestCases
