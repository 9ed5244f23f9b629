/*
 * Pins down the arithmetic of a time stamp kept as unsigned seconds and nanoseconds. Validity runs
 * through the cases: an invalid stamp fails its comparisons, converts to fixed values, and is what
 * a difference below zero gives. The cases share no state, so their order does not matter.
 */
#include "Common/nxtimestamp.h"

#include <gtest/gtest.h>

using Nx::NxTimeSpec;

TEST(NxTimeSpec, ValidityTestsEachFieldAlone)
{
    EXPECT_TRUE(NxTimeSpec(0, 0).isValid());
    EXPECT_EQ(NxTimeSpec(0, 0).toNanoSeconds(), 0);
    // One field near the top of its range spoils the stamp, however ordinary the other is: here 7
    // s is fine and the nanoseconds alone fail it.
    EXPECT_FALSE(NxTimeSpec(7, 0xFFFFFFFE).isValid());
    EXPECT_FALSE(NxTimeSpec(0xFFFFFFFF, 0).isValid());
    EXPECT_FALSE(NxTimeSpec(0xFFFFFFFE, 5).isValid());
    EXPECT_FALSE(Nx::ERROR_TIME.isValid());
    EXPECT_FALSE(Nx::INCOMPATIBLE_TIME.isValid());
    EXPECT_TRUE(Nx::DEFAULT_TIME.isValid());
}

TEST(NxTimeSpec, EveryComparisonWithAnInvalidStampIsFalse)
{
    const NxTimeSpec valid(10, 0);
    for (const NxTimeSpec& bad : {Nx::ERROR_TIME, Nx::INCOMPATIBLE_TIME, NxTimeSpec(10, 0xFFFFFFFF)}) {
        EXPECT_FALSE(valid < bad);
        EXPECT_FALSE(valid <= bad);
        EXPECT_FALSE(valid > bad);
        EXPECT_FALSE(valid >= bad);
        EXPECT_FALSE(valid == bad);
        EXPECT_FALSE(valid != bad);
        // An invalid stamp is not even equal to itself, and != is no negation of ==, much like a
        // floating-point NaN. Code looking for an invalid stamp has to ask isValid().
        EXPECT_FALSE(bad == bad);
        EXPECT_FALSE(bad != bad);
        EXPECT_FALSE(bad == -1LL);
        EXPECT_FALSE(bad != 0LL);
    }
}

TEST(NxTimeSpec, ComparesSigned64BitCounts)
{
    EXPECT_TRUE(NxTimeSpec(1, 999999999) < NxTimeSpec(2, 0));
    EXPECT_TRUE(NxTimeSpec(2, 0) == 2000000000LL);
    EXPECT_TRUE(NxTimeSpec(2, 0) != 2000000001LL);
    // 4294967293 s is about 4.29e18 ns, which still fits a signed 64-bit count.
    EXPECT_TRUE(NxTimeSpec(0xFFFFFFFD, 0) > NxTimeSpec(1, 0)); // beyond 32-bit arithmetic
}

TEST(NxTimeSpec, Conversions)
{
    EXPECT_EQ(NxTimeSpec(1, 999999999).toMilliSeconds(), 1999);
    EXPECT_EQ(NxTimeSpec(1, 999999999).toMicroSeconds(), 1999999);
    EXPECT_EQ(NxTimeSpec(125, 0).toMinutes(), 2);
    EXPECT_EQ(Nx::ERROR_TIME.toMilliSeconds(), -1);
    EXPECT_EQ(Nx::ERROR_TIME.toSeconds(), -1);
    // Here an invalid stamp gives 0.0 where the whole-number conversions give -1, so this result
    // cannot be told from a real zero.
    EXPECT_EQ(Nx::ERROR_TIME.toSecondsAndSubSeconds(), 0.0);
    EXPECT_DOUBLE_EQ(NxTimeSpec(3, 500000000).toSecondsAndSubSeconds(), 3.5);
}

TEST(NxTimeSpec, ConstructionFromCountsAndSeconds)
{
    const NxTimeSpec fromCount(12345678901LL);
    EXPECT_EQ(fromCount.seconds, 12u);
    EXPECT_EQ(fromCount.nanoseconds, 345678901u);
    // The count -1 lands on 0 s and 0xFFFFFFFF ns, the same pair as a subtraction that falls below
    // zero.
    const NxTimeSpec minusOne(-1LL);
    EXPECT_EQ(minusOne.seconds, 0u);
    EXPECT_EQ(minusOne.nanoseconds, 0xFFFFFFFFu);
    const NxTimeSpec fromDouble(2.25);
    EXPECT_EQ(fromDouble.seconds, 2u);
    EXPECT_EQ(fromDouble.nanoseconds, 250000000u);
}

TEST(NxTimeSpec, SubtractionBelowZeroGivesTheInvalidResult)
{
    const NxTimeSpec zero = NxTimeSpec(10, 0) - 10000000000LL;
    EXPECT_EQ(zero.seconds, 0u);
    EXPECT_EQ(zero.nanoseconds, 0u);
    const NxTimeSpec below = NxTimeSpec(10, 0) - 10000000001LL;
    EXPECT_EQ(below.seconds, 0u);
    EXPECT_EQ(below.nanoseconds, 0xFFFFFFFFu);
    EXPECT_FALSE((NxTimeSpec(1, 0) - 2.0).isValid());
    EXPECT_FALSE((Nx::ERROR_TIME + 5LL).isValid());
}

TEST(NxTimeSpec, ArithmeticWithStampsAndSeconds)
{
    EXPECT_TRUE((NxTimeSpec(1, 600000000) + NxTimeSpec(0, 500000000)) == NxTimeSpec(2, 100000000));
    EXPECT_TRUE((NxTimeSpec(5, 0) - NxTimeSpec(2, 500000000)) == NxTimeSpec(2, 500000000));
    // The operand's type picks the unit: a double counts seconds, a long long counts nanoseconds.
    EXPECT_TRUE((NxTimeSpec(5, 0) + 0.5) == NxTimeSpec(5, 500000000));
    // A sample period scaled by a sample count.
    const NxTimeSpec period(0, 250000000);
    EXPECT_TRUE((period * 6) == NxTimeSpec(1, 500000000));
    // Unlike addition, scaling an invalid stamp gives 0 s and 0 ns, which is a valid stamp.
    // Validity has to be tested before multiplying.
    const NxTimeSpec scaledInvalid = Nx::ERROR_TIME * 3;
    EXPECT_EQ(scaledInvalid.seconds, 0u);
    EXPECT_EQ(scaledInvalid.nanoseconds, 0u);
}
