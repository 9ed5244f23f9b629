/*
 * Checks a polar dial and its vectors through setters, painted pixels and the label positions
 * chosen while painting. Vector tests use a vector alone or with a QPainter and a circle; dial
 * tests add vectors owned by the test to an NxDial and grab it. The grab comes before the
 * placement and line checks, because painting settles where labels go and which lines block them.
 */
#include "View/Widget/Dial/nxdial.h"
#include "View/Widget/Dial/nxvector.h"
#include "nxcharttestsupport.h"

#include <QPainter>

#include <cmath>
#include <limits>

using NxView::NxWidget::NxCircle;
using NxView::NxWidget::NxDial;
using NxView::NxWidget::NxVector;
using NxView::NxWidget::tabPosLab;

namespace {

class NxDialTest : public NxViewTest::NxThemeFixture {};

// Index of the placement a vector's label ended on after a paint.
int dialPlacement(NxVector const& v)
{
    // An entry matches when angle, spacing and centring agree, the angle within 1e-9. A result of
    // -1 means the vector sits on no table entry, which callers must rule out before comparing two
    // indices.
    for (std::size_t i = 0; i < tabPosLab.size(); ++i)
        if (std::fabs(tabPosLab[i].angleLabel - v.angleLabel()) < 1e-9 && tabPosLab[i].spacing == v.spacing() &&
            tabPosLab[i].centerLabel == v.centerLabel())
            return int(i);
    return -1;
}

// Returns a new vector that the caller must own. Both hide flags are cleared because a fresh
// NxVector starts hidden, with a hidden label.
NxVector* dialVector(double angle, double magnitude, QColor const& colour, QString const& label)
{
    auto* v = new NxVector();
    v->setAngle(angle);
    v->setMagnitude(magnitude);
    v->setColor(colour);
    v->setLabel(label);
    v->setHide(false);
    v->setHideLabel(false);
    return v;
}

} // namespace

