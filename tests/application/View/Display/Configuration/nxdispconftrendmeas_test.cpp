/*
 * Drives the trend measure page, both for the four live configurations and for the monitoring
 * profile being edited. Sub-page 1 is a grid of check boxes, six rows by eight columns; sub-pages
 * 2 and 3 list three quantities each with a harmonic range. The helpers place the context on a
 * sub-page, row and column, choose the configuration and only then build the page. Tests then send
 * keys through the context, touches through the widgets or changes through the settings, and
 * compare boxes, footer, soft keys and lock state.
 */
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Container/Alarm/nxcontalarmvalid.h"
#include "Container/Trend/nxconttrendvalid.h"
#include "Context/nxcontexthistoryitem.h"
#include "View/Display/Configuration/nxdispconfmonitortrendmeas.h"
#include "View/Display/Configuration/nxdispconftrendmeas.h"
#include "View/Widget/nxcheckboxlabel.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxtexticontextbutton.h"
#include "View/Widget/nxtitle.h"
#include "nxconfrecordingtestsupport.h"

#include <QLabel>

namespace nx_dispconftrendmeastest {

using NxView::NxDisp::NxDispConfMonitorTrendMeas;
using NxView::NxDisp::NxDispConfTrendMeas;
using NxView::NxWidget::NxCheckboxLabel;
using NxView::NxWidget::NxIconButton;
using NxView::NxWidget::NxTextIconTextButton;

constexpr uint8_t SUB_MONITOR_TREND = 7;

class TrendPage : public NxConfRecordingTest::NxConfRecordingFixture {
protected:
    std::unique_ptr<NxDispConfTrendMeas> openPage(uint8_t subPage = 1, uint8_t configuration = 1, uint8_t row = 1,
                                                  uint8_t column = 1)
    {
        // The context is placed and the configuration chosen before build(), so the page comes up
        // on the right data. Rows, columns, sub-pages and configurations all count from 1.
        open(NxCtx::CONFIG_SUBMODE_TREND, 0, subPage, row, column);
        conf()->setTrendConfigurationId(configuration);
        return build<NxDispConfTrendMeas>(NxView::NxDisp::DISPLAY_CONF_TREND_MEASURES);
    }
    std::unique_ptr<NxDispConfTrendMeas> openMonitorPage(uint8_t subPage = 1, uint8_t row = 1, uint8_t column = 1)
    {
        open(NxCtx::CONFIG_SUBMODE_MONITORING, SUB_MONITOR_TREND, subPage, row, column);
        conf()->setTrendConfigurationId(1);
        // The display id decides which class is built: this call returns the monitoring page
        // through its base type, which a later test confirms with a dynamic_cast.
        return build<NxDispConfTrendMeas>(NxView::NxDisp::DISPLAY_CONF_MONITOR_TREND_MEAS);
    }
    // On sub-page 1 the list runs row by row and includes hidden boxes, so row r and column c are
    // at (r - 1) * 8 + (c - 1). Row 2, column 5 is index 12.
    static QList<NxCheckboxLabel*> boxes(QWidget& page) { return page.findChildren<NxCheckboxLabel*>(); }
    // The quantity boxes of sub-pages 2 and 3 (the odd-only boxes are the "Odd only" ones).
    static QList<NxCheckboxLabel*> rowBoxes(QWidget& page, bool odd)
    {
        QList<NxCheckboxLabel*> out;
        // Keeps the boxes whose "Odd only" text matches the requested kind. One call therefore
        // returns either the quantities or the odd-only boxes, in row order.
        for (NxCheckboxLabel* b : boxes(page))
            if ((b->getText() == QStringLiteral("Odd only")) == odd)
                out << b;
        return out;
    }
    static QList<NxTextIconTextButton*> ranges(QWidget& page) { return page.findChildren<NxTextIconTextButton*>(); }
    static QList<NxIconButton*> enters(QWidget& page)
    {
        QList<NxIconButton*> out;
        // Leaves out buttons that sit directly in an edit popup, so the index stays the row index
        // even while a range is being edited.
        for (NxIconButton* b : page.findChildren<NxIconButton*>())
            if (!qobject_cast<NxView::NxWidget::NxEditPopup*>(b->parentWidget()))
                out << b;
        return out;
    }
    static QStringList rangeTexts(NxTextIconTextButton* b)
    {
        QStringList texts;
        // Empty labels are dropped, which leaves the first and last rank as entries 0 and 1.
        for (QLabel* l : b->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                texts << l->text();
        return texts;
    }
    static bool footerShows(QWidget& page, QString const& text)
    {
        // Requires the label to be visible within the page, since a footer text that exists but is
        // hidden must not count.
        for (QLabel* l : page.findChildren<QLabel*>())
            if (l->text() == text && l->isVisibleTo(&page))
                return true;
        return false;
    }
    static NxView::NxWidget::NxTitle* titleOf(QWidget& page) { return page.findChild<NxView::NxWidget::NxTitle*>(); }
    static void setProgrammedConfiguration(NxConf::NxTrendNumberType::Enum id)
    {
        // The setter returns 0 when it accepts the value, so a refused set-up fails here and not
        // later in a puzzling way.
        withLive([&](NxConf::NxConfiguration& c) { EXPECT_EQ(c.progTrend(false)->setTrendConfigurationId(id), 0); });
    }
    // Marks a quantity as recorded in a live configuration; it does not move the focus. The
    // configuration counts from 1 as on screen, and 1 is subtracted for the settings, so
    // configuration 1 is trend(0).
    static void select(int configuration, NxConf::GlobalType meas, bool on)
    {
        withLive([&](NxConf::NxConfiguration& c) {
            EXPECT_EQ(c.trend(static_cast<signed char>(configuration - 1), false)->setSelectedMeas(NxConf::NxGlobalType(meas), on), 0);
        });
    }
    static std::vector<int> litBoxes(QWidget& page)
    {
        std::vector<int> lit;
        // Gathers every lit index rather than the first, so a test also notices a second box left
        // lit by mistake.
        const auto all = boxes(page);
        for (int i = 0; i < all.size(); ++i)
            if (all.at(i)->getHighlight())
                lit.push_back(i);
        return lit;
    }
};

// The title of one box depends on the power factor symbol in the settings. The symbol is stored
// before each page is built, so each title is read afresh.
TEST_F(TrendPage, PowerFactorSymbolTitlesTheFundamentalFactor)
{
    struct Case {
        int symbol;
        const char* title;
    };
    for (Case c : {Case{1, "cos phi"}, Case{2, "DPF"}, Case{3, "PF1"}}) {
        withLive([&](NxConf::NxConfiguration& conf) {
            conf.rtValues(false)->setPowerFactorSymbol(NxConf::NxPowerFactorSymbol(NxConf::PowerFactorSymbol(c.symbol)));
        });
        auto page = openPage();
        ASSERT_EQ(boxes(*page).size(), 48);
        // Row 5, column 2.
        EXPECT_EQ(boxes(*page).at(4 * 8 + 1)->getText(), QString::fromLatin1(c.title)) << c.symbol;
    }
}

// The grid holds 48 boxes, but four places have no quantity and stay hidden. They still take up an
// index, which keeps the row and column arithmetic valid.
TEST_F(TrendPage, StandardGridHidesItsHolesAndLocksTheFrequency)
{
    select(1, NxConf::GT_Vthdr, true);
    auto page = openPage();
    EXPECT_EQ(page->objectName(), QStringLiteral("DispConfTrendMeasures"));
    const auto all = boxes(*page);
    ASSERT_EQ(all.size(), 48);
    for (int hole : {4 * 8 + 3, 4 * 8 + 5, 5 * 8 + 4, 5 * 8 + 5})
        EXPECT_FALSE(all.at(hole)->isVisibleTo(page.get())) << hole;
    EXPECT_EQ(all.at(0)->getText(), QStringLiteral("Urms"));
    EXPECT_EQ(all.at(47)->getText(), QStringLiteral("FK"));
    // Index 36 is row 5, column 5. This box is checked and disabled whatever the configuration
    // holds.
    NxCheckboxLabel* hz = all.at(4 * 8 + 4);
    EXPECT_EQ(hz->getText(), QStringLiteral("Hz"));
    EXPECT_TRUE(hz->ischecked()) << "the frequency is always recorded";
    EXPECT_FALSE(hz->getEnabled());
    EXPECT_TRUE(all.at(0)->getEnabled());
    EXPECT_TRUE(all.at(14)->ischecked()) << "Vthdr";
    EXPECT_TRUE(footerShows(*page, QStringLiteral("1/3")));
    EXPECT_TRUE(footerShows(*page, QStringLiteral("1/4")));
    EXPECT_EQ(titleOf(*page)->titleText(), QStringLiteral("TREND MODE"));
    EXPECT_EQ(titleOf(*page)->titleIconId(), 232);
    // A touch on a hole reaches nothing: it is not shown.
    std::vector<std::pair<int, int>> touched;
    QObject::connect(page.get(), &NxView::NxDisp::NxDisplay::tsObjectPressed,
                     [&](uint8_t r, uint8_t c) { touched.emplace_back(r, c); });
    // Index 9 is row 2, column 2. It is not the selected box, so the press alone reports {2, 2}.
    QTest::mousePress(all.at(9), Qt::LeftButton);
    QTest::mousePress(hz, Qt::LeftButton);
    EXPECT_EQ(touched, (std::vector<std::pair<int, int>>{{2, 2}})) << "the disabled frequency sends nothing";
}

// Focus follows the row and column carried by the selection signal, and a pair outside the six by
// eight grid lights nothing.
TEST_F(TrendPage, FocusFollowsTheSelectedRowAndColumn)
{
    auto page = openPage();
    EXPECT_EQ(litBoxes(*page), std::vector<int>{0});
    // Down then right four times, through the context's own handlers: (2, 5) is "Vcf".
    conf()->manageDownKeyPressed();
    conf()->manageDownKeyReleased();
    for (int i = 0; i < 4; ++i) {
        conf()->manageRightKeyPressed();
        conf()->manageRightKeyReleased();
    }
    ASSERT_EQ(conf()->selectedObjRow(), 2);
    ASSERT_EQ(conf()->selectedObjColumn(), 5);
    EXPECT_EQ(litBoxes(*page), std::vector<int>{12});
    EXPECT_EQ(boxes(*page).at(12)->getText(), QStringLiteral("Vcf"));
    // Outside the grid nothing is lit, until the next selection.
    emit conf()->newObjectSelected(0, 0);
    EXPECT_TRUE(litBoxes(*page).empty());
    emit conf()->newObjectSelected(7, 1);
    EXPECT_TRUE(litBoxes(*page).empty());
    conf()->manageLeftKeyPressed();
    conf()->manageLeftKeyReleased();
    // The two signals sent by hand did not move the context's own selection. It is still at (2,
    // 5), so one step left gives (2, 4), index 11.
    EXPECT_EQ(litBoxes(*page), std::vector<int>{11});
}

// Follows one harmonic range from the settings to the row, through the popup and back. Row 2 holds
// V-h, whose range starts as 1 to 50 and is shown with three digits.
TEST_F(TrendPage, HarmonicRangesAndOddRanks)
{
    withLive([](NxConf::NxConfiguration& c) {
        NxConf::NxConfTrend* t = c.trend(0, false);
        EXPECT_EQ(t->setFirstHarmonic(NxConf::NxGlobalType(NxConf::GT_V_h), 1), 0);
        EXPECT_EQ(t->setLastHarmonic(NxConf::NxGlobalType(NxConf::GT_V_h), 50), 0);
        EXPECT_EQ(t->setOddHarmonicsOnly(NxConf::NxGlobalType(NxConf::GT_A_h), 1), 0);
        EXPECT_EQ(t->setOddHarmonicsOnly(NxConf::NxGlobalType(NxConf::GT_V_h), 0), 0);
    });
    auto page = openPage(2, 1, 2, 1);
    const auto quantities = rowBoxes(*page, false);
    ASSERT_EQ(quantities.size(), 3);
    EXPECT_EQ(quantities.at(0)->getText(), QStringLiteral("U-h"));
    EXPECT_EQ(quantities.at(1)->getText(), QStringLiteral("V-h"));
    EXPECT_EQ(rangeTexts(ranges(*page).at(1)), (QStringList{"001", "050"}));
    EXPECT_EQ(ranges(*page).at(1)->iconId(), 240);
    EXPECT_TRUE(rowBoxes(*page, true).at(2)->ischecked());
    EXPECT_FALSE(rowBoxes(*page, true).at(1)->ischecked());
    EXPECT_TRUE(quantities.at(1)->getHighlight());

    // A range change of the shown configuration arrives queued.
    withLive([](NxConf::NxConfiguration& c) {
        EXPECT_EQ(c.trend(0, false)->setLastHarmonic(NxConf::NxGlobalType(NxConf::GT_U_h), 25), 0);
    });
    settle();
    // value(1) returns an empty string when the entry is missing, so a broken row fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(rangeTexts(ranges(*page).at(0)).value(1), QStringLiteral("025"));
    // Another configuration's change leaves the page as it is.
    const QImage before = grab(*page);
    // trend(1) is configuration 2, while the page shows configuration 1. Comparing whole images
    // catches any redraw, not just a changed range text.
    withLive([](NxConf::NxConfiguration& c) {
        EXPECT_EQ(c.trend(1, false)->setLastHarmonic(NxConf::NxGlobalType(NxConf::GT_U_h), 40), 0);
        EXPECT_EQ(c.trend(1, false)->setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_U_h), true), 0);
    });
    settle();
    EXPECT_EQ(grab(*page), before);

