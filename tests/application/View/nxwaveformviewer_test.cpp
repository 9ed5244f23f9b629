/*
 * Checks the scale arithmetic of NxWaveformViewer and what the viewer draws. The extrema tests
 * call its static functions on plain numbers, without building a widget. The others build a viewer
 * on a chart screen, change it through its setters, then read back Qwt markers and axis intervals
 * or compare grabbed pixels. Expected values are tied to the 512 x 280 size given to each viewer
 * and to the day colours the fixture installs.
 */
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "View/Widget/Waveform/nxwaveformleftscaledraw.h"
#include "View/Widget/Waveform/nxwaveformviewer.h"
#include "View/Widget/nxcurve.h"
#include "nxcharttestsupport.h"

#include <cmath>
#include <limits>

using NxView::NxWidget::NxWaveformViewer;

namespace {

// The base class installs the day colours and icons before each test, which the black and white
// pixel checks below rely on. The extrema tests use plain TEST because they draw nothing.
class NxWaveformViewerTest : public NxViewTest::NxThemeFixture {};

// Plays a bound that has no value. NaN compares false with every number, itself included, so an
// ordinary minimum or maximum does not reliably filter it out.
constexpr double WAVEFORM_TEST_NAN = std::numeric_limits<double>::quiet_NaN();

// Finds the cursor by its line style, since the plot also holds other markers, such as those on
// the right axis. Returns the first vertical line, or null, which the caller must check before
// use.
QwtPlotMarker* waveformCursorMarker(QwtPlot& plot)
{
    for (QwtPlotMarker* m : NxChartTest::plotMarkers(plot))
        if (m->lineStyle() == QwtPlotMarker::VLine)
            return m;
    return nullptr;
}

} // namespace

// The span is the least total width of the result, not a margin: both bounds NaN with a span of 16
// give -8 to 8.
TEST(NxWaveformViewerExtrema, MarginsSpanAndStyle)
{
    struct Case {
        const char* what;
        double min, max, span;
        int style;
        double expectMin, expectMax;
    };
    // Symmetric takes the larger magnitude plus 10 %: -3 and 10 give 11 on both sides. One-sided
    // keeps 0 as one end and adds 5 % to the other unless the span reaches further: 80 gives 84,
    // but 8 with a span of 20 gives 20. The general rule adds 5 % of the range at each end, then
    // widens about the centre: 1 to 2 with a span of 10 gives 1.5 - 5 and 1.5 + 5. A single NaN
    // bound takes the value of the other, so 10 with a span of 4 gives 8 to 12.
    const Case cases[] = {
        {"symmetric", -3, 10, 0, NxWaveformViewer::SYMMETRIC, -11, 11},
        {"one-sided above 0", 2, 8, 20, NxWaveformViewer::ONE_SIDED, 0, 20},
        {"one-sided above 0, span below the data", 2, 80, 20, NxWaveformViewer::ONE_SIDED, 0, 84},
        {"one-sided below 0", -8, -2, 20, NxWaveformViewer::ONE_SIDED, -20, 0},
        {"one-sided across 0 takes the general rule", -1, 1, 0, NxWaveformViewer::ONE_SIDED, -1.1, 1.1},
        {"general rule", 1, 2, 10, 0, -3.5, 6.5},
        {"equal extrema with no span", 5, 5, 0, 0, 5, 5},
        {"equal extrema centred on the span", 5, 5, 4, 0, 3, 7},
        {"a bound under the invalid marker", WAVEFORM_TEST_NAN, 10, 4, 0, 8, 12},
        {"both bounds under the marker", WAVEFORM_TEST_NAN, WAVEFORM_TEST_NAN, 16, NxWaveformViewer::SYMMETRIC, -8, 8},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, because updateExtrema writes its result into the argument.
        NxTools::NxExtrema<double> e{c.min, c.max};
        NxWaveformViewer::updateExtrema(e, c.span, NxWaveformViewer::ScaleStyle(c.style));
        EXPECT_NEAR(e.minimum, c.expectMin, 1e-6) << c.what;
        EXPECT_NEAR(e.maximum, c.expectMax, 1e-6) << c.what;
    }
}

