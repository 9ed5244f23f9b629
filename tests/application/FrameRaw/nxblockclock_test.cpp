// Sample times of 512-sample blocks stamped at their sample 511, with the step in whole
// nanoseconds as the board keeps it.
#include "FrameRaw/nxblockclock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using NxFrameRaw::NxBlockClock;

struct BlockRun {
    std::vector<Nx::NxTimeSpec> stamps;
    std::vector<Nx::NxTimeSpec> steps;
    long long start;
    double step;
};

// `blocks` blocks from `start` at `hz`: sample n at start + n steps, each block stamped with
// its sample 511 and its step, both rounded to the nanosecond.
BlockRun boardBlocks(long long start, double hz, int blocks)
{
    BlockRun run{{}, {}, start, 1e9 / hz / 512};
    for (int b = 0; b < blocks; ++b) {
        run.stamps.emplace_back(start + std::llround((512.0 * b + 511) * run.step));
        run.steps.emplace_back(std::llround(run.step));
    }
    return run;
}

TEST(NxBlockClockTest, EverySampleAtItsOwnTimeWithinTwoNanoseconds)
{
    for (double hz : {50.0, 60.0, 49.5, 59.7}) {
        const BlockRun run = boardBlocks(1709647630LL * 1000000000LL + 123456789LL, hz, hz < 55 ? 10 : 12);
        const int blocks = int(run.stamps.size());
        const NxBlockClock clock(run.stamps.data(), run.steps.data(), blocks);
        for (int b = 0; b < blocks; ++b) {
            for (int k = 0; k < 512; ++k) {
                SCOPED_TRACE(testing::Message() << hz << " Hz, block " << b << " sample " << k);
                // From the run's start: a double does not hold nanoseconds since 1970.
                const double exact = (512.0 * b + k) * run.step;
                Nx::NxTimeSpec t;
                ASSERT_TRUE(clock.sampleTime(b, k, &t));
                // Stamps rounded to the nanosecond, the span between two of them too, and the result.
                EXPECT_LE(std::abs(double(t.toNanoSeconds() - run.start) - exact), 2.0);
                // A time anywhere within half a step of the sample finds it again.
                for (double d : {-0.49, 0.0, 0.49}) {
                    long long found = -1;
                    const Nx::NxTimeSpec near(run.start + std::llround(exact + d * run.step));
                    ASSERT_TRUE(clock.nearestSample(b, near, &found));
                    EXPECT_EQ(found, k) << d;
                }
            }
        }
    }
}

TEST(NxBlockClockTest, TheStampIsSample511AndTimesBeyondTheBlockCountOn)
{
    const BlockRun run = boardBlocks(1000000000000LL, 50.0, 10);
    const NxBlockClock clock(run.stamps.data(), run.steps.data(), 10);
    Nx::NxTimeSpec t;
    ASSERT_TRUE(clock.sampleTime(3, 511, &t));
    EXPECT_EQ(t, run.stamps[3]);
    // 20 ms per block at 50 Hz: sample 256 of block 0 is 10 ms after the run's start.
    ASSERT_TRUE(clock.sampleTime(0, 256, &t));
    EXPECT_EQ(t.toNanoSeconds(), run.start + 10000000LL);
    ASSERT_TRUE(clock.sampleTime(0, 0, &t));
    EXPECT_EQ(t.toNanoSeconds(), run.start);
    long long k = 0;
    ASSERT_TRUE(clock.nearestSample(0, run.stamps[0] + 39062LL, &k));
    EXPECT_EQ(k, 512) << "past the stamp: the next block's first sample";
    ASSERT_TRUE(clock.nearestSample(1, Nx::NxTimeSpec(run.start), &k));
    EXPECT_EQ(k, -512);
    // Two nanoseconds either side of halfway between samples 255 and 256.
    ASSERT_TRUE(clock.nearestSample(0, Nx::NxTimeSpec(run.start + 10000000LL - 19529LL), &k));
    EXPECT_EQ(k, 256);
    ASSERT_TRUE(clock.nearestSample(0, Nx::NxTimeSpec(run.start + 10000000LL - 19533LL), &k));
    EXPECT_EQ(k, 255);
}

TEST(NxBlockClockTest, StampsThatDisagreeWithTheStepKeepTheStep)
{
    // Blocks 10 ms apart with a step of 39,062 ns: the span says nothing of the step.
    std::vector<Nx::NxTimeSpec> stamps, steps;
    for (int b = 0; b < 3; ++b) {
        stamps.emplace_back(5000000000LL + (b + 1) * 10000000LL);
        steps.emplace_back(39062LL);
    }
    const NxBlockClock clock(stamps.data(), steps.data(), 3);
    Nx::NxTimeSpec t;
    ASSERT_TRUE(clock.sampleTime(1, 488, &t));
    EXPECT_EQ(t.toNanoSeconds(), 5000000000LL + 20000000LL - 23 * 39062LL);
    // A single block has no neighbour: its own step.
    const NxBlockClock one(stamps.data(), steps.data(), 1);
    ASSERT_TRUE(one.sampleTime(0, 0, &t));
    EXPECT_EQ(t.toNanoSeconds(), 5000000000LL + 10000000LL - 511 * 39062LL);
    long long half = 0;
    ASSERT_TRUE(one.halfStep(0, &half));
    EXPECT_EQ(half, 19531);
    // Halfway between samples 510 and 511: the later one.
    long long k = 0;
    ASSERT_TRUE(one.nearestSample(0, stamps[0] - 19531LL, &k));
    EXPECT_EQ(k, 511);
    ASSERT_TRUE(one.nearestSample(0, stamps[0] - 19532LL, &k));
    EXPECT_EQ(k, 510);
}

TEST(NxBlockClockTest, NoTimeWithoutABlockOrAStep)
{
    const Nx::NxTimeSpec stamps[2] = {Nx::NxTimeSpec(1000000000LL), Nx::NxTimeSpec(1020000000LL)};
    const Nx::NxTimeSpec zero[2] = {Nx::NxTimeSpec(0LL), Nx::NxTimeSpec(0LL)};
    const Nx::NxTimeSpec far[2] = {Nx::NxTimeSpec(0xFFFFFFF0u, 0u), Nx::NxTimeSpec(0xFFFFFFF0u, 0u)};
    Nx::NxTimeSpec t;
    long long k = 0;
    const NxBlockClock clock(stamps, stamps, 2);
    EXPECT_FALSE(clock.sampleTime(2, 0, &t));
    EXPECT_FALSE(clock.sampleTime(-1, 0, &t));
    EXPECT_FALSE(NxBlockClock(nullptr, stamps, 2).sampleTime(0, 0, &t));
    // One block of stamps and no step at all.
    EXPECT_FALSE(NxBlockClock(stamps, zero, 1).sampleTime(0, 0, &t));
    EXPECT_FALSE(NxBlockClock(stamps, zero, 1).nearestSample(0, stamps[0], &k));
    // The error stamp is no time; a step so large that the time leaves 64 bits neither.
    EXPECT_FALSE(NxBlockClock(stamps, &Nx::ERROR_TIME, 1).sampleTime(0, 0, &t));
    EXPECT_FALSE(NxBlockClock(stamps, far, 1).sampleTime(0, -1000000000LL, &t));
    EXPECT_FALSE(clock.nearestSample(0, Nx::ERROR_TIME, &k));
    EXPECT_FALSE(clock.sampleTime(0, std::numeric_limits<long long>::min(), &t));
    EXPECT_FALSE(clock.sampleTime(0, std::numeric_limits<long long>::max(), &t));
}

} // namespace