    // Column 2 lights the range and shows its enter button; enter opens the range pop-up.
    conf()->manageRightKeyPressed();
    conf()->manageRightKeyReleased();
    EXPECT_TRUE(enters(*page).at(1)->isVisibleTo(page.get()));
    EXPECT_FALSE(enters(*page).at(0)->isVisibleTo(page.get()));
    conf()->manageEnterKeyPressed();
    conf()->manageEnterKeyReleased();
    auto* popup = page->findChild<NxView::NxWidget::NxEditPopup*>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->findChild<NxView::NxWidget::NxTitle*>()->titleText().endsWith(QStringLiteral("V-h")));
    expectKeys({}, "range pop-up");
    {
        // A page built again while editing reopens the pop-up, named after the row.
        auto again = build<NxDispConfTrendMeas>(NxView::NxDisp::DISPLAY_CONF_TREND_MEASURES);
        // This second page lives only inside the block. The first page and its popup stay open and
        // receive the keys that follow.
        auto* reopened = again->findChild<NxView::NxWidget::NxEditPopup*>();
        ASSERT_NE(reopened, nullptr);
        EXPECT_TRUE(reopened->findChild<NxView::NxWidget::NxTitle*>()->titleText().endsWith(QStringLiteral("V-h")));
    }
    conf()->manageUpKeyPressed();
    conf()->manageUpKeyReleased();
    // One up step takes the first rank from 1 to 2. The field has to be read before enter, because
    // that closes the popup and ends the life of this pointer.
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("Field0"))->text(), QStringLiteral("002"));
    conf()->manageEnterKeyPressed();
    conf()->manageEnterKeyReleased();
    settle();
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxEditPopup*>(), nullptr);
    EXPECT_EQ(rangeTexts(ranges(*page).at(1)), (QStringList{"002", "050"}));
}

