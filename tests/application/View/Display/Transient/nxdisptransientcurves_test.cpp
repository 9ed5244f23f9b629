/*
 * Lays simulated transient and surge captures on a temporary card, opens them through the
 * context's own key handling, then compares what the two curve plots hold with the samples read
 * back from the campaign. A test first sets the fixture's fields, then calls loadCapture, then
 * showClassic or showSurge, because the files are written during the show call. Expected values
 * come from sample(), so they carry the same 16-bit rounding as the plotted ones. One test needs
 * no capture and checks the surge range arithmetic directly.
 */
#include "View/Widget/nxcurve.h"
#include "nxdisptransienttestsupport.h"

#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>

using namespace NxRecordedCurveTest;
using NxContainer::ChannelIndex;

namespace {

class NxDispTransientCurvesTest : public TransientFixture {
protected:
    // Simulated on first use and then shared by the tests that ask for it, so it must stay const.
    // The disturbance starts at 0.09 s, which at 25600 samples per second is sample 2304, the
    // trigger these tests pass to loadCapture.
    static SimRun const& transientRun()
    {
        static const SimRun run = simulate("transient start=0.09 peak=600 decay=0.0004 phases=123", 2);
        return run;
    }
    // Valid after showClassic has succeeded, since m_classic is null until then. The same holds
    // for surge() and showSurge.
    NxView::NxDisp::NxDispTransientCurvesClassic& classic() { return *m_classic->plot(); }
    NxView::NxDisp::NxDispTransientCurvesSurge& surge() { return *m_surge->plot(); }
};

} // namespace

TEST_F(NxDispTransientCurvesTest, TubeOfAU3TriggerUsesItsThresholdAndTheVoltageScale)
{
    // Phase-to-phase voltages trigger in a delta system.
    loadCapture(transientRun(), 0, 8192, 2304, 2, NxContainer::U3);
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_3U, NxConf::DISTRIBUTION_3P_3W, 1, 0, true));
    m_classic->updateCurve();
    ASSERT_TRUE(classic().tube()->isVisible());
    EXPECT_TRUE(classic().curve(2)->isVisible());
    EXPECT_FALSE(classic().curve(0)->isVisible());
    // The tube is built around a reference stretch of the record, not around the samples on
    // screen, so its expected values are counted from this index.
    const uint32_t r = m_transient->getCycleBeforTriggerMemoryLocation();
    // Two values are stored for each point, the upper edge at 2j and the lower edge at 2j + 1.
    // With U3 as trigger the margin is 20, the third entry of m_thresholdU.
    auto const& tube = classic().tube()->yValues();
    for (int j : {0, 100, 511}) {
        EXPECT_NEAR(tube[size_t(2 * j)], sample(NxContainer::U3, r + size_t(j)) + 20.0, 1e-4) << j;
        EXPECT_NEAR(tube[size_t(2 * j + 1)], sample(NxContainer::U3, r + size_t(j)) - 20.0, 1e-4) << j;
    }
    // The scale has to leave room for the upper edge of the tube as well as for the curve, hence
    // the threshold added to the 325 peak.
    EXPECT_GE(classic().axisScaleDiv(QwtPlot::yLeft).upperBound(), 325.0 + 20.0);
    // Page 2 shows the reference rotated by half a page, page 3 as it is.
    showPage(2);
    EXPECT_NEAR(classic().tube()->yValues()[0], sample(NxContainer::U3, r + 256) + 20.0, 1e-4);
    // Rotation wraps within 512 points: point 300 of page 2 takes reference sample (300 + 256) -
    // 512 = 44.
    EXPECT_NEAR(classic().tube()->yValues()[2 * 300], sample(NxContainer::U3, r + 44) + 20.0, 1e-4);
    showPage(3);
    EXPECT_NEAR(classic().tube()->yValues()[0], sample(NxContainer::U3, r) + 20.0, 1e-4);
    // Switching the tube off (soft key 5 again) hides it.
    m_transient->manageMenu5KeyReleased();
    EXPECT_FALSE(m_transient->tubeSelected());
    // The key release changes the context's flag. The screen is told by this direct call before
    // its tube is checked.
    m_classic->inTubeModeSelected(false);
    EXPECT_FALSE(classic().tube()->isVisible());
}

