#include "Configuration/Sections/nxconfdatetime.h"
#include "View/Display/Configuration/nxdispconftimewindows.h"
#include "View/Widget/nxcheckboxlabel.h"
#include "View/Widget/nxtitle.h"
#include "nxconfenergytestsupport.h"

namespace NxTimeWindowsPageTest {

using NxView::NxDisp::NxDispConfTimeWindows;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxCheckboxLabel;
using NxView::NxWidget::NxLineEditor;

class NxTimeWindowsPage : public NxConfEnergyTest::NxConfEnergyFixture {
protected:
    std::unique_ptr<NxDispConfTimeWindows> build(uint8_t subPage = 1)
    {
        showGroup(NxCtx::CONFIG_SUBMODE_ENERGY, 1);
        conf()->setSubPage(subPage);
        auto page = std::make_unique<NxDispConfTimeWindows>(m_mgr.get(), m_menu.get(),
                                                            NxView::NxDisp::DISPLAY_CONF_ENERGY_TIME_WINDOWS);
        page->show();
        settle();
        return page;
    }
    static void setFormat(NxConf::TimeFormat format)
    {
        withLive([&](NxConf::NxConfiguration& c) {
            EXPECT_EQ(c.dateTime(false)->setTimeFormat(NxConf::NxTimeFormat(format)), 0);
        });
    }
    // Rows 1, 3, 4 and 5; row 2 has the day boxes instead.
    static NxLineEditor* editor(NxDispConfTimeWindows& page, int row)
    {
        const int index[] = {0, 0, 0, 1, 2, 3};
        return page.findChildren<NxLineEditor*>().at(index[row]);
    }
    static NxButton* label(NxDispConfTimeWindows& page, int row)
    {
        QList<NxButton*> labels;
        for (NxButton* b : page.findChildren<NxButton*>())
            if (b->parent() && !qobject_cast<NxLineEditor*>(b->parent()) && b->text().size() > 3)
                labels << b;
        return labels.at(row - 1);
    }
    static QList<NxCheckboxLabel*> days(NxDispConfTimeWindows& page) { return page.findChildren<NxCheckboxLabel*>(); }
    static QString pageIndex(NxDispConfTimeWindows& page)
    {
        for (QLabel* l : page.findChildren<QLabel*>())
            if (l->text().endsWith(QStringLiteral("/8")))
                return l->text();
        return QString();
    }
    static NxView::NxIconId titleIcon(NxDispConfTimeWindows& page)
    {
        return page.findChildren<NxView::NxWidget::NxTitle*>().value(0)->titleIconId();
    }
    void setWindow(uint8_t i, NxConf::NxBillingTimeWindow w)
    {
        changeEnergy([&](NxConf::NxConfEnergy& e) { EXPECT_EQ(e.setBillingTimeWindow(i, w), 0); });
    }
};

TEST_F(NxTimeWindowsPage, StartTextsFollowTheTimeFormat)
{
    struct Case {
        NxConf::TimeFormat format;
        uint8_t hour;
        const char* text;
    };
    const Case cases[] = {{NxConf::TIME_FORMAT_AM_PM, 0, "12AM"}, {NxConf::TIME_FORMAT_AM_PM, 11, "11AM"},
                          {NxConf::TIME_FORMAT_AM_PM, 12, "12PM"}, {NxConf::TIME_FORMAT_AM_PM, 13, "1PM"},
                          {NxConf::TIME_FORMAT_AM_PM, 23, "11PM"}, {NxConf::TIME_FORMAT_24H, 0, "0h"},
                          {NxConf::TIME_FORMAT_24H, 13, "13h"}};
    for (Case c : cases) {
        setFormat(c.format);
        NxConf::NxBillingTimeWindow w;
        w.startingHour = c.hour;
        w.duration = 1;
        setWindow(0, w);
        auto page = build();
        EXPECT_EQ(editor(*page, 3)->text(), QString::fromLatin1(c.text)) << int(c.hour);
    }
}

TEST_F(NxTimeWindowsPage, WindowOfTheSubPageShowsAndOthersAreIgnored)
{
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("DispConfTimeWindows"));
    EXPECT_EQ(conf()->selectedObjRow(), 1);
    EXPECT_EQ(conf()->selectedObjColumn(), 2) << "entry selects the Enabled value";
    ASSERT_EQ(days(*page).size(), 7);
    // Whole, or the short form where the seven whole names do not fit beside the labels.
    EXPECT_TRUE(days(*page).at(2)->getText() == QStringLiteral("Wednesday") ||
                days(*page).at(2)->getText() == QStringLiteral("Wed"))
        << days(*page).at(2)->getText().toStdString();
    EXPECT_EQ(pageIndex(*page), QStringLiteral("1/8"));
    EXPECT_EQ(titleIcon(*page), 37);

