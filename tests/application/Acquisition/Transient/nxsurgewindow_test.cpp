#include "Acquisition/Transient/nxsurgewindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace NxSurgeWindowTestCases {

using NxAcquisition::NxSurgeWindow;

// From the trigger at 511: zero before, a linear rise over `rise` samples to `peak`, a
// linear fall to 0 over 2 × `half` samples.
std::vector<int16_t> surgeWindowPulse(int16_t peak, int rise, int half)
{
    std::vector<int16_t> s(2048, 0);
    for (int n = 511; n < 2048; ++n) {
        double v = n < 511 + rise ? peak * double(n - 511 + 1) / rise
                                  : peak * std::max(0.0, 1.0 - 0.5 * double(n - 511 - rise) / half);
        s[size_t(n)] = int16_t(v);
    }
    return s;
}

long long surgeWindowNs(Nx::NxTimeSpec const& t)
{
    return t.toNanoSeconds();
}

TEST(SurgeWindowTest, MeasuresFrontAndWidthOfAPositivePulse)
{
    const std::vector<int16_t> s = surgeWindowPulse(10000, 10, 100);
    Nx::NxTimeSpec front, width;
    // Peak unknown in time: searched from the trigger sample.
    ASSERT_TRUE(NxSurgeWindow().getPulseMeas(5000.0f, 0, s.data(), 0.5f, &front, &width));
    // Walking back from the peak: below 90 % at 518, below 30 % at 512.
    EXPECT_EQ(surgeWindowNs(front), (518 - 512) * 500);
    // Below half at 514 on the rise and at 622 on the fall.
    EXPECT_EQ(surgeWindowNs(width), (622 - 514) * 500);
}

TEST(SurgeWindowTest, NegativePulseCrossesAbove)
{
    std::vector<int16_t> s = surgeWindowPulse(10000, 10, 100);
    for (int16_t& v : s)
        v = int16_t(-v);
    Nx::NxTimeSpec front, width;
    ASSERT_TRUE(NxSurgeWindow().getPulseMeas(-5000.0f, 0, s.data(), 0.5f, &front, &width));
    EXPECT_EQ(surgeWindowNs(front), (518 - 512) * 500);
    EXPECT_EQ(surgeWindowNs(width), (622 - 514) * 500);
}

TEST(SurgeWindowTest, PeakTimeGivesThePeakSampleUnlessTooLate)
{
    const std::vector<int16_t> s = surgeWindowPulse(10000, 10, 100);
    Nx::NxTimeSpec front, width, searchedFront, searchedWidth;
    // The peak 10 samples after the trigger, its value from x and the scale.
    ASSERT_TRUE(NxSurgeWindow().getPulseMeas(5000.0f, 4500, s.data(), 0.5f, &front, &width));
    EXPECT_EQ(surgeWindowNs(front), (518 - 512) * 500);
    // 768000 ns or more: the frame's peak time reads 0 and the peak is searched.
    ASSERT_TRUE(NxSurgeWindow().getPulseMeas(5000.0f, 0, s.data(), 0.5f, &searchedFront, &searchedWidth));
    EXPECT_EQ(searchedFront, front);
    EXPECT_EQ(searchedWidth, width);
}

TEST(SurgeWindowTest, APulseThatNeverFallsBackIsNotMeasured)
{
    std::vector<int16_t> s(2048, 8000); // no level crossed before or after
    Nx::NxTimeSpec front = Nx::ERROR_TIME, width = Nx::ERROR_TIME;
    EXPECT_FALSE(NxSurgeWindow().getPulseMeas(4000.0f, 0, s.data(), 0.5f, &front, &width));
    EXPECT_FALSE(front.isValid()) << "left as it was";
}

} // namespace NxSurgeWindowTestCases
