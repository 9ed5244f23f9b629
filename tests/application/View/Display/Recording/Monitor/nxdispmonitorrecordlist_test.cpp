// The monitoring record list on the real monitoring context and sessions on the card: rows
// and pages, a session being recorded and one cut short, the schedule key always offered, the
// delete refused on the recorded session and the rows left hidden when coming back from the
// monitoring's own screens.
#include "../nxrecordlisttestsupport.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Recording/Monitor/nxdispmonitorrecordlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace NxMonitorRecordListTest {

using NxView::NxDisp::NxDispMonitorRecordList;

// It ends in a slash because sessionFolder appends the dated folder name straight after it, with
// no separator of its own.
const QString tc_c_monitorListKind = QStringLiteral("6103/Monitoring/");

// Sessions are laid down as files under the test root's card folder, read by the real context,
// then shown. A test therefore calls session() first, scanSessions() next and open() last; a
// session written after the scan would not be in the list the screen is built on.
class NxDispMonitorRecordListTest : public NxRecordListTest::TrendCardFixture {
protected:
    // The screen is built on raw pointers to the manager and the menu, so it has to be released
    // while both still exist.
    void releaseScreens() override { m_screen.reset(); }
    NxCtx::NxContextMonitor* monitor() const { return m_mgr->contextMonitor(); }

