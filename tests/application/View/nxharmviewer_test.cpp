/*
 * Checks the harmonic chart at three levels: the scale engines that choose ticks, the geometry
 * that places bars around a rank, and the pixels of a rendered viewer. The rendering tests create
 * a viewer on a screen, add a bar or cap chart, set its data range and samples, replot and grab.
 * They turn ranks and percentages into pixel positions with plotX and plotY and probe the image
 * there, so they do not depend on where the canvas lies. Several feed NaN, which must leave no
 * tick or bar and must not disturb a range or cursor already set.
 */
#include "View/Widget/Harmonic/nxharmbarchart.h"
#include "View/Widget/Harmonic/nxharmbottomscaledraw.h"
#include "View/Widget/Harmonic/nxharmbottomscaleengine.h"
#include "View/Widget/Harmonic/nxharmchartgeometry.h"
#include "View/Widget/Harmonic/nxharmleftscaleengine.h"
#include "View/Widget/Harmonic/nxharmtopchart.h"
#include "View/Widget/Harmonic/nxharmviewer.h"
#include "nxcharttestsupport.h"

#include <limits>

using NxView::NxWidget::NxHarmBarChart;
using NxView::NxWidget::NxHarmTopChart;
using NxView::NxWidget::NxHarmViewer;

namespace {

class NxHarmViewerTest : public NxViewTest::NxThemeFixture {};

// Gives each rank from 0 to count - 1 a set with one value. Index and rank are the same, so a test
// can change rank 5 by writing to samples[5].
QVector<QwtSetSample> harmSamples(int count, double value)
{
    QVector<QwtSetSample> samples;
    for (int rank = 0; rank < count; ++rank)
        samples.append(QwtSetSample(rank, QVector<double>{value}));
    return samples;
}

} // namespace

TEST(NxHarmScales, RanksAndPercentTicks)
{
    NxView::NxWidget::NxHarmBottomScaleEngine ranks;
    NxView::NxWidget::NxHarmBottomScaleDraw rankLabels;
    // The limits of 5 major and 5 minor steps have no effect on the result: 0 to 31 yields 17
    // major ticks, rank 0 and the 16 odd ones, and 15 minor ticks for the even ranks from 2 to 30.
    const QwtScaleDiv first = ranks.divideScale(0, 31, 5, 5);
    QList<double> odd{0};
    QList<double> even;
    for (int r = 1; r <= 31; ++r)
        (r % 2 ? odd : even).append(r);
    EXPECT_EQ(first.ticks(QwtScaleDiv::MajorTick), odd);
    EXPECT_EQ(first.ticks(QwtScaleDiv::MinorTick), even);
    EXPECT_TRUE(first.ticks(QwtScaleDiv::MediumTick).isEmpty());
    EXPECT_EQ(rankLabels.label(0).text(), QStringLiteral("DC"));
    EXPECT_EQ(rankLabels.label(31).text(), QStringLiteral("31"));
    const QwtScaleDiv second = ranks.divideScale(32, 63, 5, 5);
    // Only rank 0 is an even rank with a major tick. An axis starting at 32 gets a minor tick
    // there and its first major one at 33.
    EXPECT_EQ(second.ticks(QwtScaleDiv::MajorTick).first(), 33.0);
    EXPECT_EQ(second.ticks(QwtScaleDiv::MinorTick).first(), 32.0);
    // A NaN bound has to end in an empty division, since a loop over ranks has no usable end with
    // it.
    EXPECT_EQ(
        ranks.divideScale(-5, std::numeric_limits<double>::quiet_NaN(), 5, 5).ticks(QwtScaleDiv::MajorTick).size(), 0);

    NxView::NxWidget::NxHarmLeftScaleEngine percent;
    EXPECT_EQ(percent.divideScale(0, 20, 5, 5).ticks(QwtScaleDiv::MajorTick), (QList<double>{0, 10, 20}));
    // A range starting at 5 gives the same ticks as one starting at 0, so the percent axis keeps
    // its zero line.
    EXPECT_EQ(percent.divideScale(5, 20, 5, 5).ticks(QwtScaleDiv::MajorTick), (QList<double>{0, 10, 20}));
    EXPECT_TRUE(percent.divideScale(0, 20, 5, 5).ticks(QwtScaleDiv::MinorTick).isEmpty());
}

