/*
 * Exercises the scaling of raw 16-bit samples by per-block factors and the search for extremes in
 * raw and float samples. The conversion functions write doubles and return extremes that include
 * zero, while the findExtrema overloads update a descriptor or a pair passed in by the caller.
 * Because a descriptor carries its state from one scan to the next, several runs can add up in it,
 * and the checks between the scans depend on that order.
 */
#include "tools/RawSamples/nxrawsamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace NxRawSamplesTestCases {

using NxTools::NxExtrema;
using namespace NxTools::NxRawSamples;

// The arguments after the output are the number of values, the first sample, the step between
// samples and the block size. A sample's factor is found by dividing its index by the block size.
TEST(NxRawSamplesTest, RawToSampleScalesPerBlockAndIncludesZero)
{
    std::vector<short> raw(6144, 0);
    std::vector<float> factors(12, 1.0f);
    // Index 3 * 512 + 7 = 1543 lies in block 3, so factor 0.5 turns 1000 into 500 while the other
    // samples stay 0.
    raw[3 * 512 + 7] = 1000;
    factors[3] = 0.5f;
    std::vector<double> out(6144, -1.0);
    NxExtrema<double> e = rawtoSample(raw.data(), factors.data(), out.data(), 6144, 0, 1, 512);
    EXPECT_EQ(out[3 * 512 + 7], 500.0);
    EXPECT_EQ(e.minimum, 0.0);
    EXPECT_EQ(e.maximum, 500.0);

    // All positive values: the minimum stays 0.
    std::vector<short> positive{3, 4, 5};
    const float two = 2.0f;
    e = rawtoSample(positive.data(), &two, out.data(), 3, 0, 1, 512);
    EXPECT_EQ(e.minimum, 0.0);
    EXPECT_EQ(e.maximum, 10.0);
}

TEST(NxRawSamplesTest, RawToSampleTakesTheNextFactorAtTheBlockEdge)
{
    std::vector<short> raw(1024, 10);
    const float factors[2] = {0.0f, 1.0f};
    double out[4];
    // Starting at 510, the four values are samples 510 to 513. The first two belong to block 0
    // with factor 0, the last two to block 1 with factor 1.
    rawtoSample(raw.data(), factors, out, 4, 510, 1, 512);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 0.0);
    EXPECT_EQ(out[2], 10.0);
    EXPECT_EQ(out[3], 10.0);

    // Every 700th sample: the factor follows the sample's block, even two blocks on.
    std::vector<short> ramp(2048);
    for (int i = 0; i < 2048; ++i)
        ramp[i] = short(i);
    const float perBlock[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    double picked[3];
    // The picked samples are 100, 800 and 1500, in blocks 0, 1 and 2. A factor index that merely
    // advanced by one at a block edge would fail once a step jumps over a whole block.
    rawtoSample(ramp.data(), perBlock, picked, 3, 100, 700, 512);
    EXPECT_EQ(picked[0], 100.0);
    EXPECT_EQ(picked[1], 800.0 * 2.0);
    EXPECT_EQ(picked[2], 1500.0 * 3.0);

    // Nothing is written without blocks or values.
    double untouched = -7.0;
    // A block size of 0 would otherwise be a divisor; the call returns zero extremes and leaves
    // the output as it was.
    EXPECT_EQ(rawtoSample(raw.data(), factors, &untouched, 1, 0, 1, 0).maximum, 0.0);
    EXPECT_EQ(untouched, -7.0);
}

