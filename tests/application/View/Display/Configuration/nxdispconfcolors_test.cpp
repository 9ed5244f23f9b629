/*
 * Checks the colour page of the configuration menu: channel tags, colour editors and their arrows,
 * soft keys, reset button and title icon. Sub-menu 0 shows the voltage colours and sub-menu 1 the
 * current colours, and build() selects one before it creates the page. Colour changes go through
 * withLive() and settle(), while selection moves and signals emitted by hand are checked straight
 * away.
 */
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "View/Display/Configuration/nxdispconfcolors.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxcolor.h"
#include "View/Widget/nxcoloreditor.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "nxconfsystemtestsupport.h"

namespace NxColoursPageTest {

using NxView::NxDisp::NxDispConfColors;
using NxView::NxWidget::NxChannelIndicator;
using NxView::NxWidget::NxColorEditor;

// Colour slots alternate between the two sets: for channel c, counted from 0, slot 2c is the
// voltage colour and 2c + 1 the current colour. Slot 3 is therefore the current colour of the
// second channel.
class NxColoursPage : public NxConfSystemTest::NxConfSystemFixture {
protected:
    std::unique_ptr<NxDispConfColors> build(uint8_t subMenu = 0)
    {
        showPage(NxCtx::CONFIG_SUBMODE_DISPLAY, subMenu);
        auto page = std::make_unique<NxDispConfColors>(m_mgr.get(), m_menu.get(),
                                                       NxView::NxDisp::DISPLAY_CONF_DISPLAY_COLORS);
        page->show();
        settle();
        return page;
    }
    static QList<NxColorEditor*> editors(QWidget& page) { return page.findChildren<NxColorEditor*>(); }
    // The tag class has no meta-object of its own: found by its C++ type.
    static QList<NxChannelIndicator*> tags(QWidget& page)
    {
        QList<NxChannelIndicator*> found;
        // The search has to start from QWidget: without a meta-object of its own, the tag type
        // would be matched through that of its base class. The dynamic_cast then keeps the real
        // tags.
        for (QWidget* w : page.findChildren<QWidget*>())
            if (auto* tag = dynamic_cast<NxChannelIndicator*>(w))
                found.append(tag);
        return found;
    }
    // The rows whose colour editor shows its arrows, 2 to 5.
    static std::vector<int> rowsWithArrows(QWidget& page)
    {
        std::vector<int> rows;
        const QList<NxColorEditor*> all = editors(page);
        // One visible arrow is enough for a row to count. Row 1 is the night switch and has no
        // colour editor, so editor 0 is row 2 and editor 1 is row 3.
        for (int i = 0; i < all.size(); ++i)
            if (all.at(i)->leftButton()->isVisibleTo(&page) || all.at(i)->rightButton()->isVisibleTo(&page))
                rows.push_back(i + 2);
        return rows;
    }
    static void setDayColor(int slot, unsigned char index)
    {
        // The helper settles by itself, so callers can check the page right after it.
        withLive([&](NxConf::NxConfiguration& c) { c.colors(false)->setDayColor(NxConf::NxColorIndex(slot), index); });
        settle();
    }
};

TEST_F(NxColoursPage, OpensOnTheNightSwitchWithNoColourArrows)
{
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("Display"));
    EXPECT_EQ(conf()->selectedObjRow(), 1);
    EXPECT_EQ(conf()->selectedObjColumn(), 2);
    ASSERT_EQ(editors(*page).size(), 4);
    ASSERT_EQ(tags(*page).size(), 4);
    EXPECT_TRUE(rowsWithArrows(*page).empty());
    // Row 3 is the second colour editor. Its arrows must appear with the selection, without
    // settle().
    select(3, 2);
    EXPECT_EQ(rowsWithArrows(*page), (std::vector<int>{3}));
}

TEST_F(NxColoursPage, TagsShowTheActiveSetOfTheSubMenu)
{
    // Both colours are set before the page exists, so the first checks cover the initial fill and
    // the later ones the updates.
    setDayColor(0, 7);
    setDayColor(3, 9);
    auto page = build(0);
    EXPECT_EQ(tags(*page).at(0)->getColor(), NxConf::COLOR_MAP[7]) << "V1";
    EXPECT_EQ(tags(*page).at(0)->getText(), QStringLiteral("1"));
    EXPECT_EQ(tags(*page).at(3)->getText(), QStringLiteral("N"));
    showPage(NxCtx::CONFIG_SUBMODE_DISPLAY, 1);
    // The page is kept and refills its tags on this signal. Tag 1 then stops showing slot 2 and
    // shows slot 3, which holds colour 9.
    emit conf()->newSubMenu();
    EXPECT_EQ(tags(*page).at(1)->getColor(), NxConf::COLOR_MAP[9]) << "A2 once the current set is shown";
    setDayColor(1, 12);
    EXPECT_EQ(tags(*page).at(0)->getColor(), NxConf::COLOR_MAP[12]) << "a step reaches the tag";
    // Slot 2 is the same channel as slot 3 but in the voltage set, so tag 1 must keep colour 9
    // while the current set is shown.
    setDayColor(2, 13);
    EXPECT_EQ(tags(*page).at(1)->getColor(), NxConf::COLOR_MAP[9]) << "a voltage step leaves the current set";
}