    static QDateTime sessionStart(int day)
    {
        // Day 0 is 1 January 2025 at 09:00 UTC and day 6 is 7 January. With a fixed date and zone
        // the column texts can be compared literally.
        return QDateTime(QDate(2025, 1, 1), QTime(9, 0), Qt::UTC).addDays(day);
    }
    static QString sessionFolder(int day)
    {
        // Day 2 gives 6103/Monitoring/2025-01-03_09h00m00+00h00. The offset at the end is written
        // as a constant, which holds because sessionStart is in UTC.
        return tc_c_monitorListKind + sessionStart(day).toString("yyyy-MM-dd_HH'h'mm'm'ss") + "+00h00";
    }
    QString sessionHost(int day) const { return m_root.host(QStringLiteral("/tmp/SD/") + sessionFolder(day)); }
    void put(QString const& relative, QByteArray const& content) const
    {
        const QString path = m_root.host(QStringLiteral("/tmp/SD/") + relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    // Both documents of a session come from the same start and programmed stop. The stopped one
    // adds a real stop ten minutes after the start, well before the programmed hour is over, so
    // the list's end column shows which of the two it reads: 09:10 and not 10:00.
    static QByteArray stateDocument(int day, bool stopped)
    {
        NxConf::NxConfProgMonitor p(nullptr);
        p.setName(QStringLiteral("M%1").arg(day));
        QDateTime start = sessionStart(day);
        QDateTime programmedStop = start.addSecs(3600);
        QDateTime stop = start.addSecs(600);
        p.setStart(Nx::NxAdvancedTimeSpec(start, 0));
        p.setStopProgrammed(Nx::NxAdvancedTimeSpec(programmedStop, 0));
        if (stopped) {
            p.setStop(Nx::NxAdvancedTimeSpec(stop, 0));
            p.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
            for (auto set : {&NxConf::NxConfProgMonitor::setAlarmStatusStop,
                             &NxConf::NxConfProgMonitor::setTransientStatusStop,
                             &NxConf::NxConfProgMonitor::setTrendStatusStop})
                (p.*set)(NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
        }
        QJsonObject o;
        p.write(o);
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    // A session of that day as the recording leaves it; without a stop document it is one
    // not finished.
    void session(int day, bool stopped = true)
    {
        const QString dir = sessionFolder(day);
        put(dir + QStringLiteral("/M_start.mss"), stateDocument(day, false));
        if (stopped)
            put(dir + QStringLiteral("/M_stop.mss"), stateDocument(day, true));
        put(dir + QStringLiteral("/M.msup"), "{}");
        // The three kind folders are left empty; the list tests need no recorded data in them.
        for (const char* kind : {"Alarm", "Transient", "Trend"})
            QDir().mkpath(m_root.host(QStringLiteral("/tmp/SD/") + dir + "/" + kind));
    }
    // The monitoring on its record list, the card scanned.
    void scanSessions()
    {
        monitor()->setSubMode(NxCtx::MONITOR_SUBMODE_RECORD_LIST);
        monitor()->init();
        m_mgr->switchDisplayContext(monitor(), QVariant::fromValue(NxCtx::MONITOR_SUBMODE_RECORD_LIST), 0, false);
        ASSERT_EQ(monitor()->startCampaignScan(true), 0);
        // The scan goes on after startCampaignScan returns, so the list is complete only when the
        // reading is finished and no campaign is still being read. A failed assertion leaves just
        // this helper, which is why the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(NxTest::waitFor([&] { return monitor()->readingFinished() && !monitor()->isCampaignReading(); }));
        QCoreApplication::processEvents();
    }
    void open()
    {
        // The old screen is destroyed first; otherwise make_unique would build the new one while
        // the old was still attached to the same menu and context.
        m_screen.reset();
        m_screen = std::make_unique<NxDispMonitorRecordList>(m_mgr.get(), m_menu.get(),
                                                             NxView::NxDisp::DISPLAY_MONITOR_RECORD_LIST);
        m_screen->resize(800, 405);
        QCoreApplication::processEvents();
    }
    // The screen itself is not shown by this fixture, so visibility is asked relative to it;
    // isVisible() would be false for a row under a hidden parent.
    bool rowShown(int n) const { return m_screen->row(n)->isVisibleTo(m_screen.get()); }
    // Finds the row by the session's folder, so a test does not depend on the order of the list.
    // Rows count from 1, which leaves 0 to mean that the session is not listed.
    int rowOf(int day) const
    {
        for (int row = 1; row <= monitor()->recordList().size(); ++row)
            if (monitor()->getCampaign(monitor()->recordList().at(row - 1))->directory() == sessionHost(day))
                return row;
        return 0;
    }
    void press(void (NxCtx::NxContextMonitor::*pressed)(), void (NxCtx::NxContextMonitor::*released)())
    {
        (monitor()->*pressed)();
        (monitor()->*released)();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<NxDispMonitorRecordList> m_screen;
};

TEST_F(NxDispMonitorRecordListTest, SevenSessionsTakeTwoPages)
{
    for (int day = 0; day < 7; ++day)
        session(day);
    ASSERT_NO_FATAL_FAILURE(scanSessions());
    open();
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("DisplayMonitorRecordList"));
    EXPECT_FALSE(m_screen->messageShown());
    // Six rows fit on a page, so seven sessions leave one for the second page.
    EXPECT_EQ(m_screen->pageLabel()->text(), QStringLiteral("1/2"));
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(rowShown(n)) << n;
    const int row = rowOf(0);
    ASSERT_NE(row, 0);
    const QStringList texts = rowTexts(m_screen->row(row));
    EXPECT_EQ(texts.at(0), QStringLiteral("M0"));
    EXPECT_EQ(texts.at(1), QStringLiteral("01/01/25 09:00"));
    EXPECT_EQ(texts.at(2), QStringLiteral("01/01/25 09:10"));
    EXPECT_TRUE(keyIs(0, 160));
    EXPECT_TRUE(keyIs(1, 158));
    EXPECT_TRUE(keyIs(4, 86, true, true));
    EXPECT_TRUE(keyIs(5, 135));
    EXPECT_TRUE(keyIs(7, 0, false));
    keepShot(*m_screen, QStringLiteral("monitor_page1"));

    // The context numbers its menu keys from 1 and keyIs from 0: menu key 2 here is the key
    // checked at index 1 above.
    press(&NxCtx::NxContextMonitor::manageMenu2KeyPressed, &NxCtx::NxContextMonitor::manageMenu2KeyReleased);
    EXPECT_EQ(m_screen->pageLabel()->text(), QStringLiteral("2/2"));
    EXPECT_TRUE(rowShown(1));
    for (int n = 2; n <= 6; ++n)
        EXPECT_FALSE(rowShown(n)) << n;
}

TEST_F(NxDispMonitorRecordListTest, TheRecordedSessionAndOneCutShort)
{
    session(0);
    session(1, false);
    session(2, false);
    // Day 2 is being recorded; day 1 was left without its stop.
    monitor()->addWrittenFiles(sessionHost(2) + QStringLiteral("/M_start.mss"));
    ASSERT_NO_FATAL_FAILURE(scanSessions());
    open();
    ASSERT_EQ(monitor()->recordList().size(), 3);
    // Days 1 and 2 have the same kind of files on the card, both without a stop document. The file
    // announced through addWrittenFiles is what separates "In progress..." from "Error".
    EXPECT_EQ(rowTexts(m_screen->row(rowOf(2))).at(2), QStringLiteral("In progress..."));
    EXPECT_EQ(rowTexts(m_screen->row(rowOf(1))).at(2), QStringLiteral("Error"));
    EXPECT_EQ(rowTexts(m_screen->row(rowOf(0))).at(2), QStringLiteral("01/01/25 09:10"));

    // The session being recorded: delete shown refused, still pressable, and the warning
    // under it when pressed.
    monitor()->manageObjectPressed(uint8_t(rowOf(2)), 1);
    QCoreApplication::processEvents();
    // Icon 62 is the refused delete, yet the key must stay enabled: a disabled one could not be
    // pressed to bring up the warning. A finished session gets icon 61 below.
    EXPECT_TRUE(keyIs(6, 62, true));
    press(&NxCtx::NxContextMonitor::manageMenu7KeyPressed, &NxCtx::NxContextMonitor::manageMenu7KeyReleased);
    EXPECT_EQ(litSlots(*m_screen), std::vector<int>({6}));
    // The press must leave the session's folder on the card.
    EXPECT_TRUE(QFileInfo::exists(sessionHost(2)));
    keepShot(*m_screen, QStringLiteral("monitor_recording"));

    // A finished one can go.
    monitor()->manageObjectPressed(uint8_t(rowOf(0)), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(keyIs(6, 61, true));
}

TEST_F(NxDispMonitorRecordListTest, BackFromTheMonitoringsOwnScreenLeavesTheRowsHidden)
{
    session(0);
    ASSERT_NO_FATAL_FAILURE(scanSessions());
    // The step before is the monitoring context itself.
    m_mgr->appendToHistory(monitor(), QVariant::fromValue(NxCtx::MONITOR_SUBMODE_RECORD_DATA), 0, false);
    ASSERT_NE(m_mgr->getPreviousHistoryContext(), nullptr);
    ASSERT_EQ(m_mgr->getPreviousHistoryContext()->getContext(), monitor());
    open();
    // The scan has already found the session, so the hidden row comes from the previous history
    // item belonging to the monitoring, not from an empty list.
    EXPECT_FALSE(rowShown(1));
    EXPECT_FALSE(m_screen->messageShown());
    emit monitor()->newRecordList(true);
    // No events are processed after the emit, so the row has to appear within the signal's own
    // call.
    EXPECT_TRUE(rowShown(1));
    EXPECT_EQ(rowTexts(m_screen->row(1)).at(0), QStringLiteral("M0"));
}

} // namespace NxMonitorRecordListTest
