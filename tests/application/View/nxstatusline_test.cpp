/*
 * Feeds container signage to a status line and reads back the colour it paints: red with the
 * indicator set, otherwise the white or black of the theme.
 */
#include "Container/Signage/nxcontsig.h"
#include "View/Status/nxstatusline.h"
#include "nxviewtestsupport.h"

namespace {

class NxStatusLineTest : public NxViewTest::NxThemeFixture {
protected:
    QColor lineColour(NxView::NxStatus::NxStatusLine& line)
    {
        // The point lies at mid-width in the middle of the three rows, away from the edges.
        line.resize(800, 3);
        return grab(line).pixelColor(400, 1);
    }
};

} // namespace

TEST_F(NxStatusLineTest, RedOnlyWithIndicatorInBothThemes)
{
    NxView::NxStatus::NxStatusLine line(nullptr);
    EXPECT_EQ(lineColour(line), NxView::WHITE);
    NxContainer::NxContSig sig;
    sig.setIndicatorSecur(true);
    line.updateContainerSignage(&sig);
    EXPECT_EQ(lineColour(line), QColor(255, 0, 0));
    setNight(true);
    // The theme has changed underneath the line; recolouring must not lose the red.
    line.updateAppColors();
    EXPECT_EQ(lineColour(line), QColor(255, 0, 0));
    sig.setIndicatorSecur(false);
    line.updateContainerSignage(&sig);
    EXPECT_EQ(lineColour(line), NxView::BLACK);
}

TEST_F(NxStatusLineTest, MissingOrOtherContainerLeavesIt)
{
    NxView::NxStatus::NxStatusLine line(nullptr);
    NxContainer::NxContSig sig;
    sig.setIndicatorSecur(true);
    line.updateContainerSignage(&sig);
    // A null container keeps the last state, so the line stays red instead of falling back to
    // white.
    line.updateContainerSignage(nullptr);
    EXPECT_EQ(lineColour(line), QColor(255, 0, 0));
}