TEST_F(NxColoursPage, TheDefaultsKeyIsOfferedOnlyForAChangedSet)
{
    auto page = build(0);
    EXPECT_TRUE(softKeyIs(6, 62, false, false)) << "defaults shown";
    // Keys 0 and 1 stand for the two sub-menus. Both are enabled, but only the one being shown is
    // highlighted.
    EXPECT_TRUE(softKeyIs(0, 55, true, true));
    EXPECT_TRUE(softKeyIs(1, 54, true, false));
    EXPECT_TRUE(softKeyIs(2, 125, true, false));
    EXPECT_TRUE(softKeyIs(3, 0, false, false));
    setDayColor(0, 3);
    EXPECT_TRUE(softKeyIs(6, 61, true, false)) << "one colour changed";
    // The first argument is the set reported on. The page shows set 0, so a report on set 1 is
    // ignored: key 6 keeps icon 61 here and icon 62 after the second report below.
    page->manageDeleteMenu(1, true);
    EXPECT_TRUE(softKeyIs(6, 61, true, false)) << "a report on the current set changes nothing here";
    withLive([](NxConf::NxConfiguration& c) { c.colors(false)->setDefaultVColors(); });
    settle();
    EXPECT_TRUE(softKeyIs(6, 62, false, false)) << "defaults restored";
    page->manageDeleteMenu(1, false);
    EXPECT_TRUE(softKeyIs(6, 62, false, false)) << "nor does a report of a changed current set";
}

TEST_F(NxColoursPage, NightModeRefillsFromTheNightSet)
{
    auto page = build(0);
    unsigned char night[4] = {};
    withLive([&](NxConf::NxConfiguration& c) {
        // The voltage colours sit in the even slots, so i = 0 to 3 reads slots 0, 2, 4 and 6.
        for (int i = 0; i < 4; ++i)
            night[i] = c.colors(false)->nightColor(NxConf::NxColorIndex(i * 2));
        // Slot 4 belongs to i = 2, so the expected array gets the same value 21. The loop has
        // already filled that entry with the earlier colour.
        c.colors(false)->setNightColor(NxConf::NxColorIndex(4), 21);
        night[2] = 21;
        c.colors(false)->setNightModeActivated(true);
    });
    settle();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tags(*page).at(i)->getColor(), NxConf::COLOR_MAP[night[i]]) << i;
}

TEST_F(NxColoursPage, AResetRequestHidesTheArrowsOfEveryMove)
{
    auto page = build(0);
    select(3, 2);
    setDayColor(2, 5);
    // The flag is set before the signal, so that it already holds when the page handles the
    // request, and later moves can see it too.
    conf()->setDeleteSelected(true);
    emit conf()->deleteRequested(true);
    EXPECT_TRUE(page->findChild<NxView::NxWidget::NxResetButton*>()->isVisibleTo(page.get()));
    EXPECT_EQ(rowsWithArrows(*page), (std::vector<int>{3})) << "right after the request, as the focus sets them";
    // While the reset is selected, moving to row 4 shows no arrows. They come back on row 4 as
    // soon as the request is withdrawn below.
    select(4, 2);
    EXPECT_TRUE(rowsWithArrows(*page).empty());
    conf()->setDeleteSelected(false);
    emit conf()->deleteRequested(false);
    EXPECT_EQ(rowsWithArrows(*page), (std::vector<int>{4}));
}

TEST_F(NxColoursPage, ALockRemovesTheHighlightButNotTheArrows)
{
    auto page = build(0);
    select(2, 2);
    // Both looks are read while the page is unlocked, with row 2 selected, to serve as references.
    // The ASSERT makes sure they differ, as the check under the lock would otherwise prove
    // nothing.
    const QString focused = editors(*page).at(0)->color()->styleSheet();
    const QString unfocused = editors(*page).at(1)->color()->styleSheet();
    ASSERT_NE(focused, unfocused);
    setPassword(QStringLiteral("secret"));
    select(3, 2);
    EXPECT_EQ(editors(*page).at(1)->color()->styleSheet(), unfocused) << "no highlight while locked";
    EXPECT_EQ(rowsWithArrows(*page), (std::vector<int>{3}));
    select(1, 2);
    EXPECT_FALSE(lit(page->findChildren<NxView::NxWidget::NxLineEditor*>().at(0)));
}

TEST_F(NxColoursPage, ASecondTouchOnTheSelectedSwatchReportsAtRelease)
{
    auto page = build(0);
    select(3, 2);
    // Row 3 is already selected, so the press alone reports nothing and the object (row 3, column
    // 2) comes with the release. The swatch of row 4 below is not selected and reports at the
    // press.
    press(editors(*page).at(1)->color());
    EXPECT_TRUE(objects.empty());
    lift(editors(*page).at(1)->color());
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{3, 2}}));
    objects.clear();
    press(editors(*page).at(2)->color());
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{4, 2}})) << "another swatch at the press";
    objects.clear();
    // The label is column 1 of row 1, while the switch itself is column 2, where the page opens.
    touch(page->findChildren<NxView::NxWidget::NxButton*>().at(0));
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{1, 1}})) << "the night-mode label";
}

TEST_F(NxColoursPage, TheTitleNamesTheCurrentProfileByItsIcon)
{
    auto iconShown = [](QWidget& page) {
        auto* title = page.findChild<NxView::NxWidget::NxTitle*>();
        const QList<QLabel*> labels = title->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        // The profile icon is the fourth label directly under the title. The size is tested first
        // so that at(3) is never reached on a shorter list.
        return labels.size() == 4 && labels.at(3)->isVisibleTo(title);
    };
    {
        auto page = build(0);
        EXPECT_TRUE(iconShown(*page));
    }
    // Without a current profile there is no icon to show. The page is built again after the
    // change, so this covers the initial fill and not an update.
    withLive([](NxConf::NxConfiguration& c) { c.profile(false)->setCurrentProfile(NxConf::PROFILE_NONE); });
    settle();
    auto page = build(0);
    EXPECT_FALSE(iconShown(*page));
}

} // namespace NxColoursPageTest