TEST(NxRawSamplesTest, GroupMinimaAndMaxima)
{
    short raw[8] = {5, -3, 7, 1, 2, 9, -8, 4};
    float factor = 1.0f;
    double mins[2], maxs[2];
    // Two groups of four: {5, -3, 7, 1} gives -3 and {2, 9, -8, 4} gives -8. The returned maximum
    // is 0 rather than -3, because zero is included in the extremes here too.
    NxExtrema<double> e = rawMintoSample(raw, &factor, mins, 2, 0, 4);
    EXPECT_EQ(mins[0], -3.0);
    EXPECT_EQ(mins[1], -8.0);
    EXPECT_EQ(e.minimum, -8.0);
    EXPECT_EQ(e.maximum, 0.0);
    e = rawMaxtoSample(raw, &factor, maxs, 2, 0, 4);
    EXPECT_EQ(maxs[0], 7.0);
    EXPECT_EQ(maxs[1], 9.0);
    EXPECT_EQ(e.minimum, 0.0);
    // A group of one is the scaled sample itself.
    double single[3];
    rawMintoSample(raw, &factor, single, 3, 5, 1);
    EXPECT_EQ(single[0], 9.0);
    EXPECT_EQ(single[2], 4.0);
}

TEST(NxRawSamplesTest, DescriptorConstructionAndResets)
{
    NxInrushExtremaDesc desc;
    // The limits start inverted, with the minimum at the largest float and the maximum at the
    // lowest, so the first ordinary sample replaces both. An index or id of -1 means that nothing
    // has been found yet.
    EXPECT_EQ(desc.minimum, std::numeric_limits<float>::max());
    EXPECT_EQ(desc.maximum, -std::numeric_limits<float>::max());
    EXPECT_EQ(desc.greaterId(), -1);
    EXPECT_EQ(desc.lowerId(), -1);
    EXPECT_EQ(desc.lastCrossing.crossingIndex, -1);
    desc.raz();
    EXPECT_EQ(desc.minimum, 0.0f);
    EXPECT_EQ(desc.maximum, 0.0f);
    desc.resetIds(0);
    EXPECT_EQ(desc.minimumPoint.index, 0);
    EXPECT_EQ(desc.lastCrossing.crossingId, 0);
    NxInrushHzExtremaDesc hz;
    EXPECT_EQ(hz.sum, 0.0);
    EXPECT_EQ(hz.extrema.maximumPoint.id, -1);
}

TEST(NxRawSamplesTest, FloatScanKeepsTheFirstOfEqualExtremes)
{
    float values[] = {1.0f, std::nanf(""), 3.0f, 3.0f, 0.0f};
    NxInrushExtremaDesc desc;
    // The NaN at index 1 neither becomes an extreme nor stops the scan. The maximum 3.0 occurs at
    // 2 and 3, and index 2 is kept.
    findExtrema(values, 7, 0, 5, desc);
    EXPECT_EQ(desc.minimum, 0.0f);
    EXPECT_EQ(desc.minimumPoint.id, 7);
    EXPECT_EQ(desc.minimumPoint.index, 4);
    EXPECT_EQ(desc.maximum, 3.0f);
    EXPECT_EQ(desc.maximumPoint.index, 2);
    EXPECT_EQ(desc.maximumPoint.crossingIndex, -1);

    NxInrushHzExtremaDesc hz;
    findExtrema(values, 7, 0, 5, hz);
    // The sum leaves the NaN out: 1 + 3 + 3 + 0 = 7. Adding it would turn the whole sum into NaN.
    EXPECT_EQ(hz.sum, 7.0);
    EXPECT_EQ(hz.extrema.maximumPoint.index, 2);

    // Runs add up into one descriptor; an empty run changes nothing.
    float more[] = {-2.0f, 9.0f};
    findExtrema(more, 8, 0, 0, desc);
    EXPECT_EQ(desc.minimum, 0.0f);
    findExtrema(more, 8, 0, 2, desc);
    EXPECT_EQ(desc.minimum, -2.0f);
    EXPECT_EQ(desc.minimumPoint.id, 8);
    EXPECT_EQ(desc.maximum, 9.0f);
    EXPECT_EQ(desc.maximumPoint.index, 1);
}

