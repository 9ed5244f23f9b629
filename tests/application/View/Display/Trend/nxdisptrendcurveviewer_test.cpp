#include "View/Widget/Trend/nxtrendbarchart.h"
#include "nxdisptrendtestsupport.h"

#include <qwt_scale_div.h>

using namespace NxRecordedCurveTest;
using NxView::NxDisp::NxDispTrendCurveViewer;

namespace {

class NxDispTrendCurveViewerTest : public TrendFixture {};

std::array<double, 3> trendViewerConstant(double mean, double low, double high)
{
    return {mean, low, high};
}

} // namespace

TEST_F(NxDispTrendCurveViewerTest, ArmsOnL2DrawsLineTwoWithItsEnvelopeAndNeverGoesBelowZero)
{
    show(3, Nx::FILTER_L2, 1, trendPage(120, [](int p, int line) {
             const double m = line == 1 ? 0.05 + 0.001 * p : 7.0;
             return trendViewerConstant(m, line == 1 ? 0.0 : m, m + 0.02);
         }));
    NxView::NxWidget::NxCurve* mean = viewer().getCurves(0);
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(mean->pen().color(), slotColour(3));
    EXPECT_EQ(mean->pen().widthF(), 2.0);
    const QColor envelope = Nx::NxLocator<NxView::NxUiColors>::get().getHeaderMenusBackground();
    for (short k : {1, 2}) {
        EXPECT_TRUE(viewer().getCurves(k)->isVisible());
        EXPECT_EQ(viewer().getCurves(k)->pen().color(), envelope);
        EXPECT_EQ(viewer().getCurves(k)->pen().widthF(), 1.0);
    }
    EXPECT_FALSE(viewer().getCurves(3)->isVisible());
    EXPECT_EQ(viewer().getCurves(4), nullptr);
    ASSERT_EQ(mean->yValues().size(), 120u);
    // The card holds 32-bit values.
    EXPECT_FLOAT_EQ(float(mean->yValues()[10]), 0.06f);
    EXPECT_DOUBLE_EQ(viewer().getCurves(1)->yValues()[10], 0.0);
    EXPECT_GE(yMin(), 0.0);
    EXPECT_DOUBLE_EQ(yMin(), 0.0);
    EXPECT_GT(yMax(), 0.17);
}

TEST_F(NxDispTrendCurveViewerTest, PowerFactorStaysWithinMinusOneAndOne)
{
    show(44, Nx::FILTER_L1, 1, trendPage(120, [](int p, int) {
             const double v = p % 2 ? 0.99 : -0.99;
             return trendViewerConstant(v, v, v);
         }));
    EXPECT_FLOAT_EQ(float(yMin()), -1.0f);
    EXPECT_FLOAT_EQ(float(yMax()), 1.0f);
}

TEST_F(NxDispTrendCurveViewerTest, FrequencyPageSpansFourHertzAtLeast)
{
    show(2, Nx::FILTER_ANY, 1, trendPage(120, [](int p, int) {
             const double v = 50.0 + 0.01 * std::sin(p);
             return trendViewerConstant(v, v, v);
         }));
    EXPECT_GE(yMax() - yMin(), 4.0 - 1e-6);
    EXPECT_NEAR((yMax() + yMin()) / 2, 50.0, 0.02);
    EXPECT_TRUE(viewer().getCurves(0)->isVisible());
    EXPECT_FALSE(viewer().getCurves(1)->isVisible());
}

TEST_F(NxDispTrendCurveViewerTest, MinimumSpanFromRatio)
{
    const struct {
        float ratio;
        float span;
    } cases[] = {{1, 0.2f}, {0.5f, 0.02f}, {0.05f, 0.002f}, {10, 2}, {100, 20}, {1000, 200}};
    for (auto const& c : cases)
        EXPECT_FLOAT_EQ(NxDispTrendCurveViewer::minScaleFromRatio(c.ratio), c.span) << c.ratio;
}

TEST_F(NxDispTrendCurveViewerTest, CurrentSpanFollowsTheCampaignRatio)
{
    show(3, Nx::FILTER_3L, 1, trendPage(120, [](int, int) { return trendViewerConstant(5.0, 5.0, 5.0); }));
    const float expected = NxDispTrendCurveViewer::minScaleFromRatio(
        std::max({m_campaign->sensorRatios()->fRatioA(0), m_campaign->sensorRatios()->fRatioA(1),
                  m_campaign->sensorRatios()->fRatioA(2)}));
    EXPECT_FLOAT_EQ(viewer().getMinScale(NxConf::NxGlobalType(NxConf::GlobalType(3))), expected);
    EXPECT_NEAR(yMax() - yMin(), expected, 1e-4);
    EXPECT_FLOAT_EQ(viewer().getMinScale(NxConf::NxGlobalType(NxConf::GlobalType(16))), 0.02f);
    EXPECT_FLOAT_EQ(viewer().getMinScale(NxConf::NxGlobalType(NxConf::GlobalType(60))), 1.0f);
    for (short k = 0; k < 3; ++k)
        EXPECT_EQ(viewer().getCurves(k)->pen().color(), slotColour(uchar(1 + 2 * k)));
    EXPECT_FALSE(viewer().getCurves(3)->isVisible());
}

TEST_F(NxDispTrendCurveViewerTest, PointWithoutNumberIsMissingAndDoesNotMoveTheRange)
{
    show(5, Nx::FILTER_4L, 1, trendPage(120, [](int p, int) {
             const double v = p == 60 ? std::nan("") : 230.0;
             return trendViewerConstant(v, v, v);
         }));
    EXPECT_EQ(viewer().getCurves(0)->yValues().size(), 119u);
    EXPECT_TRUE(std::isfinite(yMin()));
    EXPECT_NEAR((yMax() + yMin()) / 2, 230.0, 1e-3);
}