    NxConf::NxBillingTimeWindow w;
    w.startingHour = 0;
    w.duration = 24;
    w.specificTariff = 5;
    w.wednesday = true;
    w.enabled = true;
    setWindow(0, w);
    EXPECT_EQ(editor(*page, 4)->text(), QStringLiteral("24h"));
    EXPECT_EQ(editor(*page, 5)->text(), QStringLiteral("5.0000"));
    EXPECT_TRUE(days(*page).at(2)->ischecked());
    EXPECT_FALSE(days(*page).at(1)->ischecked());

    const QImage before = grab(*page);
    NxConf::NxBillingTimeWindow other;
    other.startingHour = 7;
    other.duration = 3;
    other.specificTariff = 1.5;
    other.monday = true;
    setWindow(2, other);
    EXPECT_EQ(grab(*page), before) << "window 3 on sub-page 1 changes nothing";

    conf()->setSubPage(3);
    emit conf()->newSubPage();
    EXPECT_EQ(pageIndex(*page), QStringLiteral("3/8"));
    EXPECT_EQ(titleIcon(*page), 39);
    EXPECT_EQ(editor(*page, 4)->text(), QStringLiteral("3h"));
    EXPECT_EQ(editor(*page, 5)->text(), QStringLiteral("1.5000"));
    EXPECT_TRUE(days(*page).at(0)->ischecked());

    conf()->setSubPage(5);
    emit conf()->newSubPage();
    EXPECT_EQ(pageIndex(*page), QStringLiteral("5/8"));
    EXPECT_EQ(titleIcon(*page), 41);

    conf()->setSubPage(9);
    emit conf()->newSubPage();
    EXPECT_EQ(pageIndex(*page), QStringLiteral("9/8"));
    EXPECT_EQ(titleIcon(*page), 41) << "outside 1 to 8 the icon stays";

    // Built on another sub-page: that window, but the first title until the next change.
    auto fifth = build(3);
    EXPECT_EQ(editor(*fifth, 4)->text(), QStringLiteral("3h"));
    EXPECT_EQ(pageIndex(*fifth), QStringLiteral("1/8"));
    EXPECT_EQ(titleIcon(*fifth), 37);
}

TEST_F(NxTimeWindowsPage, DaysSelectAtOnceOrActOnReleaseWhenSelected)
{
    auto page = build();
    select(2, 4);
    press(days(*page).at(2));
    EXPECT_TRUE(objects.empty()) << "the selected box acts on release";
    lift(days(*page).at(2));
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{2, 4}}));
    select(1, 2);
    objects.clear();
    press(days(*page).at(2));
    lift(days(*page).at(2));
    touch(label(*page, 4));
    touch(editor(*page, 5)->label());
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{2, 4}, {4, 1}, {5, 2}}));
}