TEST_F(NxHarmViewerTest, AxesKeepTheirWidthAndLabels)
{
    // The screen is declared before the viewer and so outlives it. In the reverse order the screen
    // would delete a child that lives on the stack.
    NxChartTest::NxChartScreen screen;
    NxHarmViewer viewer(645, 220, &screen);
    EXPECT_EQ(NxChartTest::axisLabel(viewer, QwtPlot::yLeft, 50), QStringLiteral("50 %"));
    EXPECT_EQ(NxChartTest::axisLabel(viewer, QwtPlot::yLeft, 2.5), QStringLiteral("2.5 %"));
    EXPECT_EQ(NxChartTest::axisLabel(viewer, QwtPlot::xTop, 3), QStringLiteral("DUMMY"));
    // Measured before the range changes, so that the later comparison shows whether shorter or
    // longer labels moved the canvas.
    const int width = viewer.axisWidget(QwtPlot::yLeft)->width();
    const QSize size = viewer.size();
    viewer.setYAxisRange(0, 2);
    // The NaN limit must be refused as a whole: the upper bound read below is still the 2 of the
    // call before.
    viewer.setYAxisRange(0, std::numeric_limits<double>::quiet_NaN());
    viewer.updateLayout();
    EXPECT_EQ(viewer.axisScaleDiv(QwtPlot::yLeft).upperBound(), 2.0);
    EXPECT_EQ(viewer.axisWidget(QwtPlot::yLeft)->width(), width);
    EXPECT_EQ(viewer.size(), size);
    // The canvas is 4 px larger each way than the 645 x 220 passed to the constructor.
    EXPECT_EQ(viewer.canvas()->size(), QSize(649, 224));
}

TEST_F(NxHarmViewerTest, ValueAboveTheScaleIsCutAndMarked)
{
    NxChartTest::NxChartScreen screen;
    NxHarmViewer viewer(645, 220, &screen);
    auto* bars = new NxHarmBarChart(&viewer, NxView::NxWidget::BAR_CHART_ONE);
    // Each set holds one value, so only the first colour is drawn and the other two can stay
    // invalid.
    bars->setColor(NxView::RED, QColor(), QColor());
    bars->setDataRange(0, 31);
    QVector<QwtSetSample> samples = harmSamples(32, 0.0);
    // The four cases against a scale ending at 100: above it, inside it, exactly at its end, and
    // invalid. They sit on odd ranks with empty ones between, so no bar reaches into the probe of
    // another.
    samples[5].set = {150.0};
    samples[7].set = {50.0};
    samples[9].set = {100.0};
    samples[11].set = {std::numeric_limits<double>::quiet_NaN()};
    bars->setSamples(samples);
    viewer.replot();
    const QImage shot = grab(viewer);
    NxChartTest::keepShot(shot, QStringLiteral("harm_overflow"));
    const auto red = [&shot](int x, int y) { return shot.pixelColor(x, y) == NxView::RED; };

    const int top = NxChartTest::plotY(viewer, QwtPlot::yLeft, 100.0);
    const int x5 = NxChartTest::plotX(viewer, QwtPlot::xBottom, 5);
    // Three 5-px marks in the top margin, then the bar from the top of the scale down.
    for (int offset : {-23, -15, -7}) {
        // Each mark covers five rows from its offset. For -15 these are -15 to -11, so the probes
        // at -14 and -12 must be red, while -17 lies in the gap of three rows above and must not
        // be.
        EXPECT_TRUE(red(x5, top + offset + 1)) << offset;
        EXPECT_TRUE(red(x5, top + offset + 3)) << offset;
        EXPECT_FALSE(red(x5, top + offset - 2)) << offset;
    }
    EXPECT_TRUE(red(x5, top + 5));
    // The bar is 15 px wide, from 7 px left of the rank to 7 px right of it, so 9 px is just
    // outside.
    EXPECT_TRUE(red(x5 - 7, top + 50));
    EXPECT_TRUE(red(x5 + 7, top + 50));
    EXPECT_FALSE(red(x5 + 9, top + 50));

    // At the top exactly: a full bar without marks. Inside: up to its value.
    const int x9 = NxChartTest::plotX(viewer, QwtPlot::xBottom, 9);
    EXPECT_TRUE(red(x9, top + 3));
    // Row -5 lies in the lowest mark, -7 to -3, and would be red if a value equal to the limit
    // counted as above it.
    EXPECT_FALSE(red(x9, top - 5));
    const int x7 = NxChartTest::plotX(viewer, QwtPlot::xBottom, 7);
    // The probes at 45 and 55 keep away from the edge at 50, so rounding to whole pixels cannot
    // decide the result.
    EXPECT_TRUE(red(x7, NxChartTest::plotY(viewer, QwtPlot::yLeft, 45)));
    EXPECT_FALSE(red(x7, NxChartTest::plotY(viewer, QwtPlot::yLeft, 55)));
    // Under the invalid marker: nothing.
    const int x11 = NxChartTest::plotX(viewer, QwtPlot::xBottom, 11);
    EXPECT_EQ(NxChartTest::countColour(shot, QRect(x11 - 1, viewer.canvas()->y(), 3, 224), NxView::RED), 0);
}