TEST(NxRawSamplesTest, RawScanRecordsTheLastCrossingBeforeEachExtreme)
{
    short raw[] = {1, -1, -2, 2};
    float factor = 1.0f;
    NxInrushExtremaDesc desc;
    findExtrema(raw, &factor, 3, 0, 1, desc);
    // After the first sample: both extremes at index 0, no crossing yet.
    EXPECT_EQ(desc.maximum, 1.0f);
    EXPECT_EQ(desc.maximumPoint.index, 0);
    EXPECT_EQ(desc.maximumPoint.crossingIndex, -1);
    EXPECT_EQ(desc.minimumPoint.index, 0);

    desc.resetLimits();
    // The sign changes at index 1 (1 to -1) and at index 3 (-2 to 2). The minimum at 2 therefore
    // refers to crossing 1, and the maximum at 3 to the crossing on that same sample.
    findExtrema(raw, &factor, 3, 0, 4, desc);
    EXPECT_EQ(desc.minimum, -2.0f);
    EXPECT_EQ(desc.minimumPoint.id, 3);
    EXPECT_EQ(desc.minimumPoint.index, 2);
    EXPECT_EQ(desc.minimumPoint.crossingIndex, 1);
    EXPECT_EQ(desc.maximum, 2.0f);
    EXPECT_EQ(desc.maximumPoint.index, 3);
    EXPECT_EQ(desc.maximumPoint.crossingId, 3);
    EXPECT_EQ(desc.maximumPoint.crossingIndex, 3);
    EXPECT_EQ(desc.lastCrossing.index, 3);
    // Both extremes carry id 3, so the 2 from lowerId is a sample index, not an id.
    EXPECT_EQ(desc.greaterId(), 3);
    EXPECT_EQ(desc.lowerId(), 2);
    unsigned short index = 0;
    // Older and newer refer to position, not size: the minimum comes first here, at index 2. The
    // index argument is optional.
    EXPECT_EQ(desc.olderMeasure(&index), -2.0);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(desc.newerMeasure(&index), 2.0);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(desc.olderMeasure(nullptr), -2.0);

    // Equal extremes: the first one keeps its place; zero never crosses.
    short flat[] = {4, 0, 4, -4, 0, -4};
    NxInrushExtremaDesc equal;
    findExtrema(flat, &factor, 1, 0, 6, equal);
    EXPECT_EQ(equal.maximumPoint.index, 0);
    EXPECT_EQ(equal.minimumPoint.index, 3);
    EXPECT_EQ(equal.minimumPoint.crossingIndex, 3);
    EXPECT_EQ(equal.lastCrossing.index, 3);

    // No factors or no samples: nothing read, nothing changed.
    NxInrushExtremaDesc untouched;
    findExtrema(raw, nullptr, 1, 0, 4, untouched);
    findExtrema(raw, &factor, 1, 0, 0, untouched);
    EXPECT_EQ(untouched.minimumPoint.index, -1);
}

TEST(NxRawSamplesTest, ScaledExtremaInDouble)
{
    short raw[] = {-3, 5, 2};
    float factor = 0.1f;
    // The minimum starts above and the maximum below the scaled samples, so both seeds have to be
    // replaced.
    NxExtrema<double> e{100.0, -100.0};
    findExtrema(raw, &factor, 0, 3, e);
    // The factor is widened before multiplying. double(0.1f) is not 0.1, so a plain -0.3 would
    // miss the expected value.
    EXPECT_DOUBLE_EQ(e.minimum, -3.0 * double(0.1f));
    EXPECT_DOUBLE_EQ(e.maximum, 5.0 * double(0.1f));
    NxExtrema<double> untouched{1.0, 2.0};
    findExtrema(raw, nullptr, 0, 3, untouched);
    findExtrema(raw, &factor, 0, -1, untouched);
    EXPECT_EQ(untouched.minimum, 1.0);
    EXPECT_EQ(untouched.maximum, 2.0);
}

} // namespace NxRawSamplesTestCases
