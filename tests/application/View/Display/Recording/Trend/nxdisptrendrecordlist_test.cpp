// The trend record list on the real trend context and campaigns on the card: rows and pages,
// the reader's progress, the campaigns' own time zones, the date format, the soft keys, the
// warning slots, touches and the delete armed.
#include "../nxrecordlisttestsupport.h"
#include "Context/Recording/nxcontexttrend.h"
#include "View/Display/Recording/Trend/nxdisptrendrecordlist.h"
#include "View/Widget/nxresetbutton.h"

#include <QSignalSpy>
#include <QTest>

namespace NxTrendRecordListTest {

using NxView::NxDisp::NxDispTrendRecordList;

// Builds the list screen over campaigns the base fixture puts on the card. The usual order in a
// test is to write the campaigns, scan, then open, so that the screen finds a finished list.
class NxDispTrendRecordListTest : public NxRecordListTest::TrendCardFixture {
protected:
    void releaseScreens() override { m_screen.reset(); }
    void open()
    {
        // Frees the old screen first, so that two lists never share the menu and the context.
        m_screen.reset();
        m_screen = std::make_unique<NxDispTrendRecordList>(m_mgr.get(), m_menu.get(),
                                                           NxView::NxDisp::DISPLAY_TREND_RECORD_LIST);
        m_screen->resize(800, 405);
        QCoreApplication::processEvents();
    }
    // Rows are numbered from 1, which lets the tests use 0 for a row not found.
    NxView::NxWidget::NxCampaignEditor* row(int n) const { return m_screen->row(n); }
    // Asks whether the row would show if the screen did, so it works for a screen that has not
    // been shown on the display.
    bool rowShown(int n) const { return row(n)->isVisibleTo(m_screen.get()); }

    std::unique_ptr<NxDispTrendRecordList> m_screen;
};

TEST_F(NxDispTrendRecordListTest, SevenCampaignsTakeTwoPages)
{
    // Seven campaigns, one per day and one hour long each. Six rows fit on a page, so the seventh
    // must open a second page.
    for (int i = 0; i < 7; ++i)
        putCampaign(START_S + 86400LL * i, START_S + 86400LL * i + 3600, QStringLiteral("TREND%1").arg(i + 1));
    ASSERT_NO_FATAL_FAILURE(scan());
    open();
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("DisplayTrendRecordList"));
    EXPECT_FALSE(m_screen->messageShown());
    EXPECT_EQ(m_screen->pageLabel()->text(), QStringLiteral("1/2"));
    EXPECT_TRUE(m_screen->pageLabel()->isVisibleTo(m_screen.get()));
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(rowShown(n)) << n;
    EXPECT_TRUE(keyIs(0, 160));
    EXPECT_TRUE(keyIs(1, 158));
    EXPECT_TRUE(keyIs(4, 86, true, true));
    keepShot(*m_screen, QStringLiteral("trend_page1"));

    // The second soft key, index 1, turns the page. Press and release are both sent, as a real key
    // does.
    m_trend->manageMenu2KeyPressed();
    m_trend->manageMenu2KeyReleased();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_screen->pageLabel()->text(), QStringLiteral("2/2"));
    EXPECT_TRUE(rowShown(1));
    // Page two holds a single campaign; the five rows below it must be hidden and not keep the
    // texts of page one.
    for (int n = 2; n <= 6; ++n)
        EXPECT_FALSE(rowShown(n)) << n;
    keepShot(*m_screen, QStringLiteral("trend_page2"));
}

TEST_F(NxDispTrendRecordListTest, NoCampaignSaysSoWithPagingAndDeleteOff)
{
    ASSERT_NO_FATAL_FAILURE(scan());
    open();
    EXPECT_TRUE(m_screen->messageShown());
    EXPECT_EQ(m_screen->message(), QStringLiteral("No campaign to display"));
    EXPECT_FALSE(m_screen->pageLabel()->isVisibleTo(m_screen.get()));
    // Paging and delete change to other icons as well as being disabled: 161 and 159 here, 160 and
    // 158 when there is a page to turn to.
    EXPECT_TRUE(keyIs(0, 161, false));
    EXPECT_TRUE(keyIs(1, 159, false));
    EXPECT_TRUE(keyIs(6, 62, false));
    keepShot(*m_screen, QStringLiteral("trend_empty"));
}