// Sub-page 3 has no odd-only boxes, so its columns end at 2. An enter button shows only while the
// focus is on the range of its row.
TEST_F(TrendPage, InterHarmonicEnterButtonsWaitForColumnTwo)
{
    auto page = openPage(3, 1, 1, 1);
    ASSERT_EQ(enters(*page).size(), 3);
    EXPECT_TRUE(rowBoxes(*page, true).isEmpty()) << "no odd-only column";
    EXPECT_EQ(rowBoxes(*page, false).at(0)->getText(), QStringLiteral("U-ih"));
    for (NxIconButton* e : enters(*page))
        EXPECT_FALSE(e->isVisibleTo(page.get()));
    emit conf()->newObjectSelected(3, 2);
    EXPECT_TRUE(enters(*page).at(2)->isVisibleTo(page.get()));
    EXPECT_TRUE(ranges(*page).at(2)->property("itemFocused").toBool());
    emit conf()->newObjectSelected(3, 3);
    for (NxIconButton* e : enters(*page))
        EXPECT_FALSE(e->isVisibleTo(page.get())) << "column 3 lights nothing here";
    EXPECT_TRUE(footerShows(*page, QStringLiteral("3/3")));
}

// A quantity whose trend is reported invalid is drawn in the error colour, and becomes normal
// again when the next container reports it valid.
TEST_F(TrendPage, TrendValidityMarksQuantitiesRed)
{
    auto page = openPage();
    NxCheckboxLabel* vthdr = boxes(*page).at(14);
    ASSERT_EQ(vthdr->getText(), QStringLiteral("Vthdr"));
    NxContainer::NxContTrendValid valid;
    valid.setMeasTrendValid(NxConf::GT_Vthdr, false);
    NxContainer::NxContAlarmValid alarm;
    page->updateContainer(&alarm);
    EXPECT_FALSE(drawsIn(vthdr, colors().getError())) << "an alarm container is ignored";
    page->updateContainer(&valid);
    EXPECT_TRUE(drawsIn(vthdr, colors().getError()));
    // The neighbouring box must stay unmarked, which shows that the mark goes to the right
    // quantity and not to the whole grid.
    EXPECT_FALSE(drawsIn(boxes(*page).at(13), colors().getError()));
    valid.setMeasTrendValid(NxConf::GT_Vthdr, true);
    page->updateContainer(&valid);
    EXPECT_FALSE(drawsIn(vthdr, colors().getError()));
}