TEST_F(NxDispTransientCurvesTest, LineOneOnSplitPhasesTwoWiresDrawsU1WithItsEnvelope)
{
    // The trigger is asked for as V1, but this system records phase to phase, so writeCampaign
    // files it under U1 and slot 0 is compared with U1.
    loadCapture(transientRun(), 0, 8192, 2304, 2, NxContainer::V1);
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_L1, NxConf::DISTRIBUTION_SPLIT_2W));
    const uint32_t b = m_transient->newStartIndexDisplay();
    EXPECT_NEAR(classic().curve(0)->yValues()[10], sample(NxContainer::U1, b + 10), 1e-4);
    EXPECT_NEAR(classic().curve(3)->yValues()[10], sample(NxContainer::A1, b + 10), 1e-4);
    // Slots 0 to 2 belong to the voltage on the left axis, slots 3 to 5 to the current on the
    // right one.
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_TRUE(classic().curve(slot)->isVisible());
        EXPECT_EQ(classic().curve(slot)->yAxis(), slot < 3 ? QwtPlot::yLeft : QwtPlot::yRight);
    }
    EXPECT_EQ(classic().curve(3)->pen().color(), slotColour(1));
    EXPECT_EQ(classic().curve(1)->pen().color(), QColor(Qt::gray));
    EXPECT_TRUE(classic().secondScaleDisplayed());
    EXPECT_EQ(m_classic->getCursorValue(10).size(), 6);
}

TEST_F(NxDispTransientCurvesTest, ZoomTwoAtSixtyHertzTakesEveryTwelfthSample)
{
    // Must be set before showClassic, which writes the nominal frequency into the campaign.
    m_frequency = NxConf::NOMINAL_FREQ_60HZ;
    loadCapture(transientRun(), 0, 4096, 2304, 2, NxContainer::V1);
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_4A, NxConf::DISTRIBUTION_3P_5W, 1, 2));
    EXPECT_EQ(m_transient->getZoomSampling(), 12);
    const uint32_t b = m_transient->newStartIndexDisplay();
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(classic().curve(slot)->isVisible()) << slot;
    const int channels[4] = {NxContainer::A1, NxContainer::A2, NxContainer::A3, NxContainer::AN};
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_NEAR(classic().curve(slot)->yValues()[7], sample(channels[slot], b + 7 * 12), 1e-5) << slot;
    // The 6144 samples of a 60 Hz capture fill the whole window.
    EXPECT_GE(size_t(m_transient->getCampaignData()[NxContainer::A1].rawSamples.count()), b + 511 * 12 + 1);
    EXPECT_NEAR(classic().curve(0)->yValues()[511], sample(NxContainer::A1, b + 511 * 12), 1e-5);
}

TEST_F(NxDispTransientCurvesTest, MissingChannelDrawsNothingAndScalesKeepZero)
{
    loadCapture(transientRun(), 0, 4096, 2304, 2, NxContainer::V1);
    // The capture's line 2 file is missing: its channels have no record.
    m_missingFiles.insert(QStringLiteral("L2"));
    ASSERT_NO_FATAL_FAILURE(showClassic(Nx::FILTER_3V, NxConf::DISTRIBUTION_3P_4W));
    // A point without data is NaN, which leaves a gap, whereas a zero would draw a false flat
    // line.
    EXPECT_TRUE(std::isnan(classic().curve(1)->yValues()[0]));
    EXPECT_FALSE(std::isnan(classic().curve(0)->yValues()[0]));
    EXPECT_LE(classic().axisScaleDiv(QwtPlot::yLeft).lowerBound(), 0.0);
}