TEST_F(NxDispTrendRecordListTest, ReadingShowsInProgressThenTheRows)
{
    putCampaign(START_S, START_S + 3600);
    ASSERT_NO_FATAL_FAILURE(scan());
    open();
    // Puts the screen in its reading state without starting a real scan, so the message stays for
    // as long as the test needs it.
    m_screen->updateComponents(false);
    EXPECT_TRUE(m_screen->messageShown());
    EXPECT_EQ(m_screen->message(), QStringLiteral("In progress..."));
    keepShot(*m_screen, QStringLiteral("trend_reading"));
    // The signal with true is what reports a finished list; it must remove the message and bring
    // back the row.
    emit m_trend->newRecordList(true);
    EXPECT_FALSE(m_screen->messageShown());
    EXPECT_TRUE(rowShown(1));
}

TEST_F(NxDispTrendRecordListTest, RunningCampaignAndInterruptedCampaign)
{
    // Both campaigns lack an end. The flag tells the one still being recorded from the one that
    // was cut off, and the list must show them differently.
    putUnfinished(START_S, true, QStringLiteral("RUNNING"));
    putUnfinished(START_S + 86400, false, QStringLiteral("BROKEN"));
    ASSERT_NO_FATAL_FAILURE(scan());
    ASSERT_EQ(m_trend->recordList().size(), 2);
    open();
    // Newest first or oldest first, the rows are found by name.
    int running = 0, broken = 0;
    // The conditional yields the variable to assign, so each row number goes to the name it
    // carries. If row 1 reads RUNNING, running becomes 1 and broken becomes 2.
    for (int n = 1; n <= 2; ++n)
        (rowTexts(row(n)).at(0) == QStringLiteral("RUNNING") ? running : broken) = n;
    ASSERT_NE(running, 0);
    ASSERT_NE(broken, 0);
    // Text 2 is the place of the stop time, which neither campaign has; a state is shown there
    // instead.
    EXPECT_EQ(rowTexts(row(running)).at(2), QStringLiteral("In progress..."));
    EXPECT_EQ(rowTexts(row(broken)).at(2), QStringLiteral("Error"));

    // Steps the selection with the down key until it reaches the row. The second loop below may
    // have to get from row 2 to row 1 with the same key, so it counts on the selection coming
    // round again.
    while (m_trend->selectedRecord() != broken)
        m_trend->manageDownKeyReleased();
    QCoreApplication::processEvents();
    // Interrupted, it still opens: its records are on the card up to the cut.
    EXPECT_TRUE(row(broken)->enterButton()->isVisibleTo(m_screen.get()));
    keepShot(*m_screen, QStringLiteral("trend_error_selected"));

    while (m_trend->selectedRecord() != running)
        m_trend->manageDownKeyReleased();
    QCoreApplication::processEvents();
    EXPECT_TRUE(row(running)->enterButton()->isVisibleTo(m_screen.get()));
    // The delete key of a running campaign has the same icon as in an empty list, 62, but here it
    // is enabled.
    EXPECT_TRUE(keyIs(6, 62, true));
    keepShot(*m_screen, QStringLiteral("trend_running_selected"));
}

