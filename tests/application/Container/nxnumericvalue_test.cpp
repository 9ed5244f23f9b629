/*
 * Checks a 32-bit word that holds either a float or an integer, with two bit patterns set apart as
 * markers for an error and an incompatible value.
 */
#include "Container/nxnumericvalue.h"

#include <cmath>
#include <gtest/gtest.h>

using NxContainer::NxNumericValue;

TEST(NxNumericValue, MarkersAndValidity)
{
    const NxNumericValue error(0xFFFFFFFFu);
    const NxNumericValue incompatible(0xFFFFFFFEu);
    EXPECT_EQ(NxNumericValue().bits(), NxContainer::__qerror_value);
    // isValid returns 0 for a usable value, and -1 and 1 tell the two markers apart, so the result
    // must not be read as a truth value.
    EXPECT_EQ(error.isValid(), -1);
    EXPECT_EQ(incompatible.isValid(), 1);
    EXPECT_EQ(NxNumericValue(1.5f).isValid(), 0);
    EXPECT_TRUE(std::isnan(error.getFloat()));
    EXPECT_TRUE(std::isnan(incompatible.getFloat()));
    EXPECT_EQ(error.getInt(), -1);

    EXPECT_TRUE(error == NxNumericValue(0xFFFFFFFFu));
    EXPECT_FALSE(error != NxNumericValue(0xFFFFFFFFu));
    EXPECT_FALSE(error == incompatible);
    // As a float the error marker is a NaN: neither less nor greater than a number, and unequal to
    // it.
    for (float f : {0.0f, -1.0f, 3.5f}) {
        SCOPED_TRACE(f);
        EXPECT_FALSE(error == f);
        EXPECT_TRUE(error != f);
        EXPECT_FALSE(error < f);
        EXPECT_FALSE(error > f);
    }
    EXPECT_FALSE(error < NxNumericValue(1.0f));
    EXPECT_FALSE(error > NxNumericValue(1.0f));
}

TEST(NxNumericValue, FloatAndIntegerViewsOfOneWord)
{
    NxNumericValue v;
    v = 2.0f;
    EXPECT_EQ(v.bits(), 0x40000000u);
    EXPECT_FLOAT_EQ(v.getFloat(), 2.0f);
    EXPECT_TRUE(v == 2.0f);
    EXPECT_TRUE(v < 2.5f);
    EXPECT_TRUE(v > NxNumericValue(-1.0f));
    v = 7u;
    EXPECT_EQ(v.getInt(), 7);
    v = 0x80000000u;
    EXPECT_EQ(v.getInt(), int(0x80000000u));
}