TEST_F(NxHarmViewerTest, OnlyTheDataRangeIsPainted)
{
    NxChartTest::NxChartScreen screen;
    NxHarmViewer viewer(645, 220, &screen);
    // The axis shows more ranks than the data range allows, and samples exist for all of them.
    // Without the range check, bars of 50 % would appear at 31 and 64 as well.
    viewer.setXAxisRange(16, 79);
    auto* bars = new NxHarmBarChart(&viewer, NxView::NxWidget::BAR_CHART_THREE);
    bars->setColor(NxView::RED, NxView::GREEN, NxView::BLUE);
    bars->setSamples(harmSamples(128, 50.0));
    bars->setDataRange(32, 63);
    viewer.replot();
    const QImage shot = grab(viewer);
    const int y = NxChartTest::plotY(viewer, QwtPlot::yLeft, 25);
    const auto red = [&](double rank, int dx) {
        // The shift dx moves a probe further away from the painted neighbour, so the bar at 32
        // cannot be mistaken for one at 31.
        return shot.pixelColor(NxChartTest::plotX(viewer, QwtPlot::xBottom, rank) + dx, y) == NxView::RED;
    };
    EXPECT_TRUE(red(32, 0));
    EXPECT_TRUE(red(63, 0));
    EXPECT_FALSE(red(31, -3));
    EXPECT_FALSE(red(64, 3));
}

TEST_F(NxHarmViewerTest, TopChartDrawsACapOnAGreyStem)
{
    NxChartTest::NxChartScreen screen;
    NxHarmViewer viewer(645, 220, &screen);
    auto* caps = new NxHarmTopChart(&viewer, NxView::NxWidget::TOP_CHART_ONE);
    caps->setDataRange(0, 31);
    QVector<QwtSetSample> samples = harmSamples(32, 0.0);
    samples[5].set = {50.0};
    samples[9].set = {200.0};
    caps->setSamples(samples);
    viewer.replot();
    const QImage shot = grab(viewer);
    const int x5 = NxChartTest::plotX(viewer, QwtPlot::xBottom, 5);
    const int capRow = NxChartTest::plotY(viewer, QwtPlot::yLeft, 50);
    int capPixels = 0;
    // The cap may land one row beside the computed position, so three rows are added up. One
    // complete row gives 15 black pixels, of which 13 are enough.
    for (int dy = -1; dy <= 1; ++dy)
        capPixels += NxChartTest::countColour(shot, QRect(x5 - 7, capRow + dy, 15, 1), NxView::BLACK);
    EXPECT_GE(capPixels, 13);
    EXPECT_EQ(shot.pixelColor(x5, NxChartTest::plotY(viewer, QwtPlot::yLeft, 25)), QColor(Qt::gray));
    // Above the scale: stem to the top and grey marks, no cap.
    const int x9 = NxChartTest::plotX(viewer, QwtPlot::xBottom, 9);
    const int top = NxChartTest::plotY(viewer, QwtPlot::yLeft, 100);
    EXPECT_EQ(shot.pixelColor(x9, top + 10), QColor(Qt::gray));
    // Looks at a single column of 22 rows, from 24 to 3 above the scale. More than 8 grey pixels
    // cannot come from one mark of 5 px, the height used for the bars.
    EXPECT_GT(NxChartTest::countColour(shot, QRect(x9, top - 24, 1, 22), QColor(Qt::gray)), 8);
}