TEST_F(NxDispTrendRecordListTest, TimesInTheCampaignsOwnZone)
{
    // Recorded in New York without daylight saving; the instrument is now in UTC.
    setZone(QStringLiteral("(GMT-05:00) Eastern Time (US and Canada)"), false);
    putCampaign(START_S, START_S + 3600, QStringLiteral("NEWYORK"));
    // Recorded with daylight saving across the March change (8 March 2026, 2 a.m. local):
    // 7 March 17:00 UTC to 9 March 17:00 UTC.
    setZone(QStringLiteral("(GMT-05:00) Eastern Time (US and Canada)"), true);
    // The two days up to the stop cross the change to summer time. Both ends at 17:00 UTC give
    // 12:00 with the start's offset, while a stop converted on its own would read 13:00.
    const long long march7 = 1772902800LL;
    putCampaign(march7, march7 + 2 * 86400, QStringLiteral("SPRING"));
    // A third zone, unlike those of the campaigns, is set before the scan. Using it by mistake
    // would show the first start as 14:00 instead of 08:00.
    setZone(QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"), false);
    ASSERT_NO_FATAL_FAILURE(scan());
    open();
    QMap<QString, QStringList> shown;
    // Stored by name, so the checks do not depend on the order of the rows.
    for (int n = 1; n <= 2; ++n)
        shown.insert(rowTexts(row(n)).at(0), rowTexts(row(n)));
    // Dropping the first text, the name, leaves the start and the stop.
    EXPECT_EQ(shown.value(QStringLiteral("NEWYORK")).mid(1),
              (QStringList{QStringLiteral("17/12/26 08:00"), QStringLiteral("17/12/26 09:00")}));
    // The stop keeps the start's offset (-5 h), not the summer one.
    EXPECT_EQ(shown.value(QStringLiteral("SPRING")).mid(1),
              (QStringList{QStringLiteral("07/03/26 12:00"), QStringLiteral("09/03/26 12:00")}));
    keepShot(*m_screen, QStringLiteral("trend_zones"));
}

TEST_F(NxDispTrendRecordListTest, DateFormatChangeRedrawsWithoutANewScan)
{
    putCampaign(START_S, START_S + 3600);
    putCampaign(START_S + 86400, START_S + 86400 + 3600);
    ASSERT_NO_FATAL_FAILURE(scan());
    open();
    // Created after the first scan, so a count above zero can only come from the format change.
    QSignalSpy scans(m_trend, &NxCtx::NxContext::newRecordList);
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // The redraw waits for the setter to return: the lock is still held here.
        configuration->dateTime(false)->setDateFormat(NxConf::NxDateFormat(NxConf::DATE_FORMAT_YMD));
    }
    QCoreApplication::processEvents();
    QStringList starts{rowTexts(row(1)).at(1), rowTexts(row(2)).at(1)};
    // Sorting makes the check independent of the row order; with the year first, text order is
    // also date order.
    starts.sort();
    EXPECT_EQ(starts, (QStringList{QStringLiteral("26/12/17 13:00"), QStringLiteral("26/12/18 13:00")}));
    EXPECT_EQ(scans.count(), 0);
    EXPECT_FALSE(m_trend->isCampaignReading());
    keepShot(*m_screen, QStringLiteral("trend_ymd"));
}

TEST_F(NxDispTrendRecordListTest, ScheduleKeyFollowsTheScheduleDisplayStatus)
{
    ASSERT_NO_FATAL_FAILURE(scan());
    m_trend->setScheduleDisplayStatus(true);
    open();
    EXPECT_TRUE(keyIs(5, 135));
    m_trend->setScheduleDisplayStatus(false);
    // The status alone is changed here, so the keys are redrawn by a direct call before the icon
    // is compared.
    m_screen->updateMenuButtons();
    EXPECT_TRUE(keyIs(5, 136));
}

TEST_F(NxDispTrendRecordListTest, WarningsInTheSlotsOfTheirKeys)
{
    ASSERT_NO_FATAL_FAILURE(scan());
    open();
    // Warnings 1205 and 1212 belong to keys 6 and 5. The other three have no key on this screen
    // and must light nothing.
    const struct {
        short code;
        std::vector<int> lit;
    } cases[] = {{1205, {6}}, {1212, {5}}, {111, {}}, {1207, {}}, {117, {}}};
    for (auto const& c : cases) {
        // Without this, the slot lit by the case before would stay lit and be counted in this one.
        m_trend->clearWarnings();
        m_trend->addWarning(c.code);
        emit m_trend->newWarnings();
        EXPECT_EQ(litSlots(*m_screen), c.lit) << c.code;
    }
}

