#include "Configuration/Sections/nxconflcd.h"
#include "View/Display/Configuration/nxdispconflcd.h"
#include "View/Widget/nxbrightness.h"
#include "View/Widget/nxbrightnesseditor.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "nxconfsystemtestsupport.h"

#include <QProgressBar>

namespace NxLcdPageTest {

using NxView::NxDisp::NxDispConfLcd;
using NxView::NxWidget::NxBrightnessEditor;
using NxView::NxWidget::NxButton;

class NxLcdPage : public NxConfSystemTest::NxConfSystemFixture {
protected:
    std::unique_ptr<NxDispConfLcd> build()
    {
        showPage(NxCtx::CONFIG_SUBMODE_DISPLAY, 2);
        auto page =
            std::make_unique<NxDispConfLcd>(m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_CONF_DISPLAY_LCD);
        page->show();
        settle();
        return page;
    }
    static NxButton* label(QWidget& page, QString const& text)
    {
        for (NxButton* b : page.findChildren<NxButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    static int gauge(QWidget& page) { return page.findChild<QProgressBar*>()->value(); }
    static void setLevel(unsigned char level)
    {
        withLive([&](NxConf::NxConfiguration& c) { c.lcd(false)->setBrightnessLevel(level); });
        settle();
    }
    static unsigned char level()
    {
        unsigned char value = 0;
        withLive([&](NxConf::NxConfiguration& c) { value = c.lcd(false)->brightnessLevel(); });
        return value;
    }
    void left() { key(&NxKeyboard::NxKeyboardMgr::leftKeyPressed, &NxKeyboard::NxKeyboardMgr::leftKeyReleased); }
    void right() { key(&NxKeyboard::NxKeyboardMgr::rightKeyPressed, &NxKeyboard::NxKeyboardMgr::rightKeyReleased); }
    static bool arrowsShown(QWidget& page)
    {
        auto* editor = page.findChild<NxBrightnessEditor*>();
        return editor->leftButton()->isVisibleTo(&page) && editor->rightButton()->isVisibleTo(&page);
    }
};

TEST_F(NxLcdPage, ShowsBrightnessAndAutomaticShutdownOnly)
{
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("DispConfLcd"));
    NxButton* brightness = label(*page, QStringLiteral("Brightness"));
    NxButton* automatic = label(*page, QStringLiteral("Automatic brightness"));
    NxButton* shutdown = label(*page, QStringLiteral("Automatic display shutdown"));
    ASSERT_TRUE(brightness && automatic && shutdown);
    EXPECT_TRUE(brightness->isVisibleTo(page.get()));
    EXPECT_TRUE(shutdown->isVisibleTo(page.get()));
    EXPECT_FALSE(automatic->isVisibleTo(page.get()));
    EXPECT_GT(shutdown->y() - brightness->y(), 2 * brightness->height() - 1) << "the hidden row keeps its place";
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(softKeyIs(k, k == 0 ? 55 : k == 1 ? 54 : k == 2 ? 125 : 0, k < 3, k == 2)) << k;
}

TEST_F(NxLcdPage, TheKeysStepTheLevelWithinItsRangeAndTheGaugeFollowsTheSettings)
{
    setLevel(11);
    auto page = build();
    select(1, 2);
    EXPECT_EQ(gauge(*page), 11);
    right();
    EXPECT_EQ(level(), 12);
    EXPECT_EQ(gauge(*page), 12);
    right();
    EXPECT_EQ(level(), 12) << "12 is the top";
    EXPECT_EQ(gauge(*page), 12);
    setLevel(0);
    EXPECT_EQ(gauge(*page), 0) << "a change made elsewhere";
    left();
    EXPECT_EQ(level(), 0) << "0 is the bottom";
    EXPECT_EQ(gauge(*page), 0);
}

TEST_F(NxLcdPage, ArrowsShowOnlyOnTheFocusedUnlockedBrightnessRow)
{
    auto page = build();
    select(1, 2);
    EXPECT_TRUE(arrowsShown(*page));
    EXPECT_TRUE(lit(label(*page, QStringLiteral("Brightness"))));
    select(3, 2);
    EXPECT_FALSE(arrowsShown(*page));
    EXPECT_TRUE(lit(label(*page, QStringLiteral("Automatic display shutdown"))));
    setPassword(QStringLiteral("lcd"));
    select(1, 2);
    EXPECT_FALSE(arrowsShown(*page));
    EXPECT_FALSE(lit(label(*page, QStringLiteral("Brightness"))));
}

TEST_F(NxLcdPage, AutomaticBrightnessDisablesTheLevelRowAndLeavesItsRow)
{
    auto page = build();
    conf()->setSelectedObjRow(2);
    page->updateAutomaticBrightnessState(true, 4);
    EXPECT_TRUE(label(*page, QStringLiteral("Brightness"))->isDisabled());
    EXPECT_FALSE(page->findChild<NxBrightnessEditor*>()->isEnabled());
    EXPECT_EQ(conf()->selectedObjRow(), 1) << "the hidden row never keeps the selection";
    page->updateAutomaticBrightnessState(false, 4);
    EXPECT_FALSE(label(*page, QStringLiteral("Brightness"))->isDisabled());
    EXPECT_TRUE(page->findChild<NxBrightnessEditor*>()->isEnabled());
}

TEST_F(NxLcdPage, TouchesReportColumnTwoAndTheSelectedGaugeAtRelease)
{
    auto page = build();
    select(3, 2);
    auto* gaugeWidget = page->findChild<NxView::NxWidget::NxBrightness*>();
    press(gaugeWidget);
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{1, 2}}));
    select(1, 2);
    objects.clear();
    press(gaugeWidget);
    EXPECT_TRUE(objects.empty());
    lift(gaugeWidget);
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{1, 2}}));
    objects.clear();
    touch(label(*page, QStringLiteral("Automatic display shutdown")));
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{3, 2}}));
}

} // namespace NxLcdPageTest