// A page built during any running trend starts locked. At the next status change it compares its
// own configuration with the one being recorded, and unlocks if they differ.
TEST_F(TrendPage, RunningTrendLocksOnlyItsConfigurationAfterTheNextStatus)
{
    setProgrammedConfiguration(NxConf::NxTrendNumberType::TREND_2);
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IN_PROGRESS);
    auto third = openPage(1, 3);
    EXPECT_FALSE(boxes(*third).at(0)->getEnabled()) << "built locked on any running trend";
    EXPECT_TRUE(litBoxes(*third).empty()) << "a disabled box is not lit";
    // The trend status itself is left alone. The monitoring status is moved through two values
    // that do not lock, just to make the page evaluate the statuses again.
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IDLE);
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_NOT_READY);
    EXPECT_TRUE(boxes(*third).at(0)->getEnabled()) << "configuration 3 does not record";
    EXPECT_FALSE(boxes(*third).at(4 * 8 + 4)->getEnabled()) << "Hz";
    EXPECT_EQ(litBoxes(*third), std::vector<int>{0});
    third.reset();

    auto second = openPage(1, 2);
    EXPECT_EQ(titleOf(*second)->titleIconId(), 233);
    EXPECT_TRUE(footerShows(*second, QStringLiteral("2/4")));
    // A recording that is stopping still counts as running, so configuration 2 stays locked until
    // the status is idle.
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_STOPPING);
    EXPECT_FALSE(boxes(*second).at(0)->getEnabled()) << "configuration 2 records";
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IDLE);
    EXPECT_TRUE(boxes(*second).at(0)->getEnabled());
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IN_PROGRESS);
    EXPECT_FALSE(boxes(*second).at(0)->getEnabled()) << "a monitoring recording locks every configuration";
}

