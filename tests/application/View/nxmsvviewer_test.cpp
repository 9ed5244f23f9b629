/*
 * Tests a bar chart viewer at three levels: the tick positions of its scale engines, the axis
 * labels and markers, and the pixels it paints. The drawing test converts axis values to pixel
 * positions through the plot's own scales, then counts colours in small rectangles around them.
 * Those counts pin down bar widths, skipped values and which bar gets a grey cap.
 */
#include "View/Widget/Msv/nxmsvbarchart.h"
#include "View/Widget/Msv/nxmsvbarchartmax.h"
#include "View/Widget/Msv/nxmsvbottomscaleengine.h"
#include "View/Widget/Msv/nxmsvleftscaleengine.h"
#include "View/Widget/Msv/nxmsvviewer.h"
#include "nxcharttestsupport.h"

#include <limits>

using NxView::NxWidget::NxMsvBarChart;
using NxView::NxWidget::NxMsvBarChartMax;
using NxView::NxWidget::NxMsvViewer;

namespace {

class NxMsvViewerTest : public NxViewTest::NxThemeFixture {};

const QColor tc_c_msvTestGrey(128, 128, 128);

} // namespace

TEST(NxMsvScales, FrequencyAndVoltTicks)
{
    NxView::NxWidget::NxMsvBottomScaleEngine bins;
    const QwtScaleDiv div = bins.divideScale(0, 750, 5, 5);
    // Major ticks fall every 250 units with a single minor tick halfway between, although five
    // steps of each are asked for.
    EXPECT_EQ(div.ticks(QwtScaleDiv::MajorTick), (QList<double>{0, 250, 500, 750}));
    EXPECT_EQ(div.ticks(QwtScaleDiv::MinorTick), (QList<double>{125, 375, 625}));
    // From 0 whatever the lower bound.
    EXPECT_EQ(bins.divideScale(100, 600, 5, 5).ticks(QwtScaleDiv::MajorTick).first(), 0.0);

    NxView::NxWidget::NxMsvLeftScaleEngine volts;
    EXPECT_EQ(volts.divideScale(0, 15, 5, 5).ticks(QwtScaleDiv::MajorTick), (QList<double>{0, 7.5, 15}));
}

TEST_F(NxMsvViewerTest, AxesLabelHertzAndVolts)
{
    NxChartTest::NxChartScreen screen;
    NxMsvViewer viewer(601, 220, &screen);
    EXPECT_EQ(NxChartTest::majorTicks(viewer, QwtPlot::xBottom), (QList<double>{0, 250, 500, 750}));
    const QStringList expected{QStringLiteral("0.00 Hz"), QStringLiteral("1.00 kHz"), QStringLiteral("2.00 kHz"),
                               QStringLiteral("3.00 kHz")};
    // Axis units are not hertz: 250 units stand for 1 kHz, so the end of the axis at 750 reads
    // 3.00 kHz.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(NxChartTest::axisLabel(viewer, QwtPlot::xBottom, 250.0 * i).trimmed(), expected[i]);
    EXPECT_EQ(NxChartTest::axisLabel(viewer, QwtPlot::yLeft, 7.5), QStringLiteral("7.5 V"));
    EXPECT_EQ(NxChartTest::axisLabel(viewer, QwtPlot::xTop, 600), QStringLiteral("DUMMY"));
    // Taken before the range changes, to show that new volt labels leave the axis width, and with
    // it the canvas, where it was.
    const int width = viewer.axisWidget(QwtPlot::yLeft)->width();
    viewer.setYAxisRange(0, 15);
    viewer.updateLayout();
    EXPECT_EQ(NxChartTest::majorTicks(viewer, QwtPlot::yLeft), (QList<double>{0, 7.5, 15}));
    EXPECT_EQ(viewer.axisWidget(QwtPlot::yLeft)->width(), width);
}

