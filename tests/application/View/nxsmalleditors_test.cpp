/*
 * Draws small editor widgets and a storage bar graph, then judges them by the pixels they paint,
 * counting those of a given colour or sampling single points. Texts, bar levels and positions are
 * read from the widgets and from child labels and progress bars found with findChild. Inside a
 * test the steps build on one another: a highlight, value or folder size set early is still in
 * force when a later step is checked, so reordering the calls changes what is being proved.
 */
#include "Configuration/Sections/nxconfcolors.h"
#include "View/Widget/nxbrightness.h"
#include "View/Widget/nxbrightnesseditor.h"
#include "View/Widget/nxcolor.h"
#include "View/Widget/nxcoloreditor.h"
#include "View/Widget/nxdownbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxupbutton.h"
#include "View/Widget/nxverticalbargraphmemory.h"
#include "View/Widget/nxvspinner.h"
#include "nxeditortestsupport.h"
#include "nxviewtestsupport.h"

#include <QLabel>
#include <QProgressBar>

using namespace NxView::NxWidget;

namespace {

class NxSmallEditorsTest : public NxViewTest::NxThemeFixture {};

} // namespace

TEST_F(NxSmallEditorsTest, BrightnessHighlightColoursOnlyTheGauge)
{
    NxBrightnessEditor editor(7);
    editor.resize(400, 50);
    editor.show();
    EXPECT_EQ(editor.brightness()->findChild<QProgressBar*>()->value(), 7);
    // The arrow is compared with its own count from before the highlight, so yellow that its image
    // may already hold does not upset the check.
    const int arrowYellowBefore = NxEditorTest::countColour(NxEditorTest::shot(*editor.leftButton()), NxView::YELLOW);
    EXPECT_EQ(NxEditorTest::countColour(NxEditorTest::shot(*editor.brightness()), NxView::YELLOW), 0);
    editor.setHighlight(true);
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*editor.brightness()), NxView::YELLOW), 500);
    EXPECT_EQ(NxEditorTest::countColour(NxEditorTest::shot(*editor.leftButton()), NxView::YELLOW), arrowYellowBefore);
    editor.updateAppColors();
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*editor.brightness()), NxView::YELLOW), 500)
        << "a restyle keeps the highlight";
    editor.setValue(12);
    EXPECT_EQ(editor.brightness()->findChild<QProgressBar*>()->value(), 12);
    editor.showButtons(false);
    // isVisible() is also false while the window itself is hidden, so these checks mean something
    // only because show() was called above.
    EXPECT_FALSE(editor.leftButton()->isVisible());
    EXPECT_FALSE(editor.rightButton()->isVisible());
    editor.showButtons(true);
    EXPECT_TRUE(editor.leftButton()->isVisible());
    EXPECT_TRUE(editor.rightButton()->isVisible());
}

TEST_F(NxSmallEditorsTest, ColourEditorShowsThePaletteEntry)
{
    NxColorEditor editor(3);
    editor.resize(400, 50);
    editor.show();
    const QColor third = NxConf::paletteColor(3);
    // More than 1000 matching pixels means a filled area; a thin border or a few blended edge
    // pixels would not reach that.
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*editor.color()), third), 1000);
    editor.setValue(5);
    // Not one pixel of entry 3 may survive the change to 5. This relies on the two palette entries
    // being different colours.
    EXPECT_EQ(NxEditorTest::countColour(NxEditorTest::shot(*editor.color()), third), 0);
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*editor.color()), NxConf::paletteColor(5)), 1000);
    editor.setHighlightingValue(true);
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*editor.color()), NxView::YELLOW), 100);
    EXPECT_EQ(editor.objectName(), QStringLiteral("BacklightEditor"));
}

TEST_F(NxSmallEditorsTest, EditorsPlaceTheirPartsOneTwoTwo)
{
    NxBrightnessEditor editor(0);
    editor.resize(500, 50);
    editor.show();
    // x() is relative to the parent widget, so these comparisons give the order on screen as long
    // as the parts share one parent.
    EXPECT_LT(editor.leftButton()->x(), editor.brightness()->x());
    EXPECT_LT(editor.brightness()->x(), editor.rightButton()->x());
}

TEST_F(NxSmallEditorsTest, SpinnerShowsItsTextBetweenTheArrows)
{
    NxVSpinner spinner(QStringLiteral("12"));
    spinner.show();
    auto* label = spinner.findChild<QLabel*>();
    // findChild returns null when there is no such child, and the assert ends the test before the
    // pointer is used.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("12"));
    EXPECT_EQ(label->font().pointSize(), 14);
    EXPECT_LT(spinner.upButton()->y(), label->y());
    EXPECT_LT(label->y(), spinner.downButton()->y());
    spinner.setText(QStringLiteral("13"));
    EXPECT_EQ(label->text(), QStringLiteral("13"));
    spinner.showButtons(false);
    EXPECT_FALSE(spinner.upButton()->isVisible());
    EXPECT_FALSE(spinner.downButton()->isVisible());
}

TEST_F(NxSmallEditorsTest, StorageLevelIsInPerMilleTruncated)
{
    struct Case {
        long long used;
        long long total;
        int level;
    };
    NxVerticalBarGraphMemory graph;
    auto* bar = graph.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 1000);
    // The LL suffix makes the whole product 64 bits wide: 32 GiB is 34359738368 bytes, which
    // overflows a 32-bit int.
    const long long card = 32LL * 1024 * 1024 * 1024;
    // 2 of 3 is 666.67 per mille and must read 666, not 667. A total of 0 must give level 0
    // instead of a division by zero.
    for (const Case c : {Case{1, 3, 333}, Case{2, 3, 666}, Case{3, 3, 1000}, Case{card / 2, card, 500}, Case{5, 0, 0}}) {
        graph.setActualAndMaxValues(c.used, c.total);
        EXPECT_EQ(bar->value(), c.level) << c.used << "/" << c.total;
    }
}

TEST_F(NxSmallEditorsTest, FolderShareIsDrawnInTheFocusColourAtTheTop)
{
    NxVerticalBarGraphMemory graph;
    graph.setMemoryCapacity(QStringLiteral("32 GB"));
    graph.show();
    auto* bar = graph.findChild<QProgressBar*>();
    // Used equals total, so the level is 1000 and the bar is filled from bottom to top. Both
    // points sampled later therefore lie on the filled part.
    graph.setActualAndMaxValues(1000, 1000);
    graph.setFolderSize(0);
    QImage img = NxEditorTest::shot(*bar);
    EXPECT_GT(NxEditorTest::countColour(img, NxView::BLACK), 3000);
    EXPECT_LT(NxEditorTest::countColour(img, NxView::YELLOW), 100) << "only the transition";
    // 500 of 1000 used units is half the filled bar: the point at y 60 falls in the folder's
    // share, the one at y 190 in the rest.
    graph.setFolderSize(500);
    img = NxEditorTest::shot(*bar);
    NxEditorTest::keepShot(NxEditorTest::shot(graph), QStringLiteral("storage_half_folder"));
    EXPECT_EQ(img.pixelColor(10, 60), NxView::YELLOW);
    EXPECT_EQ(img.pixelColor(10, 190), NxView::BLACK);
    // A card that holds nothing yet: an empty bar, no share.
    graph.setActualAndMaxValues(0, 1000);
    // The folder size of 500 is still set here, so the empty level alone has to suppress the
    // yellow.
    EXPECT_EQ(NxEditorTest::countColour(NxEditorTest::shot(*bar), NxView::YELLOW), 0);
}