// Each entry gives key index, icon number, enabled and lit. With a password, keys 6 and 7 keep
// their icons but are disabled, while the other keys stay usable.
TEST_F(TrendPage, SoftKeysAndThePassword)
{
    auto page = openPage();
    expectKeys({{0, 207, true, true},
                {1, 181, true, false},
                {2, 160, true, false},
                {3, 158, true, false},
                {4, 239, true, false},
                {5, 238, true, false},
                {6, 47, true, false},
                {7, 50, true, false}},
               "display 46");
    withLive([](NxConf::NxConfiguration& c) { c.system(false)->setPassword(QStringLiteral("42")); });
    // The page already open loses its focus without being rebuilt. The page built next checks the
    // same for a password that is already set.
    EXPECT_TRUE(litBoxes(*page).empty());
    auto locked = openPage();
    EXPECT_TRUE(litBoxes(*locked).empty());
    expectKeys({{0, 207, true, true},
                {1, 181, true, false},
                {2, 160, true, false},
                {3, 158, true, false},
                {4, 239, true, false},
                {5, 238, true, false},
                {6, 47, false, false},
                {7, 50, false, false}},
               "password set");
}

// A box that is not selected reports on press, while the selected one waits for the release. Index
// 47 is row 6, column 8.
TEST_F(TrendPage, TouchSelectsThenActsOnRelease)
{
    auto page = openPage(1, 1, 1, 1);
    std::vector<std::pair<int, int>> touched;
    QObject::connect(page.get(), &NxView::NxDisp::NxDisplay::tsObjectPressed,
                     [&](uint8_t r, uint8_t c) { touched.emplace_back(r, c); });
    NxCheckboxLabel* urms = boxes(*page).at(0);
    QTest::mousePress(urms, Qt::LeftButton);
    EXPECT_TRUE(touched.empty()) << "the selected box acts on release";
    QTest::mouseRelease(urms, Qt::LeftButton);
    EXPECT_EQ(touched, (std::vector<std::pair<int, int>>{{1, 1}}));
    touched.clear();
    QTest::mousePress(boxes(*page).at(47), Qt::LeftButton);
    EXPECT_EQ(touched, (std::vector<std::pair<int, int>>{{6, 8}}));
}