TEST_F(NxMsvViewerTest, SecondMarkerMovesHidden)
{
    NxChartTest::NxChartScreen screen;
    NxMsvViewer viewer(601, 220, &screen);
    viewer.setMsv1Marker(50);
    viewer.setMsv2Marker(100);
    int visible = 0;
    int hidden = 0;
    // Both markers must exist at their own position, but only the first may be visible. Markers on
    // other x axes are skipped.
    for (QwtPlotMarker* m : NxChartTest::plotMarkers(viewer)) {
        if (m->xAxis() != QwtPlot::xBottom)
            continue;
        if (m->isVisible()) {
            EXPECT_EQ(m->xValue(), 50.0);
            ++visible;
        } else {
            EXPECT_EQ(m->xValue(), 100.0);
            ++hidden;
        }
    }
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(NxMsvViewerTest, BarsAndTheCapsOfTheWatchedBins)
{
    NxChartTest::NxChartScreen screen;
    NxMsvViewer viewer(601, 220, &screen);
    viewer.setYAxisRange(0, 10);
    auto* bars = new NxMsvBarChart(&viewer);
    bars->setColor(NxView::RED);
    // One drawable value, then a zero, a negative and a NaN, each at its own position so that its
    // column can be checked separately.
    bars->setSamples(
        QVector<QPointF>{{100, 5.0}, {200, 0.0}, {300, -2.0}, {350, std::numeric_limits<double>::quiet_NaN()}});
    auto* maxima = new NxMsvBarChartMax(&viewer);
    maxima->setColor(NxView::BLUE);
    // As the checks below show, this gives the first sample, at 400, a cap and the second, at 500,
    // none, though both have the value 6.0.
    maxima->setMsvPosition(0, -1);
    maxima->setSamples(QVector<QPointF>{{400, 6.0}, {500, 6.0}});
    // The cursor stands at 600, away from the samples at 100 to 500.
    viewer.setCursor(600);
    const QImage shot = grab(viewer);
    NxChartTest::keepShot(shot, QStringLiteral("msv_bars"));
    // A row at 2.5 V crosses both the 5 V bar and the 6 V bars below their tops.
    const int row = NxChartTest::plotY(viewer, QwtPlot::yLeft, 2.5);
    const int x100 = NxChartTest::plotX(viewer, QwtPlot::xBottom, 100);
    // From X - 1 to X + 2, ends included as Qwt fills them.
    EXPECT_EQ(NxChartTest::countColour(shot, QRect(x100 - 4, row, 9, 1), NxView::RED), 4);
    EXPECT_EQ(shot.pixelColor(x100 - 1, row), NxView::RED);
    EXPECT_EQ(shot.pixelColor(x100 + 2, row), NxView::RED);
    // 0, negative and invalid values draw nothing.
    const int top = viewer.canvas()->y();
    EXPECT_EQ(NxChartTest::countColour(shot, QRect(NxChartTest::plotX(viewer, QwtPlot::xBottom, 190), top, 60, 224),
                                       NxView::RED),
              0);
    EXPECT_EQ(NxChartTest::countColour(shot, QRect(NxChartTest::plotX(viewer, QwtPlot::xBottom, 290), top, 70, 224),
                                       NxView::RED),
              0);

    const int x400 = NxChartTest::plotX(viewer, QwtPlot::xBottom, 400);
    const int x500 = NxChartTest::plotX(viewer, QwtPlot::xBottom, 500);
    // Bars of the maximum chart are 2 pixels wide, half the width of the others.
    EXPECT_EQ(NxChartTest::countColour(shot, QRect(x400 - 4, row, 9, 1), NxView::BLUE), 2);
    const int capRow = NxChartTest::plotY(viewer, QwtPlot::yLeft, 6.0);
    // A window of 17 by 5 pixels centred on the top of the bar at 400; the lower limit of 12
    // leaves room for the exact shape of the cap.
    const QRect capArea(x400 - 8, capRow - 2, 17, 5);
    EXPECT_GE(NxChartTest::countColour(shot, capArea, tc_c_msvTestGrey), 12);
    // Both samples are equally high, so moving the same window sideways covers the place where a
    // second cap would be.
    EXPECT_EQ(NxChartTest::countColour(shot, capArea.translated(x500 - x400, 0), tc_c_msvTestGrey), 0);
}