TEST(NxWaveformViewerExtrema, MinimumSpansFollowTheChannelsOfTheFilter)
{
    NxConf::NxConfSensorsRatios ratios;
    // A1: 1000 A / 1 A through the 5-A clamp, 5 A per unit; V1: 20 kV / 100 V.
    ASSERT_EQ(ratios.setSensorType(0, NxConf::SENSOR_TYPE_KP11_5A), 0);
    ASSERT_EQ(ratios.setRatioA(0, NxConf::NxCurrentRatio(1000, 1, NxConf::RATIOS_SCALE_UNIT)), 0);
    ASSERT_EQ(ratios.setRatioV(0, NxConf::NxVoltageRatio(20, false, NxConf::RATIOS_SCALE_KILO, 100, false)), 0);
    // Every scaled current expected below rests on this ratio, so a mismatch ends the test here.
    ASSERT_FLOAT_EQ(ratios.fRatioA(0), 5.0f);
    struct Case {
        int mode;
        NxConf::DistributionSystem system;
        float voltage, current;
    };
    // The scaled values are 16 times the ratio: 16 x 200 = 3200 V for V1 (20 kV / 100 V) and 16 x
    // 5 = 80 A for A1. Filters without a scaled channel expect 16 V and 2 A. The system matters as
    // well as the filter: FILTER_2V gives 3200 V on 1P_3W but 16 V on 3P_4W.
    const Case cases[] = {
        {Nx::FILTER_A1, NxConf::DISTRIBUTION_3P_4W, 16, 80},  {Nx::FILTER_A2, NxConf::DISTRIBUTION_3P_4W, 16, 2},
        {Nx::FILTER_V2V3, NxConf::DISTRIBUTION_3P_4W, 16, 2}, {Nx::FILTER_V1, NxConf::DISTRIBUTION_3P_4W, 3200, 2},
        {Nx::FILTER_4V, NxConf::DISTRIBUTION_3P_4W, 3200, 2}, {Nx::FILTER_2V, NxConf::DISTRIBUTION_1P_3W, 3200, 2},
        {Nx::FILTER_2V, NxConf::DISTRIBUTION_3P_4W, 16, 2},   {Nx::FILTER_3L, NxConf::DISTRIBUTION_3P_3W, 16, 80},
        {Nx::FILTER_L2, NxConf::DISTRIBUTION_3P_4W, 16, 2},   {Nx::FILTER_L1, NxConf::DISTRIBUTION_3P_4W, 3200, 80},
        {Nx::FILTER_U1, NxConf::DISTRIBUTION_3P_3W, 16, 2},   {Nx::FILTER_2U, NxConf::DISTRIBUTION_3P_3W, 16, 2},
        {1281, NxConf::DISTRIBUTION_SPLIT_2W, 16, 80},
    };
    for (const Case& c : cases) {
        float v = 0.0f;
        float a = 0.0f;
        NxWaveformViewer::minimumGraphicalScale(NxConf::NxDistributionSystem(c.system), Nx::FilterMode(c.mode), ratios,
                                                v, a);
        EXPECT_FLOAT_EQ(v, c.voltage) << c.mode;
        EXPECT_FLOAT_EQ(a, c.current) << c.mode;
    }
    // Without a sensor every current ratio is 0: the smallest current span.
    NxConf::NxConfSensorsRatios none;
    float v = 0.0f;
    float a = 0.0f;
    NxWaveformViewer::minimumGraphicalScale(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W), Nx::FILTER_4L,
                                            none, v, a);
    EXPECT_FLOAT_EQ(v, 16.0f);
    EXPECT_FLOAT_EQ(a, 2.0f);
}

TEST_F(NxWaveformViewerTest, SecondScaleDashedLinesLieInsideItsAxis)
{
    // Declared before the viewer, which is given its address, so that it is destroyed after it.
    NxChartTest::NxChartScreen screen;
    NxWaveformViewer viewer(512, 280, &screen);
    EXPECT_TRUE(viewer.secondScaleDisplayed());
    // Hidden first, so that the last check of secondScaleDisplayed() shows that giving the second
    // scale its extrema brings it back.
    viewer.displaySecondScale(false);
    EXPECT_FALSE(viewer.secondScaleDisplayed());

    viewer.setSecondExtrema({0.0, 100.0}, 0.0, QStringLiteral("A"), NxWaveformViewer::SYMMETRIC);
    // Qwt brings its scale divisions up to date in replot(), so this comes before axisScaleDiv()
    // is read.
    viewer.replot();
    std::vector<double> dashed;
    for (QwtPlotMarker* m : NxChartTest::plotMarkers(viewer))
        if (m->yAxis() == QwtPlot::yRight)
            dashed.push_back(m->yValue());
    ASSERT_EQ(dashed.size(), 2u);
    // The maximum of 100 plus 10 % puts the dashed lines at -110 and 110. The axis runs 15 %
    // further, to 110 x 1.15 = 126.5, which keeps both lines inside it.
    EXPECT_NEAR(std::min(dashed[0], dashed[1]), -110.0, 1e-6);
    EXPECT_NEAR(std::max(dashed[0], dashed[1]), 110.0, 1e-6);
    const QwtInterval right = viewer.axisScaleDiv(QwtPlot::yRight).interval();
    EXPECT_NEAR(right.minValue(), -126.5, 1e-4);
    EXPECT_NEAR(right.maxValue(), 126.5, 1e-4);
    EXPECT_TRUE(viewer.secondScaleDisplayed());

    // The first scale: margins, and nothing that is not a number on the axis.
    viewer.setFirstExtrema({WAVEFORM_TEST_NAN, WAVEFORM_TEST_NAN}, 16.0, QStringLiteral("V"),
                           NxWaveformViewer::SYMMETRIC);
    viewer.replot();
    const QwtInterval left = viewer.axisScaleDiv(QwtPlot::yLeft).interval();
    EXPECT_DOUBLE_EQ(left.minValue(), -8.0);
    EXPECT_DOUBLE_EQ(left.maxValue(), 8.0);
}

