// A monitoring session on the simulated board whose card is taken out and put back: the
// monitoring screens after the card's return, the schedule no longer saying the session runs
// and the record list showing it ended in error.
#include "../../../nxviewtestsupport.h"
#include "Recording/nxrecordingboard.h"

#include "Campaign/nxcampaign.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Screen/nxcontexthome.h"
#include "Context/nxcontexthistoryitem.h"
#include "View/Display/Recording/Monitor/nxdispmonitorrecordlist.h"
#include "View/Display/Recording/Monitor/nxdispmonitorschedule.h"
#include "View/Widget/nxcampaigneditor.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenu.h"

#include <gtest/gtest.h>

namespace NxMonitorCardRemovalTest {

using namespace NxCtx;
using namespace NxRecordingBoard;

// At most one of the two screens is alive at a time: showSchedule() and showList() each drop both
// before building their own. m_menu outlives them, since the screens are handed it as a raw
// pointer.
class MonitorCardRemovalTest : public RecordingBoardTest {
protected:
    void SetUp() override
    {
        // Images, colours and icons are in place before any widget is built; the menu at the end
        // of SetUp() is the first one.
        initViewImages();
        Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
        Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
        RecordingBoardTest::SetUp();
        followTheCard();
        // Written before the scan below, so that the test can load the profile by the name
        // "Session".
        m_root.writeFile("/tmp/User_part/monitor_profiles/Session.mup", NxTest::monitorProfile(setSessionAlarm));
        Live::get()->scanMonitorConfigFiles(false);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_menu->resize(800, 41);
    }
    void TearDown() override
    {
        // The screens go before the menu they point to, and all three before the base class's
        // turn, as they were built on its m_mgr.
        m_list.reset();
        m_schedule.reset();
        m_menu.reset();
        // The inserted state is set through a static call and not held by the fixture, so a test
        // that fails while the card is out must not leave it out for the next one.
        NxSim::Media::setInserted(NxFileSystem::SD_CARD, true);
        RecordingBoardTest::TearDown();
    }
    NxContextMonitor* monitor() const { return m_mgr->contextMonitor(); }
    void showSchedule()
    {
        // The old screen is gone before the context switches, and the new one is built after the
        // pending events have run, so it starts from the context as it then stands.
        m_list.reset();
        m_schedule.reset();
        monitor()->init();
        m_mgr->switchDisplayContext(monitor(), QVariant::fromValue(MONITOR_SUBMODE_SCHEDULE), 0, false);
        QCoreApplication::processEvents();
        m_schedule = std::make_unique<NxView::NxDisp::NxDispMonitorSchedule>(m_mgr.get(), m_menu.get(),
                                                                             NxView::NxDisp::DISPLAY_MONITOR_SCHEDULE);
        m_schedule->resize(800, 405);
        QCoreApplication::processEvents();
    }
    // Needs a live schedule screen, so showSchedule() must have run since the last showList().
    QString scheduleTitle() const { return m_schedule->findChild<NxView::NxWidget::NxTitle*>()->titleText(); }
    // An ASSERT in here ends just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void showList()
    {
        m_schedule.reset();
        m_list.reset();
        // Opened from the home screen, as the monitoring key opens it.
        m_mgr->clearHistoryUntil(m_mgr->contextHome(), QVariant());
        monitor()->setSubMode(MONITOR_SUBMODE_RECORD_LIST);
        monitor()->init();
        m_mgr->switchDisplayContext(monitor(), QVariant::fromValue(MONITOR_SUBMODE_RECORD_LIST), 0, false);
        // A return of 0 means the scan has started. The wait below covers both the scan and the
        // reading of the records, so the list is built over finished data.
        ASSERT_EQ(monitor()->startCampaignScan(true), 0);
        ASSERT_TRUE(waitFor([&] { return monitor()->readingFinished() && !monitor()->isCampaignReading(); }));
        QCoreApplication::processEvents();
        m_list = std::make_unique<NxView::NxDisp::NxDispMonitorRecordList>(m_mgr.get(), m_menu.get(),
                                                                           NxView::NxDisp::DISPLAY_MONITOR_RECORD_LIST);
        m_list->resize(800, 405);
        QCoreApplication::processEvents();
    }
    void keepShot(QWidget& screen, QString const& name)
    {
        NxViewTest::keepScreenShot(screen, *m_menu, QStringLiteral("nx_monitorremoval_") + name);
    }

    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    std::unique_ptr<NxView::NxDisp::NxDispMonitorSchedule> m_schedule;
    std::unique_ptr<NxView::NxDisp::NxDispMonitorRecordList> m_list;
};

TEST_F(MonitorCardRemovalTest, ASessionWhoseCardWasTakenOutIsShownEndedInErrorOnceTheCardIsBack)
{
    ASSERT_EQ(m_mgr->contextProfile()->loadMonitorConfiguration(QStringLiteral("Session")), 0);
    ASSERT_EQ(m_mgr->contextMonitorRecording()->startMonitor(), 0);
    // startMonitor() returning 0 does not yet mean a running session, so the board is run until
    // the session reports itself in progress.
    ASSERT_TRUE(runUntil([] { return sessionAt(RECORDING_IN_PROGRESS); }));
    runTo(boardNow() + 2.0);
    showSchedule();
    EXPECT_EQ(scheduleTitle(), QStringLiteral("MONITOR IN PROGRESS"));

    // The card stays out for 6.0 on the board's clock while the session is running. After its
    // return the board has to fall idle without the test stopping the session.
    ASSERT_NO_FATAL_FAILURE(setCardIn(false));
    runTo(boardNow() + 6.0);
    ASSERT_NO_FATAL_FAILURE(setCardIn(true));
    ASSERT_TRUE(runUntil([] { return allIdle(); }));
    runTo(boardNow() + 1.0);

    // Nothing of the session runs on: the schedule offers the next one.
    showSchedule();
    EXPECT_EQ(scheduleTitle(), QStringLiteral("MONITOR SCHEDULE"));
    keepShot(*m_schedule, QStringLiteral("schedule"));

    // Listed as ended in error, with the list's "Stop error".
    ASSERT_NO_FATAL_FAILURE(showList());
    // Exactly one record, which also makes the front() below valid.
    ASSERT_EQ(monitor()->recordList().size(), 1);
    NxCamp::NxCampaign* session = monitor()->getCampaign(monitor()->recordList().front());
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(int(session->abort().value()), int(NxConf::STOP_TYPE_ERROR));
    EXPECT_EQ(session->state(), 0) << "not in progress";
    EXPECT_TRUE(monitor()->checkWarnings(NxKeyboard::NxKey(32), true).contains(924));
    EXPECT_FALSE(m_list->messageShown()) << qPrintable(m_list->message());
    ASSERT_NE(m_list->row(1), nullptr);
    // isVisibleTo() asks whether the row would show once the list does, so the answer does not
    // depend on the list itself being on screen.
    EXPECT_TRUE(m_list->row(1)->isVisibleTo(m_list.get()));
    keepShot(*m_list, QStringLiteral("list"));
}

} // namespace NxMonitorCardRemovalTest
