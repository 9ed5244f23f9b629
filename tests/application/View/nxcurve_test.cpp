/*
 * Checks how a curve stores its samples in fixed, indexed and growing mode, and which pixels the
 * zoom bar paints for a range. The curve tests read the stored values back; the bar test grabs the
 * widget and probes single pixels for black.
 */
#include "View/Widget/nxcurve.h"
#include "View/Widget/nxzoombar.h"
#include "nxviewtestsupport.h"

#include <cmath>
#include <limits>

using NxView::NxWidget::NxCurve;

TEST(NxCurve, FixedNotIndexedTakesPositionFromX)
{
    QwtPlot plot;
    NxCurve curve(&plot, QwtPlot::xBottom, QwtPlot::yLeft, 4, false);
    // Not indexed: x 2.0 picks the slot, and the last argument plays no part.
    curve.setData(2.0, 5.0, 0);
    EXPECT_EQ(curve.xValues(), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(curve.yValues(), (std::vector<double>{0, 0, 5, 0}));
    // Outside the capacity: nothing written.
    curve.setData(9.0, 7.0, 0);
    EXPECT_EQ(curve.yValues(), (std::vector<double>{0, 0, 5, 0}));
    curve.resetData();
    EXPECT_EQ(curve.yValues().size(), 4u);
}

TEST(NxCurve, FixedIndexedAndGrowing)
{
    QwtPlot plot;
    NxCurve fixed(&plot, QwtPlot::xBottom, QwtPlot::yLeft, 4, true);
    fixed.setData(10.5, 1.0, 3);
    EXPECT_EQ(fixed.xValues()[3], 10.5);
    EXPECT_EQ(fixed.yValues()[3], 1.0);

    // Capacity 0 lets the curve grow by one sample per call. The NaN further down adds none, so
    // five remain.
    NxCurve growing(&plot, QwtPlot::xBottom, QwtPlot::yLeft, 0, false);
    for (int i = 0; i < 5; ++i)
        growing.setData(i, i * 2.0, 0);
    growing.setData(7, std::numeric_limits<double>::quiet_NaN(), 0);
    EXPECT_EQ(growing.xValues().size(), 5u);
    growing.updateCurve(-1);
    EXPECT_EQ(growing.dataSize(), 5u);
    growing.resetData();
    EXPECT_TRUE(growing.xValues().empty());
    // The pen takes whole widths: 2.7 is cut to 2, not rounded.
    growing.setWidth(2.7);
    EXPECT_EQ(growing.pen().width(), 2);
}

namespace {
class NxZoomBarTest : public NxViewTest::NxThemeFixture {};
} // namespace

TEST_F(NxZoomBarTest, BlockPixels)
{
    NxZoomBar bar(nullptr);
    bar.resize(160, 20);
    // Inside a margin of 2 the bar has 156 pixels, one per unit here: 0 to 78 covers x 2 to 79, on
    // rows 2 to 17.
    bar.setCursor(0, 78, 156);
    QImage img = grab(bar);
    const auto isText = [&img](int x, int y) { return img.pixelColor(x, y) == NxView::BLACK; };
    EXPECT_TRUE(isText(2, 2));
    EXPECT_TRUE(isText(79, 17));
    EXPECT_FALSE(isText(80, 10));
    EXPECT_FALSE(isText(1, 10));
    EXPECT_FALSE(isText(10, 1));
    EXPECT_FALSE(isText(10, 18));

    // Start equals end, yet one pixel must stay visible.
    bar.setCursor(5, 5, 100);
    img = grab(bar);
    int width = 0;
    for (int x = 0; x < 160; ++x)
        width += isText(x, 10);
    EXPECT_EQ(width, 1);

    // No total: nothing drawn, nothing divided.
    bar.setCursor(0, 10, 0);
    img = grab(bar);
    for (int x = 0; x < 160; ++x)
        EXPECT_FALSE(isText(x, 10));
}