TEST_F(NxWaveformViewerTest, CursorStandsOnAWholeSampleAndIsDrawn)
{
    NxChartTest::NxChartScreen screen;
    NxWaveformViewer viewer(512, 280, &screen);
    QwtPlotMarker* cursor = waveformCursorMarker(viewer);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->xValue(), 127.0);
    viewer.setCursorPos(510.7);
    // The fraction is cut off, not rounded: 510.7 becomes 510. A negative position is held at 0,
    // and a NaN leaves the marker there.
    EXPECT_EQ(cursor->xValue(), 510.0);
    viewer.setCursorPos(-3.0);
    EXPECT_EQ(cursor->xValue(), 0.0);
    viewer.setCursorPos(WAVEFORM_TEST_NAN);
    EXPECT_EQ(cursor->xValue(), 0.0);

    viewer.setCursorPos(300.0);
    const QImage shot = grab(viewer);
    const int x = NxChartTest::plotX(viewer, QwtPlot::xTop, 300.0);
    const int y = viewer.canvas()->y() + 40;
    EXPECT_EQ(shot.pixelColor(x, y), NxView::BLACK);
    EXPECT_EQ(shot.pixelColor(x + 3, y), NxView::WHITE);
    // The mark on the top axis: a line over the cursor with an arrow on each side.
    QwtScaleWidget* top = viewer.axisWidget(QwtPlot::xTop);
    EXPECT_GT(NxChartTest::countColour(shot, QRect(x - 14, top->y() + 8, 13, 16), NxView::WHITE), 0);
    // The box is 29 pixels wide, centred on the cursor, and 16 high. A line one pixel wide would
    // give at most 16 black pixels, so more than 18 needs the arrows too.
    EXPECT_GT(NxChartTest::countColour(shot, QRect(x - 14, top->y() + 8, 29, 16), NxView::BLACK), 18);
}

TEST_F(NxWaveformViewerTest, HourglassShowsOnRequestInTheMiddle)
{
    NxChartTest::NxChartScreen screen;
    NxWaveformViewer viewer(512, 280, &screen);
    // A 32 x 32 box around the centre of the canvas, (256, 140), half of 512 x 280.
    const QRect middle(viewer.canvas()->x() + 256 - 16, viewer.canvas()->y() + 140 - 16, 32, 32);
    const QImage before = grab(viewer);
    viewer.showHourglass(true);
    const QImage after = grab(viewer);
    int changed = 0;
    // QRect::bottom() and right() are the last row and column inside the box, hence the inclusive
    // bounds.
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    EXPECT_GT(changed, 50);
    viewer.showHourglass(false);
    EXPECT_EQ(grab(viewer), before);
}

namespace {
// Reaches the left scale draw, as the concrete viewers do.
class NxWaveformTestViewer : public NxWaveformViewer {
public:
    using NxWaveformViewer::NxWaveformViewer;
    void setMedium(QString const& text) { leftScaleDraw()->setScaleMedium(true, text); }
};
} // namespace

TEST_F(NxWaveformViewerTest, MediumLabelGivesWayToTheLimits)
{
    NxChartTest::NxChartScreen screen;
    NxWaveformTestViewer viewer(512, 280, &screen);
    viewer.displaySecondScale(false);
    const auto leftAxis = [&viewer]() {
        // The grab is cropped to the left axis, so changes elsewhere in the plot cannot affect the
        // comparison.
        QwtScaleWidget* axis = viewer.axisWidget(QwtPlot::yLeft);
        return NxViewTest::NxThemeFixture::grab(viewer).copy(axis->geometry());
    };
    // Zero in the middle: the "0" beside the zero line is drawn.
    viewer.setFirstExtrema({-100.0, 100.0}, 0.0, QStringLiteral("V"), NxWaveformViewer::SYMMETRIC);
    viewer.setMedium(QStringLiteral("0"));
    const QImage zero = leftAxis();
    viewer.setMedium(QStringLiteral("WWWW"));
    // A different text must change the pixels if the label is drawn. The same swap must change
    // nothing in the second half, where the label is left out.
    EXPECT_NE(leftAxis(), zero);
    // Zero next to the lower limit: its box would touch the limit's label, so nothing is drawn.
    viewer.setFirstExtrema({-1.0, 100.0}, 0.0, QStringLiteral("V"), NxWaveformViewer::ScaleStyle(0));
    // With 5 % margins the axis runs from about -6.05 to 105.05, so zero lies only some 5 % of the
    // height above the lower limit.
    viewer.setMedium(QStringLiteral("0"));
    const QImage low = leftAxis();
    viewer.setMedium(QStringLiteral("WWWW"));
    EXPECT_EQ(leftAxis(), low);
}
