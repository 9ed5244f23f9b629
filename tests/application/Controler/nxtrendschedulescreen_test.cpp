// The trend schedule on the running instrument over the simulated board: reached from the
// trend key, a name typed on its keyboard, the end pop-up opened, then soft key 8 records a
// campaign on the card and stops it again.
#include "Configuration/Sections/nxconfprogtrend.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Recording/nxcontexttrend.h"
#include "View/Display/Recording/Trend/nxdisptrendschedule.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxkeyboardcontrolkeywidget.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxsimscreenfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>

#include <cstdio>

namespace NxTrendScheduleAlive {

using K = NxKeyboard::NxKeyboardMgr;
using NxView::NxDisp::NxDispTrendSchedule;

class NxTrendScheduleScreenTest : public NxTest::SimScreenFixture {
protected:
    void SetUp() override
    {
        SimScreenFixture::SetUp();
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
    }
    void TearDown() override
    {
        SimScreenFixture::TearDown();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    }
    NxDispTrendSchedule* schedule() const { return dynamic_cast<NxDispTrendSchedule*>(m_window->display()); }
    void tap(void (K::*pressed)(), void (K::*released)())
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
        QCoreApplication::processEvents();
    }
    QStringList campaigns() const
    {
        return QDir(m_root.host(QStringLiteral("/tmp/SD/6103/Trend"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // The window as it is now, kept and checked as a PNG.
    void shot(QString const& name)
    {
        ASSERT_NO_FATAL_FAILURE(keepShot(QStringLiteral("trendschedule_") + name));
        const QByteArray folder = qgetenv("NX_VIEW_SHOTS");
        const QString dir = folder.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(folder);
        QProcess check;
        check.start(QStringLiteral("pngcheck"),
                    {QStringLiteral("-q"), dir + QStringLiteral("/nx_trendschedule_") + name + QStringLiteral(".png")});
        EXPECT_TRUE(check.waitForFinished(10000) && check.exitCode() == 0) << name.toStdString();
    }
    // Board time on, window by window, until the check holds.
    bool boardUntil(std::function<bool()> const& done, int windows)
    {
        for (int i = 0; i < windows; ++i) {
            if (done())
                return true;
            if (!advanceBoard())
                return false;
            QCoreApplication::processEvents();
        }
        return done();
    }

    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
};

TEST_F(NxTrendScheduleScreenTest, NameEndAndSoftKeyEightRecordAndStopACampaign)
{
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    // The card, as the device context announces it once settled: the recordings become idle.
    m_mgr->sdCardMountedSlot(true);
    // The core in its standard state, as the start-up leaves it: recording is allowed.
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->coreState()->setStatus(
        NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
    // The schedule's "now" is the board's.
    m_mgr->contextTrend()->setClock(
        [this] { return QDateTime::fromMSecsSinceEpoch(m_clock->nowNs() / 1000000, Qt::UTC); });

    // Trend key: the record list; its soft key 6: display 89.
    m_mgr->manageTrendKeyPressed();
    m_mgr->manageTrendKeyReleased();
    QCoreApplication::processEvents();
    if (schedule() == nullptr)
        tap(&K::menu6KeyPressed, &K::menu6KeyReleased);
    ASSERT_NE(schedule(), nullptr) << "display 89";
    EXPECT_EQ(schedule()->getDisplayId(), NxView::NxDisp::DISPLAY_TREND_SCHEDULE);
    EXPECT_EQ(schedule()->titleText(), QStringLiteral("TREND SCHEDULE"));
    EXPECT_EQ(schedule()->rowCount(), 5);
    ASSERT_NO_FATAL_FAILURE(shot(QStringLiteral("alive_idle")));

    // Down to the name, enter: the keyboard; a name typed and confirmed.
    for (int i = 0; i < 6 && m_mgr->contextTrend()->selectedObjRow() != NxDispTrendSchedule::ROW_NAME; ++i)
        tap(&K::downKeyPressed, &K::downKeyReleased);
    ASSERT_EQ(m_mgr->contextTrend()->selectedObjRow(), NxDispTrendSchedule::ROW_NAME)
        << "status " << int(m_mgr->contextTrend()->getRecordingStatus()) << " edition "
        << m_mgr->contextTrend()->editionMode();
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    ASSERT_NE(schedule()->keyboard(), nullptr);
    schedule()->keyboard()->slotKeyReleased(NxView::NxWidget::NxKeyboardSpecialKeyWidget::KEY_CLEAR);
    for (char c : std::string("SITE_7"))
        schedule()->keyboard()->slotKeyReleased(c);
    ASSERT_NO_FATAL_FAILURE(shot(QStringLiteral("alive_keyboard")));
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    EXPECT_EQ(schedule()->keyboard(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(schedule()->rowEditor(NxDispTrendSchedule::ROW_NAME)->text(), QStringLiteral("SITE_7"));
    EXPECT_EQ(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->progTrend(false)->getName(), QStringLiteral("SITE_7"));

    // Up to the end, enter: its pop-up; back closes it.
    for (int i = 0; i < 6 && m_mgr->contextTrend()->selectedObjRow() != NxDispTrendSchedule::ROW_END; ++i)
        tap(&K::upKeyPressed, &K::upKeyReleased);
    ASSERT_EQ(m_mgr->contextTrend()->selectedObjRow(), NxDispTrendSchedule::ROW_END);
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    ASSERT_NE(schedule()->editPopup(), nullptr);
    EXPECT_TRUE(schedule()->editPopup()->isVisible());
    ASSERT_NO_FATAL_FAILURE(shot(QStringLiteral("alive_end_popup")));
    tap(&K::backKeyPressed, &K::backKeyReleased);
    EXPECT_EQ(schedule()->editPopup(), nullptr);

    // Soft key 8: the trend waits for its start, then records on the card.
    schedule()->checkWarnings();
    tap(&K::menu8KeyPressed, &K::menu8KeyReleased);
    ASSERT_TRUE(
        boardUntil([&] { return schedule() && schedule()->titleText() != QStringLiteral("TREND SCHEDULE"); }, 50))
        << "warning "
        << (m_mgr->contextTrend()->getWarnings()->isEmpty() ? 0 : m_mgr->contextTrend()->getWarnings()->first());
    if (schedule()->titleText() == QStringLiteral("TREND ON STANDBY")) {
        ASSERT_NO_FATAL_FAILURE(shot(QStringLiteral("alive_standby")));
    }
    ASSERT_TRUE(
        boardUntil([&] { return schedule() && schedule()->titleText() == QStringLiteral("TREND IN PROGRESS"); }, 1200));
    ASSERT_TRUE(NxTest::waitFor([&] { return !campaigns().isEmpty(); }, 20000));
    EXPECT_TRUE(boardUntil([&] { return !campaigns().isEmpty(); }, 50)) << "a campaign folder under /tmp/SD/6103/Trend";
    ASSERT_NO_FATAL_FAILURE(shot(QStringLiteral("alive_in_progress")));

    // Soft key 8 again: stopped, the schedule again.
    tap(&K::menu8KeyPressed, &K::menu8KeyReleased);
    ASSERT_TRUE(
        boardUntil([&] { return schedule() && schedule()->titleText() == QStringLiteral("TREND SCHEDULE"); }, 100));
    // Once the recording has closed, the rows are editable again.
    EXPECT_TRUE(boardUntil([&] { return schedule() && !schedule()->rowEditor(1)->isDisabled(); }, 100));
    EXPECT_EQ(m_mgr->contextTrend()->getRecordingStatus(), NxCtx::RECORDING_IDLE);
    ASSERT_NO_FATAL_FAILURE(shot(QStringLiteral("alive_stopped")));
    EXPECT_EQ(campaigns().size(), 1);
}

} // namespace NxTrendScheduleAlive