TEST_F(TrendPage, ScreensOfTheThreeSubPages)
{
    select(1, NxConf::GT_Vthdr, true);
    select(1, NxConf::GT_Urms, true);
    select(1, NxConf::GT_V_h, true);
    NxContainer::NxContTrendValid valid;
    valid.setMeasTrendValid(NxConf::GT_Vthdr, false);
    valid.setMeasTrendValid(NxConf::GT_Adc, false);
    for (uint8_t sub : {1, 2, 3}) {
        // Sub-page 1 is shown with the focus on row 2, column 3, the other two with the focus on
        // the range in column 2.
        open(NxCtx::CONFIG_SUBMODE_TREND, 0, sub, 2, sub == 1 ? 3 : 2);
        conf()->setTrendConfigurationId(1);
        const QImage shot = screen(NxView::NxDisp::DISPLAY_CONF_TREND_MEASURES, QStringLiteral("trend-subpage%1.png").arg(sub),
                                   [&](NxView::NxDisp::NxDisplay* d) { d->updateContainer(&valid); });
        EXPECT_EQ(shot.size(), QSize(800, 480));
    }
}

// ---- display 30: the monitoring profile being edited ----

TEST_F(TrendPage, MonitoringPageShowsTheProfileWithoutConfigurationOrMarks)
{
    select(1, NxConf::GT_Urms, true);
    editProfile(QStringLiteral("SITE_T"), false, [](NxConf::NxConfigurationWithoutMonitorMgnt& p) {
        EXPECT_EQ(p.trend(0, false)->setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Vrms), true), 0);
        EXPECT_EQ(p.trend(0, false)->setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Urms), false), 0);
    });
    auto page = openMonitorPage();
    ASSERT_NE(dynamic_cast<NxDispConfMonitorTrendMeas*>(page.get()), nullptr);
    EXPECT_EQ(titleOf(*page)->titleText(), QStringLiteral("MONITORING MODE - TREND"));
    EXPECT_EQ(titleOf(*page)->titleIconId(), 140);
    EXPECT_EQ(titleOf(*page)->profileLabel()->text(), QStringLiteral("SITE_T"));
    EXPECT_FALSE(footerShows(*page, QStringLiteral("1/4")));
    EXPECT_TRUE(footerShows(*page, QStringLiteral("1/3")));
    EXPECT_FALSE(boxes(*page).at(0)->ischecked()) << "the profile's Urms, not the live one";
    // Index 8 is row 2, column 1, the Vrms stored in the profile.
    EXPECT_TRUE(boxes(*page).at(8)->ischecked());
    EXPECT_TRUE(boxes(*page).at(0)->getEnabled());
    NxContainer::NxContTrendValid valid;
    // Every quantity is reported invalid, and still no box may turn red: trend validity does not
    // apply to a profile.
    for (unsigned q = 0; q < NxContainer::NxContTrendValid::TREND_COUNT; ++q)
        valid.setMeasTrendValid(q, false);
    page->updateContainer(&valid);
    for (NxCheckboxLabel* b : boxes(*page))
        EXPECT_FALSE(drawsIn(b, colors().getError())) << b->getText().toStdString();
    // Indexes 1, 4 and 5 are left out of this list. They belong to soft keys 2, 5 and 6, because
    // keys are named from 1 and indexed from 0.
    expectKeys({{0, 207, true, true}, {2, 160, true, false}, {3, 158, true, false}, {6, 47, true, false},
                {7, 50, true, false}},
               "display 30");

    {
        open(NxCtx::CONFIG_SUBMODE_MONITORING, SUB_MONITOR_TREND, 1, 2, 1);
        const QImage shot = screen(NxView::NxDisp::DISPLAY_CONF_MONITOR_TREND_MEAS, QStringLiteral("monitor-trend.png"),
                                   [&](NxView::NxDisp::NxDisplay* d) { d->updateContainer(&valid); });
        EXPECT_EQ(shot.size(), QSize(800, 480));
        m_window.reset();
        // The picture was taken with row 2 selected. Row 1 is restored because the enter key sent
        // later must act on Urms at (1, 1).
        conf()->setSelectedObjRow(1);
    }
    // Soft keys 2, 5 and 6 do nothing here: no quick start, no other configuration.
    for (auto key : {std::make_pair(&NxCtx::NxContextConfiguration::manageMenu2KeyPressed,
                                    &NxCtx::NxContextConfiguration::manageMenu2KeyReleased),
                     std::make_pair(&NxCtx::NxContextConfiguration::manageMenu5KeyPressed,
                                    &NxCtx::NxContextConfiguration::manageMenu5KeyReleased),
                     std::make_pair(&NxCtx::NxContextConfiguration::manageMenu6KeyPressed,
                                    &NxCtx::NxContextConfiguration::manageMenu6KeyReleased)}) {
        (conf()->*key.first)();
        (conf()->*key.second)();
        EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getSubMenu(), SUB_MONITOR_TREND);
        EXPECT_EQ(conf()->trendConfigurationId(), 1);
    }
    // Enter toggles the profile's Urms and leaves the live one.
    conf()->manageEnterKeyPressed();
    conf()->manageEnterKeyReleased();
    settle();
    EXPECT_TRUE(boxes(*page).at(0)->ischecked());
    withLive([](NxConf::NxConfiguration& c) {
        // The live Urms was already selected, so toggling the wrong settings would have cleared it
        // and failed here.
        EXPECT_TRUE(c.trend(0, false)->getSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Urms)));
        EXPECT_TRUE(c.getEditableConfigMonitor()->trend(0, false)->getSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Urms)));
    });
    // A running trend does not lock the profile; a monitoring recording does, and then
    // only soft keys 3 and 4 pass.
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IN_PROGRESS);
    EXPECT_TRUE(boxes(*page).at(0)->getEnabled());
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IN_PROGRESS);
    EXPECT_FALSE(boxes(*page).at(0)->getEnabled());
    conf()->manageEnterKeyPressed();
    conf()->manageEnterKeyReleased();
    settle();
    // The box was checked before enter, so a key that got through would have cleared it.
    EXPECT_TRUE(boxes(*page).at(0)->ischecked()) << "enter is filtered out";
    conf()->manageMenu4KeyPressed();
    conf()->manageMenu4KeyReleased();
    // Moving on to the next sub-page is still allowed while the recording runs.
    EXPECT_EQ(conf()->subPage(), 2);

}

// A read-only profile is locked for its own sake, so a trend recording that starts and ends must
// not unlock it. Keys 6 and 7 are disabled and use icons 48 and 51 in place of 47 and 50.
TEST_F(TrendPage, ReadOnlyProfileStaysLockedAfterAStatusChange)
{
    editProfile(QStringLiteral("EN50160_LV"), true);
    auto page = openMonitorPage();
    EXPECT_FALSE(boxes(*page).at(0)->getEnabled());
    expectKeys({{0, 207, true, true}, {2, 160, true, false}, {3, 158, true, false}, {6, 48, false, false},
                {7, 51, false, false}},
               "read-only profile");
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IN_PROGRESS);
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IDLE);
    EXPECT_FALSE(boxes(*page).at(0)->getEnabled()) << "read-only whatever the recordings";
    conf()->manageMenu7KeyPressed();
    conf()->manageMenu7KeyReleased();
    withLive([](NxConf::NxConfiguration& c) {
        // Asks the stored profile rather than the box, which shows that the key changed nothing in
        // the settings.
        EXPECT_FALSE(c.getEditableConfigMonitor()->trend(0, false)->getSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Urms)))
            << "soft key 7 is filtered out";
    });
}

} // namespace nx_dispconftrendmeastest