TEST_F(NxHarmViewerTest, CursorMovesLineAndArrowsTogether)
{
    NxChartTest::NxChartScreen screen;
    NxHarmViewer viewer(645, 220, &screen);
    viewer.setCursor(20);
    // NaN has to leave the cursor at 20, because every position below is computed for 20.
    viewer.setCursor(std::numeric_limits<double>::quiet_NaN());
    const QImage shot = grab(viewer);
    const int x = NxChartTest::plotX(viewer, QwtPlot::xTop, 20);
    // A third of the 180 rows is enough, so the line need not be solid. The count 3 px beside it
    // must be zero, which shows that the line is thin.
    EXPECT_GT(NxChartTest::countColour(shot, QRect(x, viewer.canvas()->y() + 30, 1, 180), NxView::BLACK), 60);
    EXPECT_EQ(NxChartTest::countColour(shot, QRect(x + 3, viewer.canvas()->y() + 30, 1, 180), NxView::BLACK), 0);
    QwtScaleWidget* top = viewer.axisWidget(QwtPlot::xTop);
    // The two boxes lie on either side of the line, from x - 14 to x - 2 and from x + 1 to x + 16,
    // so an arrow missing on one side cannot be made up for by the other.
    EXPECT_GT(NxChartTest::countColour(shot, QRect(x - 14, top->y() + 8, 13, 16), NxView::BLACK), 5);
    EXPECT_GT(NxChartTest::countColour(shot, QRect(x + 1, top->y() + 8, 16, 16), NxView::BLACK), 5);
}

TEST(NxHarmChartGeometry, ValuesAndWidthsPerType)
{
    struct Case {
        int type, count, values, width, start;
    };
    // The type caps the number of values and the width follows from what remains: type 0 with 4
    // values keeps 3 bars of 5 px, type 1 keeps 2 of 7 px, type 2 keeps one of 15 px. No values
    // still gives a valid width.
    const Case cases[] = {
        {0, 4, 3, 5, -7}, {0, 1, 1, 15, -7}, {1, 4, 2, 7, -7},  {2, 4, 1, 15, -7},
        {3, 4, 2, 7, -3}, {3, 1, 1, 14, -3}, {0, 0, 0, 15, -7},
    };
    for (const Case& c : cases) {
        const auto g = NxView::NxWidget::NxHarmChartGeometry::forType(c.type, c.count);
        EXPECT_EQ(g.values, c.values) << c.type << "/" << c.count;
        EXPECT_EQ(g.barWidth, c.width) << c.type << "/" << c.count;
        EXPECT_EQ(g.start, c.start) << c.type << "/" << c.count;
    }
    // Type 3: the second bar starts 7 px right of the rank, in the gap towards the next one.
    const auto spread = NxView::NxWidget::NxHarmChartGeometry::forType(3, 2);
    // With a start of -3 and a width of 7 the gap must be 3, as -3 + 7 + 3 = 7.
    EXPECT_EQ(spread.start + spread.barWidth + spread.gap, 7);
}
