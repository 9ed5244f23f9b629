/*
 * Checks a trend chart built on Qwt: the labels and ticks of its axes, the autoscaling of its left
 * scale, and bars drawn over a 0 to 120 position axis. Axis settings go in through the viewer's
 * setters, and the results are read back as tick lists, label texts or pixels. Start times are
 * handed over as nanoseconds since the epoch in UTC, and labels are worked out from start, step
 * and position.
 */
#include "View/Widget/Trend/nxtrendbarchart.h"
#include "View/Widget/Trend/nxtrendcurveleftscaleengine.h"
#include "View/Widget/Trend/nxtrendcurveviewer.h"
#include "nxcharttestsupport.h"

#include <QDateTime>

#include <limits>

using NxView::NxWidget::NxTrendBarChart;
using NxView::NxWidget::NxTrendCurveViewer;

namespace {

class NxTrendCurveViewerTest : public NxViewTest::NxThemeFixture {};

// Converts an ISO time without a zone to epoch nanoseconds. Parsing yields local time; setTimeSpec
// keeps the clock digits and relabels them as UTC, so the result does not depend on the machine's
// zone. The product for 2025 is about 1.7e18, which fits in 64 bits.
unsigned long long trendStartNs(QString const& utc)
{
    QDateTime t = QDateTime::fromString(utc, Qt::ISODate);
    t.setTimeSpec(Qt::UTC);
    return static_cast<unsigned long long>(t.toSecsSinceEpoch()) * 1000000000ull;
}

// Collects the label drawn at each major tick of the bottom axis, in tick order, so a whole axis
// can be compared with one list.
QStringList trendMajorLabels(NxTrendCurveViewer& viewer)
{
    QStringList labels;
    for (double v : NxChartTest::majorTicks(viewer, QwtPlot::xBottom))
        labels << NxChartTest::axisLabel(viewer, QwtPlot::xBottom, v);
    return labels;
}

} // namespace

TEST_F(NxTrendCurveViewerTest, TimeAxisReadsTheClockOfEachPosition)
{
    NxChartTest::NxChartScreen screen;
    NxTrendCurveViewer viewer(601, 220, &screen);
    struct Case {
        const char* start;
        float step;
        const char* unit;
        unsigned int divisions;
        QStringList labels;
    };
    // Four divisions put ticks at 0, 30, 60, 90 and 120. With 5 s a position, 30 positions are 150
    // s, so 50s is followed by 20s. With a day a position, 60 days after 5 March is 4 May, hence
    // 04/05. An empty or unknown unit, including capital S, shows the bare positions.
    const Case cases[] = {
        {"2025-03-05T00:00:50", 5.0f, "s", 4, {"50s", "20s", "50s", "20s", "50s"}},
        {"2025-03-05T23:00:00", 3600.0f, "h", 60, {}},
        {"2025-03-05T10:30:00", 60.0f, "min", 2, {"30min", "30min", "30min"}},
        {"2025-03-05T12:00:00", 86400.0f, "d", 2, {"05/03", "04/05", "03/07"}},
        {"2025-03-05T00:00:50", -1.5f, "s", 1, {"50s", "50s"}},
        {"2025-03-05T00:00:50", 5.0f, "", 4, {"0", "30", "60", "90", "120"}},
        {"2025-03-05T00:00:50", 5.0f, "S", 1, {"0", "120"}},
    };
    for (const Case& c : cases) {
        QString unit = QString::fromLatin1(c.unit);
        viewer.setXScaleProperties(trendStartNs(QString::fromLatin1(c.start)), c.step, unit, c.divisions);
        // An empty list means the settings are applied without comparing labels, as for the 60
        // divisions in hours.
        if (!c.labels.isEmpty()) {
            EXPECT_EQ(trendMajorLabels(viewer), c.labels) << c.start << " " << c.unit;
        }
    }
    // Hours: position 2 of a run from 23:00 is one o'clock.
    QString hours = QStringLiteral("h");
    viewer.setXScaleProperties(trendStartNs(QStringLiteral("2025-03-05T23:00:00")), 3600.0f, hours, 4);
    EXPECT_EQ(NxChartTest::axisLabel(viewer, QwtPlot::xBottom, 2), QStringLiteral("1h"));
    // A negative offset is cut toward zero: -1.5 s is -1 s.
    QString seconds = QStringLiteral("s");
    viewer.setXScaleProperties(trendStartNs(QStringLiteral("2025-03-05T00:00:50")), -1.5f, seconds, 4);
    EXPECT_EQ(NxChartTest::axisLabel(viewer, QwtPlot::xBottom, 1), QStringLiteral("49s"));
}