TEST_F(NxTimeWindowsPage, FocusOnTheDaysRow)
{
    auto page = build();
    select(2, 1);
    EXPECT_TRUE(lit(label(*page, 2)));
    for (NxCheckboxLabel* d : days(*page))
        EXPECT_FALSE(d->getHighlight());
    select(2, 4);
    EXPECT_TRUE(lit(label(*page, 2)));
    EXPECT_TRUE(days(*page).at(2)->getHighlight());
    EXPECT_FALSE(days(*page).at(3)->getHighlight());
    select(3, 2);
    EXPECT_TRUE(lit(editor(*page, 3)));
    EXPECT_FALSE(days(*page).at(2)->getHighlight());
}

TEST_F(NxTimeWindowsPage, CountingDisablesEveryRowAndBox)
{
    auto page = build();
    setCounting(NxCtx::COUNTING_RUNNING);
    for (int r : {1, 3, 4, 5})
        EXPECT_TRUE(editor(*page, r)->isDisabled()) << r;
    for (int r = 1; r <= 5; ++r)
        EXPECT_TRUE(label(*page, r)->isDisabled()) << r;
    for (NxCheckboxLabel* d : days(*page))
        EXPECT_TRUE(d->isEnabled() == false);
    setWindow(0, NxConf::NxBillingTimeWindow{});
    for (NxCheckboxLabel* d : days(*page))
        EXPECT_FALSE(d->getEnabled()) << "a window shown while counting is untouchable";
    select(2, 2);
    objects.clear();
    touch(days(*page).at(0));
    EXPECT_TRUE(objects.empty());
    setCounting(NxCtx::COUNTING_IDLE);
    EXPECT_FALSE(editor(*page, 1)->isDisabled());
    EXPECT_FALSE(days(*page).at(0)->getEnabled()) << "until the next window update";
    setWindow(0, NxConf::NxBillingTimeWindow{});
    EXPECT_TRUE(days(*page).at(0)->getEnabled());
}

TEST_F(NxTimeWindowsPage, SoftKeysPageThroughTheWindows)
{
    auto page = build();
    expectSoftKeys({{0, 141, false}, {1, 36, true}, {2, 160, false}, {3, 158, false}, {4, 0, false}, {5, 0, false},
                    {6, 0, false}, {7, 0, false}});
    select(5);
    fillPopUp({"0", "0", "0", "5", ".", "0", "0", "0", "0", ""});
    conf()->setEditionMode(true);
    auto* popup = editPopupOf(*page);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(fieldWidths(popup, 10).size(), 10);
    page->updateMenuButtons();
    expectSoftKeys({{0, 0, false}, {1, 0, false}, {2, 0, false}, {3, 0, false}});
    conf()->setEditionMode(false);
}

TEST_F(NxTimeWindowsPage, Screenshots)
{
    NxConf::NxBillingTimeWindow w;
    w.enabled = true;
    w.startingHour = 13;
    w.duration = 4;
    w.specificTariff = 0.2345;
    w.monday = w.wednesday = w.friday = true;
    setWindow(0, w);
    showGroup(NxCtx::CONFIG_SUBMODE_ENERGY, 1);
    conf()->setSubPage(1);
    setFormat(NxConf::TIME_FORMAT_AM_PM);
    EXPECT_EQ(screen(NxView::NxDisp::DISPLAY_CONF_ENERGY_TIME_WINDOWS, QStringLiteral("conf_windows_12h.png")).size(),
              QSize(800, 480));
    setFormat(NxConf::TIME_FORMAT_24H);
    screen(NxView::NxDisp::DISPLAY_CONF_ENERGY, QStringLiteral("unused.png"));
    screen(NxView::NxDisp::DISPLAY_CONF_ENERGY_TIME_WINDOWS, QStringLiteral("conf_windows_24h.png"));
    setCounting(NxCtx::COUNTING_RUNNING);
    screen(NxView::NxDisp::DISPLAY_CONF_ENERGY, QStringLiteral("unused.png"));
    screen(NxView::NxDisp::DISPLAY_CONF_ENERGY_TIME_WINDOWS, QStringLiteral("conf_windows_locked.png"));
    setCounting(NxCtx::COUNTING_IDLE);
}

} // namespace NxTimeWindowsPageTest