TEST_F(NxDispTransientCurvesTest, SurgeLevelLinesAtWholeFractionsOfThePeak)
{
    static const SimRun run = simulate("surge start=0.02 peak=333.3 decay=0.0002 phases=2", 1);
    loadCapture(run, 0, 2048, 511, 1, NxContainer::V2, 333.3f);
    ASSERT_NO_FATAL_FAILURE(showSurge(Nx::FILTER_V2E, NxConf::DISTRIBUTION_3P_5W));
    EXPECT_TRUE(surge().curve(1)->isVisible());
    EXPECT_FALSE(surge().curve(0)->isVisible());
    // The decimals are dropped, not rounded: 30, 50 and 90 percent of 333.3 are 99.99, 166.65 and
    // 299.97, which give 99, 166 and 299.
    const double levels[4] = {-99, 99, 166, 299};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(surge().levelMarker(i)->isVisible());
        EXPECT_DOUBLE_EQ(surge().levelMarker(i)->yValue(), levels[i]) << i;
    }
    EXPECT_EQ(m_surge->getCursorValue(3).size(), 1);
    // Changing the filter on the open screen must update the markers without the capture being
    // opened again.
    m_transient->setFilters({{0, Nx::FILTER_4V}}, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(surge().levelMarker(i)->isVisible());
    // A surge on V2 shown with V1E: V1's curve, no level line.
    m_transient->setFilters({{0, Nx::FILTER_V1E}}, 0);
    EXPECT_TRUE(surge().curve(0)->isVisible());
    EXPECT_FALSE(surge().levelMarker(3)->isVisible());
}

TEST_F(NxDispTransientCurvesTest, OneSidedSurgeKeepsAThirdOnTheOtherSide)
{
    // The range starts inside out, lowest at the largest double and highest at its negative, so
    // the first real values replace both ends.
    NxTools::NxExtrema<double> range{std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    NxView::NxDisp::updateExtremaSurge(range, {10.0, 900.0});
    // The samples stay above zero, so the lower end comes from the other side: -900 / 3 = -300. In
    // the mirrored case below, 600 / 3 gives 200.
    EXPECT_DOUBLE_EQ(range.minimum, -300.0);
    EXPECT_DOUBLE_EQ(range.maximum, 900.0);
    NxTools::NxExtrema<double> down{std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    NxView::NxDisp::updateExtremaSurge(down, {-600.0, -5.0});
    EXPECT_DOUBLE_EQ(down.maximum, 200.0);
    EXPECT_DOUBLE_EQ(down.minimum, -600.0);
}

TEST_F(NxDispTransientCurvesTest, SurgeWithoutSamplesKeepsAFiniteScale)
{
    loadCapture(simulate("", 1), 0, 2048, 511, 1, NxContainer::V1, 100.0f);
    // A surge capture without its curve file.
    m_noSurgeCurves = true;
    ASSERT_NO_FATAL_FAILURE(showSurge(Nx::FILTER_4V, NxConf::DISTRIBUTION_3P_5W));
    const double low = surge().axisScaleDiv(QwtPlot::yLeft).lowerBound();
    const double high = surge().axisScaleDiv(QwtPlot::yLeft).upperBound();
    EXPECT_TRUE(std::isfinite(low) && std::isfinite(high));
    EXPECT_LT(low, 0.0);
    EXPECT_GT(high, 0.0);
    // Finite is not enough: the largest double is finite too, so this bound catches a scale made
    // from a range that no sample has updated.
    EXPECT_LT(high, 1e6);
}

TEST_F(NxDispTransientCurvesTest, TwoVoltagesOnThreePhasesFiveWiresShowEmptySlots)
{
    loadCapture(simulate("surge start=0.02 peak=500 decay=0.0002 phases=1", 1), 0, 2048, 511, 1, NxContainer::V1,
                500.0f);
    ASSERT_NO_FATAL_FAILURE(showSurge(Nx::FILTER_2V, NxConf::DISTRIBUTION_3P_5W));
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(surge().curve(slot)->isVisible()) << slot;
    // Slots 1 and 2 remain visible but hold NaN, so slot 3 keeps its place. The cursor then
    // returns two values, not four.
    EXPECT_TRUE(std::isnan(surge().curve(1)->yValues()[5]));
    EXPECT_TRUE(std::isnan(surge().curve(2)->yValues()[5]));
    EXPECT_FALSE(std::isnan(surge().curve(3)->yValues()[5]));
    EXPECT_EQ(m_surge->getCursorValue(5).size(), 2);
}