TEST_F(NxDispTrendRecordListTest, TouchesBecomeObjectAndEnterKeys)
{
    for (int i = 0; i < 5; ++i)
        putCampaign(START_S + 86400LL * i, START_S + 86400LL * i + 3600);
    ASSERT_NO_FATAL_FAILURE(scan());
    open();
    m_screen->show();
    QSignalSpy objects(m_screen.get(), &NxView::NxDisp::NxDisplay::tsObjectPressed);
    std::vector<int> pressed, released;
    QObject::connect(m_screen.get(), &NxView::NxDisp::NxDisplay::tsKeyPressed,
                     [&](NxKeyboard::NxKey k) { pressed.push_back(int(k)); });
    QObject::connect(m_screen.get(), &NxView::NxDisp::NxDisplay::tsKeyReleased,
                     [&](NxKeyboard::NxKey k) { released.push_back(int(k)); });
    // Pressed inside the row and away from the enter button; the screen must report it as row 4,
    // column 1.
    QTest::mousePress(row(4), Qt::LeftButton, Qt::NoModifier, QPoint(60, 25));
    QTest::mouseRelease(row(4), Qt::LeftButton, Qt::NoModifier, QPoint(60, 25));
    ASSERT_EQ(objects.count(), 1);
    EXPECT_EQ(objects.at(0).at(0).value<uint8_t>(), 4);
    EXPECT_EQ(objects.at(0).at(1).value<uint8_t>(), 1);

    // The enter button is touched on the selected row, so row 2 has to be selected before its
    // button is used.
    while (m_trend->selectedRecord() != 2)
        m_trend->manageDownKeyReleased();
    QCoreApplication::processEvents();
    NxView::NxWidget::NxIconButton* enter = row(2)->enterButton();
    ASSERT_TRUE(enter->isVisibleTo(m_screen.get()));
    QTest::mousePress(enter, Qt::LeftButton);
    QTest::mouseRelease(enter, Qt::LeftButton);
    // Exactly one press and one release, which also shows that the earlier touch on row 4 sent no
    // key.
    EXPECT_EQ(pressed, std::vector<int>{int(NxKeyboard::KEY_ENTER)});
    EXPECT_EQ(released, std::vector<int>{int(NxKeyboard::KEY_ENTER)});
}

TEST_F(NxDispTrendRecordListTest, DeleteArmedShowsTheTouchButton)
{
    putCampaign(START_S, START_S + 3600);
    putCampaign(START_S + 86400, START_S + 86400 + 3600);
    ASSERT_NO_FATAL_FAILURE(scan());
    open();
    EXPECT_TRUE(keyIs(6, 61));
    // Menu key 7 is soft key index 6. The first press arms the delete; the second one, below,
    // disarms it.
    m_trend->manageMenu7KeyPressed();
    m_trend->manageMenu7KeyReleased();
    QCoreApplication::processEvents();
    auto* button = m_screen->findChild<NxView::NxWidget::NxResetButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisibleTo(m_screen.get()));
    EXPECT_EQ(button->width(), 100);
    EXPECT_TRUE(keyIs(6, 61, true, true));
    keepShot(*m_screen, QStringLiteral("trend_delete_armed"));
    // A screen built while the delete is armed shows the button at once.
    open();
    // Looked up again because open destroyed the old screen and its button with it, so the earlier
    // pointer is dead.
    button = m_screen->findChild<NxView::NxWidget::NxResetButton*>();
    EXPECT_TRUE(button->isVisibleTo(m_screen.get()));
    m_trend->manageMenu7KeyPressed();
    m_trend->manageMenu7KeyReleased();
    QCoreApplication::processEvents();
    EXPECT_FALSE(button->isVisibleTo(m_screen.get()));
}

TEST_F(NxDispTrendRecordListTest, BackFromItsOwnScheduleLeavesRowsHidden)
{
    putCampaign(START_S, START_S + 3600);
    ASSERT_NO_FATAL_FAILURE(scan());
    // The step before is the trend context itself.
    m_mgr->appendToHistory(m_trend, QVariant::fromValue(NxCtx::NxTrendSubMode::Schedule), 0, false);
    // Makes sure the history entry was really added; without it the rows would be shown and the
    // test would check the wrong case.
    ASSERT_NE(m_mgr->getPreviousHistoryContext(), nullptr);
    ASSERT_EQ(m_mgr->getPreviousHistoryContext()->getContext(), m_trend);
    open();
    // Rows stay hidden after coming back from the schedule until the context sends its list again.
    EXPECT_FALSE(rowShown(1));
    emit m_trend->newRecordList(true);
    EXPECT_TRUE(rowShown(1));
}

} // namespace NxTrendRecordListTest

namespace NxTrendRecordListTest {

// The readers refuse a campaign whose name the recording would not take, so a name with
// markup never reaches the list from the card; the row still shows any name as it is.
TEST_F(NxDispTrendRecordListTest, RowNamesArePlainText)
{
    NxView::NxWidget::NxCampaignEditor line(nullptr);
    line.setName(QStringLiteral("<b>X"));
    QLabel* name = line.findChildren<QLabel*>().at(0);
    EXPECT_EQ(name->text(), QStringLiteral("<b>X"));
    // The text alone would be the same in any format, since a label returns what it was given. It
    // is the format that decides whether the tag is drawn or interpreted.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
}

} // namespace NxTrendRecordListTest