TEST_F(NxDispTrendCurveViewerTest, EmptyPagesScaleFromZeroToTheSpan)
{
    // Without a point, the curves' bounds would not be numbers: the span from zero instead.
    show(5, Nx::FILTER_L1, 1, NxCtx::NxTrendPlotData());
    const double span = viewer().getMinScale(NxConf::NxGlobalType(NxConf::GlobalType(5)));
    EXPECT_DOUBLE_EQ(yMin(), 0.0);
    EXPECT_NEAR(yMax(), span, 1e-6);
    show(37, Nx::FILTER_L1, 2, NxCtx::NxTrendPlotData());
    EXPECT_DOUBLE_EQ(yMin(), 0.0);
    EXPECT_NEAR(yMax(), viewer().getMinScale(NxConf::NxGlobalType(NxConf::GlobalType(37))), 1e-6);
}

TEST_F(NxDispTrendCurveViewerTest, EnergyBarsPaintTheSelectionInTheEnvelopeColour)
{
    // The range from the page's first point to the cursor on point 60.
    show(37, Nx::FILTER_L2, 2, trendPage(120, [](int p, int line) {
             const double v = line == 1 ? 1000.0 + 10.0 * p : 1.0;
             return trendViewerConstant(v, v, v);
         }));
    place(1.0);
    m_trend->switchGraphicMode(NxCtx::EnergyRange);
    place(60.0);
    for (short k = 0; k < 4; ++k)
        EXPECT_FALSE(viewer().getCurves(k)->isVisible());
    EXPECT_TRUE(viewer().barChart()->isVisible());
    EXPECT_DOUBLE_EQ(yMin(), 0.0);
    EXPECT_GE(yMax(), 2190.0 * 1.05 - 1.0);

    NxChartTest::NxChartScreen frame;
    viewer().setParent(&frame);
    viewer().show();
    frame.show();
    const QColor envelope = Nx::NxLocator<NxView::NxUiColors>::get().getHeaderMenusBackground();
    auto count = [this](QColor const& colour, double from, double to) {
        const QImage shot = grab(viewer());
        const int x0 = NxChartTest::plotX(viewer(), QwtPlot::xTop, from);
        const int x1 = NxChartTest::plotX(viewer(), QwtPlot::xTop, to);
        return NxChartTest::countColour(shot, QRect(QPoint(x0, 0), QPoint(x1, shot.height() - 1)), colour);
    };
    EXPECT_GT(count(envelope, 2, 58), 100);
    EXPECT_LT(count(slotColour(2), 2, 58), 10);
    EXPECT_GT(count(slotColour(2), 63, 118), 100);
    m_screen->viewer()->updateSelection(90.0, 120.0);
    EXPECT_LT(count(envelope, 63, 88), 10);
    EXPECT_GT(count(envelope, 92, 118), 50);
    viewer().setParent(nullptr);
}

TEST_F(NxDispTrendCurveViewerTest, QuantityThatIsNoPowerDrawsNothingInTheEnergyModes)
{
    show(5, Nx::FILTER_L1, 1, trendPage(120, [](int, int) { return trendViewerConstant(230, 229, 231); }));
    const double low = yMin();
    const double high = yMax();
    m_trend->setGraphicMode(NxCtx::EnergyCursor);
    viewer().updateComponents(true);
    viewer().updateValues(true);
    for (short k = 0; k < 4; ++k)
        EXPECT_FALSE(viewer().getCurves(k)->isVisible());
    EXPECT_DOUBLE_EQ(yMin(), low);
    EXPECT_DOUBLE_EQ(yMax(), high);
}

TEST_F(NxDispTrendCurveViewerTest, ShortTrendKeepsTheGridOfEveryPositionBehindItsCurve)
{
    // Twenty records at 3 s on a page of 120 positions: the grid marks each position, with a
    // record or without, and the curve is drawn over it.
    show(2, Nx::FILTER_ANY, 1, trendPage(20, [](int, int) { return trendViewerConstant(50.0, 50.0, 50.0); }), QString(),
         NxConf::AGGREGATION_3S);
    NxChartTest::NxChartScreen frame;
    viewer().setParent(&frame);
    viewer().show();
    frame.show();
    const QImage shot = grab(viewer());
    NxChartTest::keepShot(shot, QStringLiteral("trend_short"));
    const QColor grid = Nx::NxLocator<NxView::NxUiColors>::get().getGraphicGrid();
    const int above = NxChartTest::plotY(viewer(), QwtPlot::yLeft, 51.0);
    const auto lineAt = [&](double position) {
        const int x = NxChartTest::plotX(viewer(), QwtPlot::xBottom, position);
        return NxChartTest::countColour(shot, QRect(x - 1, above, 3, 1), grid) > 0;
    };
    const double cursor = m_trend->cursor()->position();
    for (int p = 1; p < 120; ++p) {
        // The dashed cursor lies over the grid.
        if (std::abs(p - cursor) < 1.0)
            continue;
        EXPECT_TRUE(lineAt(p)) << p;
        EXPECT_FALSE(lineAt(p + 0.5)) << p;
    }
    const int on = NxChartTest::plotY(viewer(), QwtPlot::yLeft, 50.0);
    const int x = NxChartTest::plotX(viewer(), QwtPlot::xTop, 10.0);
    EXPECT_GT(NxChartTest::countColour(shot, QRect(x - 1, on - 1, 3, 3), viewer().getCurves(0)->pen().color()), 0);
    viewer().setParent(nullptr);
}