TEST_F(NxTrendCurveViewerTest, DivisionsOfBothAxes)
{
    NxChartTest::NxChartScreen screen;
    NxTrendCurveViewer viewer(601, 220, &screen);
    viewer.setBottomScaleDiv(3);
    EXPECT_EQ(NxChartTest::majorTicks(viewer, QwtPlot::xBottom), (QList<double>{0, 40, 80, 120}));
    const QList<double> minors = viewer.axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MinorTick);
    // Minor ticks stand at the whole positions 1 to 119, less the majors 40 and 80: 119 - 2 = 117.
    EXPECT_EQ(minors.size(), 117);
    EXPECT_TRUE(minors.contains(1.0) && minors.contains(119.0) && !minors.contains(40.0));
    // Zero divisions must not divide by zero; a single major tick at the end remains.
    viewer.setBottomScaleDiv(0);
    EXPECT_EQ(NxChartTest::majorTicks(viewer, QwtPlot::xBottom), (QList<double>{120}));
    // The top axis keeps Qwt's own division until its own is installed again.
    viewer.setTopScaleDiv();
    EXPECT_EQ(NxChartTest::majorTicks(viewer, QwtPlot::xTop), (QList<double>{0, 120}));
    EXPECT_EQ(NxChartTest::axisLabel(viewer, QwtPlot::xTop, 120), QStringLiteral("FOO"));

    viewer.setYScale(10.0f, 20.0f);
    // One NaN limit discards the whole call: the valid 30 is not taken either, and the scale stays
    // at 10 to 20.
    viewer.setYScale(std::numeric_limits<float>::quiet_NaN(), 30.0f);
    viewer.replot();
    EXPECT_EQ(NxChartTest::majorTicks(viewer, QwtPlot::yLeft), (QList<double>{10, 15, 20}));
    QString watts = QStringLiteral("W");
    viewer.setYScaleProperties(watts, true, true);
    EXPECT_EQ(NxChartTest::axisLabel(viewer, QwtPlot::yLeft, 1500).trimmed(), QStringLiteral("+ 1.500 kW"));
}

TEST(NxTrendCurveScales, AutoscaleKeepsZeroAndStepsInTwenty)
{
    NxView::NxWidget::NxTrendCurveLeftScaleEngine engine;
    double low = 0.0;
    double high = 12.0;
    double step = 0.0;
    // autoScale rewrites low, high and step in place, so the limits are set again before the later
    // calls.
    engine.autoScale(5, low, high, step);
    EXPECT_EQ(low, 0.0);
    EXPECT_GE(high, 13.0);
    EXPECT_LE(step, 1.0);
    low = -12.0;
    high = -6.0;
    engine.autoScale(5, low, high, step);
    // A range wholly below zero is widened by at least 0.5 at both ends, but its top may not rise
    // past zero.
    EXPECT_LE(low, -12.5);
    EXPECT_LE(high, 0.0);
    EXPECT_GE(high, -5.5);
    low = std::numeric_limits<double>::quiet_NaN();
    high = 3.0;
    engine.autoScale(5, low, high, step);
    // With a NaN limit the other one must come back untouched. NaN never equals itself, so low
    // cannot be checked this way.
    EXPECT_EQ(high, 3.0);
}

TEST_F(NxTrendCurveViewerTest, BarsLeaveGapsAndShowTheSelection)
{
    NxChartTest::NxChartScreen screen;
    NxTrendCurveViewer viewer(601, 220, &screen);
    viewer.setYScale(0.0f, 100.0f);
    auto* bars = new NxTrendBarChart(&viewer);
    bars->setColor(NxView::RED, NxView::GREEN);
    bars->setDataRange(0, 119);
    bars->setSelectionRange(20.0, 30.0);
    QVector<QPointF> points;
    for (int i = 0; i < 120; ++i)
        points.append(QPointF(i, i == 50 ? std::numeric_limits<double>::quiet_NaN() : 60.0));
    bars->setSamples(points);
    // 120 points are supplied, but the data range 0 to 119 yields 119 entries.
    EXPECT_EQ(bars->dataSize(), 119u);
    viewer.replot();
    const QImage shot = grab(viewer);
    NxChartTest::keepShot(shot, QStringLiteral("trend_bars"));
    // Value 30 is half the bar height of 60, so this pixel row cuts through the bars well below
    // their tops.
    const int row = NxChartTest::plotY(viewer, QwtPlot::yLeft, 30.0);
    // Samples the row dx pixels right of a position; an offset of 1 lands inside the bar that
    // starts there.
    const auto colourAt = [&](double position, int dx) {
        return shot.pixelColor(NxChartTest::plotX(viewer, QwtPlot::xBottom, position) + dx, row);
    };
    EXPECT_EQ(colourAt(10, 1), NxView::RED);
    EXPECT_EQ(colourAt(20, 1), NxView::GREEN);
    // Both ends of the selection 20 to 30 belong to it; 31 is the first bar back in the normal
    // colour.
    EXPECT_EQ(colourAt(30, 1), NxView::GREEN);
    EXPECT_EQ(colourAt(31, 1), NxView::RED);
    // The missing value leaves its place empty.
    const int x50 = NxChartTest::plotX(viewer, QwtPlot::xBottom, 50);
    const int x51 = NxChartTest::plotX(viewer, QwtPlot::xBottom, 51);
    // The strip starts one pixel after position 50 and ends one before 51, so the bar at 51 cannot
    // add red to the count.
    EXPECT_EQ(NxChartTest::countColour(shot, QRect(x50 + 1, row, x51 - x50 - 1, 1), NxView::RED), 0);
}