TEST(NxVector, SettersKeepTheirRanges)
{
    NxVector v;
    struct Case {
        double in, out;
    };
    // Angles wrap by full turns into -180 to 180 with both ends kept: 540 - 360 gives 180, -190 +
    // 360 gives 170, and -180 stays. That last case also leaves the -180 that NaN must not disturb
    // below.
    for (const Case& c : {Case{540, 180}, Case{-190, 170}, Case{190, -170}, Case{720, 0}, Case{-180, -180}}) {
        v.setAngle(c.in);
        EXPECT_NEAR(v.angle(), c.out, 1e-9) << c.in;
    }
    v.setAngle(std::numeric_limits<double>::quiet_NaN());
    EXPECT_NEAR(v.angle(), -180.0, 1e-9);

    // Out-of-range magnitudes are refused, not clamped: after 0.5, a clamped 1.2 would read 1.0
    // and a clamped -0.1 would read 0. The bound 1.0 itself is accepted.
    v.setMagnitude(0.5);
    v.setMagnitude(1.2);
    v.setMagnitude(-0.1);
    v.setMagnitude(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(v.magnitude(), 0.5);
    v.setMagnitude(1.0);
    EXPECT_EQ(v.magnitude(), 1.0);
    v.setLabel(QStringLiteral("ABC"));
    EXPECT_EQ(v.label(), QStringLiteral("V1"));
    v.setAngleLabel(91.0);
    EXPECT_NEAR(v.angleLabel(), 2.0, 1e-9);
    v.setOrigin(-361.0);
    EXPECT_EQ(v.origin(), 0.0);
    EXPECT_TRUE(v.hide());
    EXPECT_TRUE(v.hideLabel());
}

TEST(NxVector, ShortVectorIsDrawnAtItsMinimumAndMarked)
{
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    NxCircle circle{100.0, 100.0, 80.0};
    NxVector v;
    v.setMagnitude(0.05);
    const QLineF line = v.drawVector(&painter, circle);
    // 0.05 of the radius 80 would be 4 pixels; the minimum of 0.15 gives 12.
    EXPECT_NEAR(line.length(), 0.15 * 80.0, 1e-9);
    EXPECT_EQ(v.labelText(), QStringLiteral("V1*"));
    // Placed as a vector of the minimum length would be.
    v.setSymbolMinMagnitude(QString());
    // The marker symbol has been emptied because its extra character would widen the text and keep
    // the two rectangles from being equal.
    const QRectF shortRect = v.calcPosLabel(&painter, circle);
    v.setMagnitude(0.15);
    EXPECT_EQ(v.labelText(), QStringLiteral("V1"));
    EXPECT_EQ(v.calcPosLabel(&painter, circle), shortRect);
    v.setMagnitude(0.5);
    EXPECT_NE(v.calcPosLabel(&painter, circle), shortRect);
}

TEST_F(NxDialTest, RadiusLeavesRoomForTheScale)
{
    NxDial dial(nullptr);
    dial.resize(375, 375);
    QImage img(375, 375, QImage::Format_RGB32);
    QPainter painter(&img);
    // Half of 375 is 187.5, and 10 less gives the radius without labels.
    EXPECT_DOUBLE_EQ(dial.updateSize(&painter), 177.5);
    // Labels shown: the scale reaches further by the label and its spacing.
    dial.scaleRound().setScales(NxView::NxWidget::SCALE_MAJOR, {0, 90, 180, 270, 400});
    EXPECT_EQ(dial.scaleRound().scales(NxView::NxWidget::SCALE_MAJOR).size(), 4);
    dial.scaleRound().setScalesLabel({QStringLiteral("0"), QStringLiteral("90")});
    dial.scaleRound().setHideLabel(false);
    EXPECT_LT(dial.updateSize(&painter), 177.5 - 1.0);
    EXPECT_GT(dial.scaleRound().extent(nullptr), 11.0);
    dial.setOrigin(90.0);
    dial.setOrigin(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(dial.origin(), 90.0);
    EXPECT_DOUBLE_EQ(dial.scaleRound().origin(), 90.0);
}

TEST_F(NxDialTest, VectorsDrawOnlyOnceShownAndOnlyOnce)
{
    NxDial dial(nullptr);
    dial.resize(200, 200);
    std::unique_ptr<NxVector> v(dialVector(0.0, 1.0, NxView::RED, QStringLiteral("A1")));
    v->setHide(true);
    dial.addVector(v.get());
    dial.addVector(v.get());
    // Angle 0 points right from the centre at 100, so the strip from x 110 to 169 and y 99 to 101
    // lies along the shaft.
    const auto redOnAxis = [&dial]() {
        const QImage img = NxViewTest::NxThemeFixture::grab(dial);
        return NxChartTest::countColour(img, QRect(110, 99, 60, 3), NxView::RED);
    };
    EXPECT_EQ(redOnAxis(), 0);
    v->setHide(false);
    EXPECT_GT(redOnAxis(), 40);
    // One entry only: removing it once leaves nothing, and the vector lives on.
    dial.clearVector(v.get());
    EXPECT_EQ(redOnAxis(), 0);
    EXPECT_FALSE(v->hide());
}

TEST_F(NxDialTest, CloseLabelsMoveOnAndAvoidTheLines)
{
    NxDial dial(nullptr);
    dial.resize(375, 375);
    std::unique_ptr<NxVector> first(dialVector(30.0, 0.8, NxView::RED, QStringLiteral("V1")));
    std::unique_ptr<NxVector> second(dialVector(31.0, 0.8, NxView::BLUE, QStringLiteral("V2")));
    dial.addVector(first.get());
    dial.addVector(second.get());
    const QImage shot = grab(dial);
    NxChartTest::keepShot(shot, QStringLiteral("dial_close_labels"));
    const int p1 = dialPlacement(*first);
    const int p2 = dialPlacement(*second);
    ASSERT_GE(p1, 0);
    ASSERT_GE(p2, 0);
    EXPECT_GT(p2, p1);

    // After the paint its lines block a label across them, and leave the far corner free.
    QImage img(375, 375, QImage::Format_RGB32);
    QPainter painter(&img);
    dial.updateSize(&painter);
    // The centre is 187.5. At x 230 the 30 degree line has risen 42.5 * tan 30, about 24.5, to y
    // 163, and at x 260 it is near y 146, both inside the strip's 90 to 290.
    EXPECT_FALSE(dial.testPosLabel(QRectF(230, 90, 30, 200)));
    EXPECT_TRUE(dial.testPosLabel(QRectF(10, 330, 20, 20)));
    // Both labels are painted in their vector's colour.
    EXPECT_GT(NxChartTest::countColour(shot, shot.rect(), NxView::RED), 100);
    EXPECT_GT(NxChartTest::countColour(shot, shot.rect(), NxView::BLUE), 100);
}

TEST_F(NxDialTest, VerticalVectorBlocksEveryLabelItCrosses)
{
    NxDial dial(nullptr);
    dial.resize(300, 300);
    std::unique_ptr<NxVector> up(dialVector(90.0, 1.0, NxView::RED, QStringLiteral("V1")));
    up->setHideLabel(true);
    dial.addVector(up.get());
    (void)grab(dial);
    // The line runs straight up at x 150, where it has no finite slope. The first rectangle spans
    // x 140 to 160 and is crossed; the second starts 10 pixels to the right of the line.
    EXPECT_FALSE(dial.testPosLabel(QRectF(140, 100, 20, 10)));
    EXPECT_TRUE(dial.testPosLabel(QRectF(160, 100, 20, 10)));
}
