// The trend screens' controller inside the real context manager: the schedule's starts and
// stops with their refusals, the card's trend campaigns as the recording leaves them, and the
// recorded curve of a measure.
#include "../../Campaign/nxtrendcampaignwriter.h"
#include "Campaign/Trend/nxcampaignextractortrend.h"
#include "Campaign/nxcampaignreader.h"
#include "Common/nxacquisitionrequest.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfenergy.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftrendquickstart.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxfaccess.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxtestlog.h"
#include "nxtestwait.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace NxCtx;

namespace {

using TrendLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using TrendMachines = Nx::NxLocatorMt<NxContextStateMachines>;
using TrendWriter = NxTest::TrendCampaignWriter;

// Nanoseconds in a second. The curve's times are in nanoseconds while the campaign writer's begin
// and stop take seconds, so the tests multiply or divide by this when they pass from one to the
// other.
constexpr long long tc_c_trendSecond = 1000000000LL;
// 2026-12-17 12:00:00 UTC.
constexpr long long tc_c_trendNoon = 1797508800LL;

// Builds a UTC time from whole seconds since the epoch plus milliseconds, so expected values do
// not depend on the host's time zone. trendUtc(tc_c_trendNoon + 3, 200) is 12:00:03.200.
QDateTime trendUtc(long long s, int ms = 0)
{
    return QDateTime::fromMSecsSinceEpoch(s * 1000 + ms, Qt::UTC);
}

// Reads the start back from the live configuration, not from the controller, so a test sees what
// was really stored. It is converted in UTC, whatever zone the configuration holds.
QDateTime trendProgrammeStart()
{
    QDateTime out;
    TrendLive::get()->progTrend(false)->getStart().getQDateTime(out, Nx::UTC_ZONE_LABEL, false);
    return out;
}

QDateTime trendProgrammeStop()
{
    QDateTime out;
    TrendLive::get()->progTrend(false)->getStopProgrammed().getQDateTime(out, Nx::UTC_ZONE_LABEL, false);
    return out;
}

// Runs the trend controller inside a real context manager, on a private folder tree and with a
// clock the test sets. State machines, configuration and storage are process-wide, so the
// constructor provides them and the destructor takes them away again for the next test.
// Acquisition requests are collected in a vector instead of being served.
class NxContextTrendTest : public ::testing::Test {
protected:
    NxContextTrendTest()
    {
        // The folders must exist before the mount points are directed at them. The instrument's
        // own paths are kept below the root, and host() turns them into the real path on the
        // machine running the test.
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        m_root.makeDir(QStringLiteral("/tmp/User_part/user1_profile"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host(QStringLiteral("/tmp/User_part")));
        NxFileSystem::NxFileSystem().resetOffset(NxFileSystem::SD_CARD);
        // The state machines and the configuration are put in their locators before the context
        // manager is built, as the contexts look them up there.
        TrendMachines::provide(std::make_unique<NxContextStateMachines>());
        TrendMachines::get()->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        TrendLive::provide(std::make_unique<NxConf::NxConfiguration>());
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), nullptr, nullptr);
        // Keeps the request and the numeric stop type of what the manager would send to the
        // acquisition. An empty vector is how the tests prove that a refused start or stop went no
        // further.
        QObject::connect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest,
                         [this](NxAcquisitionRequest r, NxConf::NxStopType t) {
                             requests.push_back({r, t.value()});
                         });
        // All three recordings start idle, as any one of them running is a reason to refuse a
        // trend start. The loop goes through pointers to the accessors, so one helper serves every
        // machine.
        for (auto state : {&NxContextStateMachines::trendState, &NxContextStateMachines::monitorState,
                           &NxContextStateMachines::inrushState})
            setStatus(state, RECORDING_IDLE);
        // The clock reads m_now at each call, so a test can change the time after construction by
        // assigning the member.
        trend()->setClock([this] { return m_now; });
    }
    ~NxContextTrendTest() override
    {
        // The contexts go first, while the storage, the configuration and the state machines they
        // use still exist. The storage thread is stopped before its locator is emptied.
        m_mgr.reset();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocatorMt<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        // The free space limit is set through a static call and would outlive the fixture. Tests
        // that lower it rely on this line to leave the next test an unlimited card.
        NxSim::Media::setFreeLimit(STORAGE_SD, -1);
        NxFileSystem::NxFileSystem().resetOffset(NxFileSystem::SD_CARD);
        TrendLive::provide(nullptr);
        TrendMachines::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
    }

    NxContextTrend* trend() const { return m_mgr->contextTrend(); }
    // Takes the accessor of a state machine as a member pointer and applies it to the object the
    // locator gives. The handle is a temporary, gone at the end of the statement.
    static void setStatus(NxRecordingState* (NxContextStateMachines::*state)(), NxRecordingStatus s)
    {
        ((*TrendMachines::get()).*state)()->setStatus(s);
    }
    void open(NxTrendSubMode mode)
    {
        // Done at every opening, so a test that opens a second sub-mode begins again from the
        // controller's initial state.
        trend()->init();
        // Switched to itself the manager would only deactivate it.
        NxContextHistoryItem* current = m_mgr->getCurrentHistoryItem();
        if (current != nullptr && current->getContext() == trend())
            trend()->setCurrentContextSubMode(m_mgr.get(), mode);
        else
            m_mgr->switchDisplayContext(trend(), QVariant::fromValue(mode), 0, false);
    }
    // Returns a copy, so the comparison is not affected by later changes to the controller's own
    // list.
    QVector<short> warnings() { return *trend()->getWarnings(); }
    // A schedule that fits: an hour from a minute ahead, at 1 s.
    void schedule(QDateTime start, QDateTime stop, NxConf::AggregationPeriod period = NxConf::AGGREGATION_1S)
    {
        // One handle covers the three writes and is released on return, before the test calls the
        // controller. The period is a parameter because some tests need to begin at one end of the
        // period list.
        auto configuration = TrendLive::get();
        NxConf::NxConfProgTrend* p = configuration->progTrend(false);
        p->setAggregationPeriod(period);
        p->setStart(Nx::NxAdvancedTimeSpec(start));
        p->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop));
    }
    // Scans the card and waits for the list.
    void scan()
    {
        // The two spies decide nothing: their counts go into the failure message, to tell a list
        // that never came from one that came with parsing errors.
        QSignalSpy lists(trend(), &NxContext::newRecordList);
        QSignalSpy errors(trend()->getCampaignReader(), &NxCamp::NxCampaignReader::parsingError);
        trend()->startCampaignScan(true, true);
        // Both conditions are needed: the list must be finished and the reader must no longer be
        // busy. A fatal assertion leaves just this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(NxTest::waitFor([&] { return trend()->readingFinished() && !trend()->isCampaignReading(); }))
            << "the card's trend folder is read " << lists.count() << " " << errors.count() << " "
            << trend()->isCampaignReading() << " " << int(trend()->displayId());
    }
    // Enter on the selected row, then waits for the campaign's measures.
    void enterCampaign()
    {
        // The release of Enter acts on the row selected at that moment, so a test moves the
        // selection first. The record data is refreshed once the reader is done, otherwise the
        // measure list could be read too early.
        trend()->manageEnterKeyReleased();
        ASSERT_TRUE(NxTest::waitFor([&] { return !trend()->isCampaignReading(); }));
        trend()->updateRecordData();
    }
    void waitCurve()
    {
        // The curve is extracted in the background. Tests wait here after each change of page,
        // period or search before they read points, cursor or times.
        ASSERT_TRUE(
            NxTest::waitFor([&] { return trend()->extractor()->status(false) == NxCamp::NxCampaignExtractor::Idle; }));
        // Delivers what the extraction has queued for this thread. Without it the extractor could
        // be idle while the controller still shows the previous curve.
        QCoreApplication::processEvents();
    }
    QString card() const { return m_root.host(QStringLiteral("/tmp/SD")); }

    // The bus and the folder tree are declared before the manager, so they are built before it and
    // destroyed after it.
    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    // A plain pointer: the destructor stops the thread through it, nothing else here releases it.
    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
    std::unique_ptr<NxContextMgr> m_mgr;
    // Noon is a multiple of 60 s and of 7,200 s since the epoch, so it lies on a whole minute and
    // on a 2-hour boundary. Several expected values below depend on that.
    QDateTime m_now = trendUtc(tc_c_trendNoon);
    // Pairs of request and stop type, in the order they were emitted. Tests with two phases clear
    // it between them.
    std::vector<std::pair<int, int>> requests;
};

// ---- schedule and starts ----

TEST_F(NxContextTrendTest, QuickStartAlignsOnThePeriodAndKeepsTheQuickStartsPeriod)
{
    // With 12:00:03.200 as the current time and a 200 ms period, the start is 12:00:10 and the
    // stop 12:10:10. In the second case period 19 is 2 h, so two periods make the 4 h minimum. The
    // start expected is 16:00, not the next boundary at 14:00, and the stop is 20:00.
    const struct {
        int duration;
        NxConf::DurationUnit unit;
        NxConf::AggregationPeriod period;
        QDateTime now;
        QDateTime start;
        QDateTime stop;
    } cases[] = {
        {10, NxConf::DURATION_UNIT_MINUTE, NxConf::AGGREGATION_200MS, trendUtc(tc_c_trendNoon + 3, 200),
         trendUtc(tc_c_trendNoon + 10), trendUtc(tc_c_trendNoon + 610)},
        // An hour is shorter than two periods of 2 h: four hours, from a 2-hour boundary.
        {1, NxConf::DURATION_UNIT_HOUR, NxConf::AggregationPeriod(19), trendUtc(tc_c_trendNoon + 3, 200),
         trendUtc(tc_c_trendNoon + 4 * 3600), trendUtc(tc_c_trendNoon + 8 * 3600)},
    };
    for (auto const& c : cases) {
        {
            // The inner block releases the configuration handle before the controller is called,
            // which needs the configuration itself.
            auto configuration = TrendLive::get();
            NxConf::NxConfTrendQuickstart* quick = configuration->trendQuickstart(false);
            quick->setDuration(uchar(c.duration));
            quick->setDurationUnit(NxConf::NxDurationUnit(c.unit));
            quick->setAggregationPeriod(NxConf::NxAggregationPeriod(c.period));
            // Set-up 2 is chosen so that the last check can show it was carried into the programme
            // as TREND_2.
            quick->setConfigUsed(2);
        }
        m_now = c.now;
        // The result is written into the stored programme, in the same fields a user's schedule
        // occupies. That is why the checks read progTrend and not a return value.
        trend()->computeQuickStartRecordParameters();
        EXPECT_EQ(trendProgrammeStart(), c.start) << c.duration;
        EXPECT_EQ(trendProgrammeStop(), c.stop) << c.duration;
        auto configuration = TrendLive::get();
        EXPECT_EQ(configuration->progTrend(false)->getAggregationPeriod(), c.period);
        EXPECT_EQ(configuration->progTrend(false)->getTrendConfigurationId(), NxConf::NxTrendNumberType::TREND_2);
    }
}

// Each case breaks one or more conditions of a start and checks four things together: the return
// code 22, one log line with the reason, the warnings shown, and that no request left the
// controller.
TEST_F(NxContextTrendTest, StartsAreRefusedWithTheirReasons)
{
    open(NxTrendSubMode::Schedule);
    // A valid schedule, from ten minutes ahead and one hour long, so a refusal can come from
    // nothing but the state the case sets.
    schedule(m_now.addSecs(600), m_now.addSecs(4200));
    using SM = NxContextStateMachines;
    // The request number selects the kind of start: 1 is the programmed start and 2 the quick one.
    // The warnings are compared in order, the log text as a part of the line.
    struct Case {
        const char* what;
        std::function<void()> set;
        int request;
        QVector<short> expected;
        const char* logged; // why, in the context's log
    };
    // The same obstacle gives another warning for each kind of start: monitoring gives 1209 or
    // 1219, a running trend 1213 or 1218. When several conditions fail together all their warnings
    // are expected, not just the first.
    const std::vector<Case> cases = {
        {"monitoring records", [] { setStatus(&SM::monitorState, RECORDING_IN_PROGRESS); }, 1, {1209},
         "refused (22): a monitoring session is running"},
        {"monitoring records, quick", [] { setStatus(&SM::monitorState, RECORDING_IN_PROGRESS); }, 2, {1219},
         "refused (22): a monitoring session is running"},
        {"not allowed, no card",
         [this] {
             TrendMachines::get()->enableRecord(false);
             m_mgr->contextDevice()->slotSdcard(false);
         },
         1,
         {1207, 1211},
         "refused (22): recording not allowed (profile loading or instrument not ready); no SD card"},
        {"not allowed, no card, inrush records",
         [this] {
             TrendMachines::get()->enableRecord(false);
             m_mgr->contextDevice()->slotSdcard(false);
             setStatus(&SM::inrushState, RECORDING_IN_PROGRESS);
         },
         1,
         {1207, 1211, 1208},
         "no SD card; an inrush recording is running"},
        {"trend records", [] { setStatus(&SM::trendState, RECORDING_IN_PROGRESS); }, 1, {1213},
         "refused (22): the trend recording is running"},
        {"trend records, quick", [] { setStatus(&SM::trendState, RECORDING_IN_PROGRESS); }, 2, {1218},
         "refused (22): the trend recording is running"},
    };
    for (Case const& c : cases) {
        // Everything a case may have changed is put back before the next one: the machines, the
        // permission to record and the card. Otherwise the reasons would add up from case to case.
        for (auto state : {&SM::trendState, &SM::monitorState, &SM::inrushState})
            setStatus(state, RECORDING_IDLE);
        TrendMachines::get()->enableRecord(true);
        m_mgr->contextDevice()->slotSdcard(true);
        c.set();
        requests.clear();
        // Created after the state is set and destroyed at the end of the turn, so it counts the
        // lines of this one request.
        NxTest::LogLines log("NxContextTrend");
        EXPECT_EQ(trend()->execControlPanelRequest(0, c.request, nullptr), 22) << c.what;
        EXPECT_EQ(log.count(c.logged), 1) << c.what;
        EXPECT_EQ(warnings(), c.expected) << c.what;
        EXPECT_TRUE(requests.empty()) << c.what;
    }
    // A request number the controller does not know gets a different code, 6, so it cannot be
    // confused with a refusal.
    EXPECT_EQ(trend()->execControlPanelRequest(0, 7, nullptr), 6);
}

// The schedule's memory verdict stays off until the stored schedule is checked again; the
// programme is the user's still, and the start key, which checks it, offers it.
TEST_F(NxContextTrendTest, QuickStartShortOfMemoryIsRefusedAndTheProgrammeStaysTheUsers)
{
    open(NxTrendSubMode::Schedule);
    schedule(m_now.addSecs(600), m_now.addSecs(4200));
    m_mgr->contextDevice()->slotSdcard(true);
    // A card with room for a start, not for a quick trend of 30 days at 200 ms.
    QJsonObject programme;
    {
        // The quick start's settings and the snapshot of the programme are taken under one handle,
        // before the request. A quick trend of 30 days at 200 ms has 30 x 86,400 x 5 = 12,960,000
        // periods.
        auto configuration = TrendLive::get();
        NxConf::NxConfTrendQuickstart* quick = configuration->trendQuickstart(false);
        quick->setDuration(30);
        quick->setDurationUnit(NxConf::NxDurationUnit(NxConf::DURATION_UNIT_DAY));
        quick->setAggregationPeriod(NxConf::NxAggregationPeriod(NxConf::AGGREGATION_200MS));
        configuration->progTrend(false)->write(programme);
    }
    // Low enough to refuse the long quick trend, yet high enough for the one-hour schedule, which
    // the last check still finds ready to start.
    NxSim::Media::setFreeLimit(STORAGE_SD, 20000000);
    EXPECT_EQ(trend()->execControlPanelRequest(0, 2, nullptr), 22);
    EXPECT_EQ(warnings(), QVector<short>{1216});
    EXPECT_FALSE(trend()->memoryStatus());
    EXPECT_FALSE(trend()->quickstartAllowed());
    EXPECT_TRUE(requests.empty());
    QJsonObject after;
    // Computing a quick start writes its times into the programme. After a refusal they must be
    // gone again, so the whole section is compared as JSON with the snapshot, not just the start
    // and stop.
    TrendLive::get()->progTrend(false)->write(after);
    EXPECT_EQ(after, programme);
    EXPECT_EQ(trend()->startKey(), NxContextRecording::START_KEY_START);
}

// A start already past is not refused with a warning. The first request returns 22 and moves the
// start, so the user can see the new time, and the second request accepts it.
TEST_F(NxContextTrendTest, AProgrammedStartInThePastIsMovedOnceThenStarts)
{
    open(NxTrendSubMode::Schedule);
    m_mgr->contextDevice()->slotSdcard(true);
    // The stop is two hours ahead, so it still follows the start once that has been moved.
    schedule(m_now.addSecs(-3600), m_now.addSecs(7200));
    EXPECT_EQ(trend()->execControlPanelRequest(0, 1, nullptr), 22);
    EXPECT_TRUE(warnings().isEmpty());
    // The clock stands at exactly 12:00:00, so the minute is already whole and the new start is
    // 12:02:00.
    EXPECT_EQ(trendProgrammeStart(), m_now.addSecs(120)) << "now on a whole minute, two minutes on";
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(trend()->execControlPanelRequest(0, 1, nullptr), 0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, REQUEST_TREND_START);
    // The accepted start is still two minutes ahead on the test's clock, so the trend is waiting
    // and not yet in progress.
    EXPECT_EQ(trend()->getRecordingStatus(), RECORDING_STANDBY);
}

// The key asks for a stop by sending a request with the manual stop type. Its second half checks
// that a monitoring session in progress blocks the same key, with a warning and no request.
TEST_F(NxContextTrendTest, SoftKeyEightStopsARecordingTrendButNotWhileMonitoringRuns)
{
    open(NxTrendSubMode::Schedule);
    m_mgr->contextDevice()->slotSdcard(true);
    schedule(m_now.addSecs(600), m_now.addSecs(4200));
    setStatus(&NxContextStateMachines::trendState, RECORDING_IN_PROGRESS);
    EXPECT_EQ(trend()->selectedObjRow(), NxContextTrend::ROW_STOP) << "a running trend edits its stop";
    trend()->manageMenu8KeyPressed();
    trend()->manageMenu8KeyReleased();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, REQUEST_TREND_STOP);
    EXPECT_EQ(requests[0].second, NxConf::STOP_TYPE_MANUAL);

    requests.clear();
    // The trend is put back in progress because the first stop may have changed its state. With
    // monitoring alone added, the refusal can have no other cause.
    setStatus(&NxContextStateMachines::trendState, RECORDING_IN_PROGRESS);
    setStatus(&NxContextStateMachines::monitorState, RECORDING_IN_PROGRESS);
    trend()->manageMenu8KeyReleased();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(warnings(), QVector<short>{1209});
}

// Screens react to a status signal by asking the controller what is allowed, and that signal can
// come while the sender still holds the state machines. The questions must then return without
// waiting for that same handle.
TEST_F(NxContextTrendTest, ScreensMayAskWhatIsAllowedWhileAStatusIsAnnouncedUnderTheLock)
{
    open(NxTrendSubMode::Schedule);
    int asked = 0;
    // Plays the part of a screen: it puts all three questions from inside the signal. The counter
    // proves that the slot really ran, as a test without any announcement would pass unnoticed.
    QObject::connect(trend(), &NxContext::newMenuButtons, [&] {
        trend()->startKey();
        trend()->quickstartAllowed();
        trend()->stopRecordAllowed(nullptr);
        ++asked;
    });
    {
        // The handle is kept over both changes on purpose, so the slot runs while it is held. A
        // question that waited for its release would never return.
        auto machines = TrendMachines::get();
        machines->trendState()->setStatus(RECORDING_IN_PROGRESS);
        machines->monitorState()->setStatus(RECORDING_STANDBY);
    }
    // At least one announcement is required, not an exact number, since several changes may be
    // announced together or one by one.
    EXPECT_GE(asked, 1);
    EXPECT_TRUE(trend()->recordingStatus());
    EXPECT_FALSE(trend()->stopRecordAllowed(nullptr)) << "the monitoring session owns the stop";
}

// Starts at both ends of the value lists: Left from 200 ms, the first period, must give 19, the
// last one, and Right from set-up 4 must give set-up 1.
TEST_F(NxContextTrendTest, PeriodAndSetUpRowsWrapAround)
{
    open(NxTrendSubMode::Schedule);
    schedule(m_now.addSecs(600), m_now.addSecs(4200), NxConf::AGGREGATION_200MS);
    {
        auto configuration = TrendLive::get();
        configuration->progTrend(false)->setTrendConfigurationId(NxConf::NxTrendNumberType::TREND_4);
    }
    trend()->manageObjectPressed(NxContextTrend::ROW_PERIOD, 0);
    trend()->manageLeftKeyPressed();
    trend()->manageLeftKeyReleased();
    EXPECT_EQ(int(TrendLive::get()->progTrend(false)->getAggregationPeriod()), 19);
    // The set-up row is three rows above the period row. Getting there by key also checks the
    // order of the rows.
    trend()->manageUpKeyReleased();
    trend()->manageUpKeyReleased();
    trend()->manageUpKeyReleased();
    ASSERT_EQ(trend()->selectedObjRow(), NxContextTrend::ROW_SETUP);
    trend()->manageRightKeyReleased();
    EXPECT_EQ(TrendLive::get()->progTrend(false)->getTrendConfigurationId(), NxConf::NxTrendNumberType::TREND_1);
    trend()->manageUpKeyReleased();
    EXPECT_EQ(trend()->selectedObjRow(), NxContextTrend::ROW_NAME) << "Up on the first row goes to the last";
}

// Enter opens the editor on a row and a second Enter validates it. The first half follows a start
// that is accepted, the second a stop that the nearly full card cannot take.
TEST_F(NxContextTrendTest, AnEditedStartIsStoredAndAStopThatDoesNotFitIsNot)
{
    open(NxTrendSubMode::Schedule);
    m_mgr->contextDevice()->slotSdcard(true);
    const QDateTime start = m_now.addSecs(3600);
    const QDateTime stop = m_now.addSecs(7200);
    schedule(start, stop);
    trend()->manageObjectPressed(NxContextTrend::ROW_START, 0);
    trend()->manageEnterKeyReleased();
    ASSERT_TRUE(trend()->editionMode());
    EXPECT_EQ(trend()->popUpValue()->getDateTime(), start) << "shown in the configured zone, UTC here";
    trend()->manageUpKeyReleased();
    trend()->manageEnterKeyReleased();
    EXPECT_FALSE(trend()->editionMode());
    // The test does not fix which field the cursor is on, so a step of a minute, an hour or a day
    // is accepted, as is any other change of date, such as a month of varying length.
    const qint64 moved = start.secsTo(trendProgrammeStart());
    EXPECT_TRUE(moved == 60 || moved == 3600 || moved == 86400 || trendProgrammeStart().date() != start.date())
        << "one step of the field under the cursor: " << moved;
    EXPECT_EQ(trendProgrammeStart().time().second(), 0);

    // The card is nearly full: the edited stop stays unstored and the reason is shown.
    NxSim::Media::setFreeLimit(STORAGE_SD, 100000);
    // Read after the start was edited and just before the stop is, so the comparison concerns this
    // edition alone.
    const QDateTime storedStop = trendProgrammeStop();
    trend()->manageObjectPressed(NxContextTrend::ROW_STOP, 0);
    trend()->manageEnterKeyReleased();
    ASSERT_TRUE(trend()->editionMode());
    trend()->manageUpKeyReleased();
    // The warning is already there after the step, before Enter is pressed: the edited value is
    // checked while it is being changed.
    EXPECT_TRUE(warnings().contains(1210));
    // Placed after the step, so it counts what validation emits. The refused stop must be neither
    // stored nor announced.
    QSignalSpy stops(trend(), &NxContextTrend::newStopProgrammed);
    trend()->manageEnterKeyReleased();
    EXPECT_EQ(trendProgrammeStop(), storedStop);
    EXPECT_EQ(stops.count(), 0);
}

// A typed start the clocks skip (Paris, 28 March 2027, 02:30 does not exist) is taken an hour
// earlier: 01:30 local, 00:30 UTC.
TEST_F(NxContextTrendTest, AStartTypedInTheSpringGapIsTakenAnHourEarlier)
{
    {
        auto configuration = TrendLive::get();
        // The zone is chosen by its full label and 0 means it was accepted. A label that is not
        // known would leave another zone and make the expected times meaningless, hence the
        // assertion.
        ASSERT_EQ(configuration->dateTime(false)->setTimeZone(
                      QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris")),
                  0);
        configuration->dateTime(false)->setDaylightSavingTime(true);
    }
    open(NxTrendSubMode::Schedule);
    m_mgr->contextDevice()->slotSdcard(true);
    schedule(m_now.addSecs(3600), m_now.addSecs(7200));
    const QDate day(2027, 3, 28);
    struct Case {
        QTime typed;
        QTime utc;
    };
    // The gap itself and a time on each side of it. 01:30 is still winter time, UTC+1, so 00:30
    // UTC. 03:30 is summer time, UTC+2, so 01:30 UTC. The missing 02:30 ends at the same instant
    // as 01:30.
    for (Case const& c : {Case{QTime(2, 30), QTime(0, 30)}, Case{QTime(3, 30), QTime(1, 30)},
                          Case{QTime(1, 30), QTime(0, 30)}}) {
        SCOPED_TRACE(c.typed.toString().toStdString());
        trend()->manageObjectPressed(NxContextTrend::ROW_START, 0);
        trend()->manageEnterKeyReleased();
        ASSERT_TRUE(trend()->editionMode());
        // The popup holds the digits as typed. They are given as UTC because 02:30 exists there;
        // in a Paris date Qt itself would have to resolve the gap before the controller saw it.
        trend()->popUpValue()->setDateTime(QDateTime(day, c.typed, Qt::UTC),
                                           NxConf::NxDateFormat(NxConf::DATE_FORMAT_DMY),
                                           NxConf::NxTimeFormat(NxConf::TIME_FORMAT_24H));
        trend()->manageEnterKeyReleased();
        EXPECT_FALSE(trend()->editionMode());
        EXPECT_EQ(trendProgrammeStart(), QDateTime(day, c.utc, Qt::UTC));
    }
}

// ---- record list and record data ----

class NxContextTrendCardTest : public NxContextTrendTest {
protected:
    // Campaigns an hour apart, each stopped, one Vrms record.
    void campaigns(int n, int invalid = 0)
    {
        // One set-up with Vrms as its single measure serves all the campaigns, so the first
        // measure key opens Vrms on each of them.
        NxConf::NxConfTrend setup;
        TrendWriter::only(setup, {NxConf::GT_Vrms});
        for (int i = 0; i < n; ++i) {
            TrendWriter w(card(), setup);
            // Starts run from noon the day before, one hour apart. For 13 campaigns the last
            // begins at midnight, so all of them lie before the test's clock.
            const long long s = tc_c_trendNoon - 86400 + i * 3600;
            const QString dir = w.begin(s, NxConf::AGGREGATION_1S);
            if (i < invalid) {
                // The first campaigns are made invalid by taking away their start file. They get
                // no data and no stop either, but the folder stays on the card for the scan to
                // find.
                QFile::remove(dir + "/TREND01_start.trs");
                continue;
            }
            // Two records one second apart, beginning with the campaign. The stop at s + 2 then
            // falls after both.
            w.data(NxConf::AGGREGATION_1S, w.run(s * tc_c_trendSecond, tc_c_trendSecond, 2, NxConf::GT_Vrms, [](int) {
                return std::array<float, 4>{230, 230, 230, 0};
            }));
            w.stop(s + 2);
        }
    }
};

// With six rows to a page, 13 campaigns are spread as 6, 6 and 1. The short last page matters:
// going up from the first row of page 1 leads to it, and the row number has to be limited to what
// it holds.
TEST_F(NxContextTrendCardTest, ThirteenCampaignsMakeThreePagesAndTheRowsWrapAcrossThem)
{
    campaigns(13);
    open(NxTrendSubMode::RecordList);
    ASSERT_NO_FATAL_FAILURE(scan());
    EXPECT_EQ(trend()->recordListPage()->count(), 3);
    EXPECT_EQ(trend()->recordList().size(), 6);
    EXPECT_EQ(trend()->selectedRecord(), 1);
    for (int i = 0; i < 5; ++i)
        trend()->manageDownKeyReleased();
    ASSERT_EQ(trend()->selectedRecord(), 6);
    trend()->manageDownKeyReleased();
    EXPECT_EQ(trend()->recordListPage()->current(), 2);
    EXPECT_EQ(trend()->selectedRecord(), 1);
    EXPECT_EQ(trend()->recordList().size(), 6);
    // The first Up leaves row 1 of page 2 for row 6 of page 1, the second goes to row 5. Four more
    // then reach row 1.
    trend()->manageUpKeyReleased();
    trend()->manageUpKeyReleased();
    ASSERT_EQ(trend()->recordListPage()->current(), 1);
    for (int i = 0; i < 4; ++i)
        trend()->manageUpKeyReleased();
    ASSERT_EQ(trend()->selectedRecord(), 1);
    trend()->manageUpKeyReleased();
    EXPECT_EQ(trend()->recordListPage()->current(), 3);
    EXPECT_EQ(trend()->recordList().size(), 1);
    EXPECT_EQ(trend()->selectedRecord(), 1) << "row 6 clamped to the page's one row";
}

// The page keys light on the press and go out on the release, with one page or with none.
TEST_F(NxContextTrendCardTest, PageKeysGoOutOnTheirReleaseWithASinglePage)
{
    // The empty card comes first, as the campaigns written for the second turn stay on it.
    for (int n : {0, 2}) {
        SCOPED_TRACE(n);
        campaigns(n);
        open(NxTrendSubMode::RecordList);
        ASSERT_NO_FATAL_FAILURE(scan());
        ASSERT_LE(trend()->recordListPage()->count(), 1);
        QSignalSpy lit(trend(), &NxContext::newMenuButtonHighlighting);
        // The signal numbers the keys from 0, so menu key 1 is 0 and menu key 2 is 1.
        for (uint8_t key : {0, 1}) {
            lit.clear();
            if (key == 0) {
                trend()->manageMenu1KeyPressed();
                trend()->manageMenu1KeyReleased();
            } else {
                trend()->manageMenu2KeyPressed();
                trend()->manageMenu2KeyReleased();
            }
            // Press and release give at least one signal each. The first must light the key and
            // the last put it out; what comes between is left open.
            ASSERT_GE(lit.count(), 2) << int(key);
            EXPECT_EQ(lit.first().at(0).toUInt(), key);
            EXPECT_TRUE(lit.first().at(1).toBool());
            EXPECT_EQ(lit.last().at(0).toUInt(), key);
            EXPECT_FALSE(lit.last().at(1).toBool()) << "out on the release";
        }
    }
}

// Seven folders would need two pages of six rows. With the two invalid ones left out, five rows on
// one page remain, so both the rows and the page count are checked.
TEST_F(NxContextTrendCardTest, InvalidCampaignsAreNotListed)
{
    campaigns(7, 2);
    open(NxTrendSubMode::RecordList);
    ASSERT_NO_FATAL_FAILURE(scan());
    EXPECT_EQ(trend()->recordListPage()->count(), 1);
    EXPECT_EQ(trend()->recordList().size(), 5);
}

// A campaign that has begun, has no stop and is not being written by this instrument was
// interrupted. The scan gives it the stop type of an error and warns, but keeps it in the list.
TEST_F(NxContextTrendCardTest, AnUnwrittenCampaignInProgressEndedInError)
{
    NxConf::NxConfTrend setup;
    TrendWriter::only(setup, {NxConf::GT_Vrms});
    TrendWriter w(card(), setup);
    // Begun and left there: neither data nor stop is written, and no acquisition event tells the
    // controller that a recording is under way.
    w.begin(tc_c_trendNoon - 3600, NxConf::AGGREGATION_1S);
    open(NxTrendSubMode::RecordList);
    ASSERT_NO_FATAL_FAILURE(scan());
    ASSERT_EQ(trend()->recordList().size(), 1);
    EXPECT_EQ(trend()->getCampaign(-1)->abort().value(), NxConf::STOP_TYPE_ERROR);
    EXPECT_EQ(warnings(), QVector<short>{1206});
    // Cut short, it opens as any other.
    trend()->manageEnterKeyReleased();
    EXPECT_EQ(trend()->displayId(), NxView::NxDisp::DISPLAY_TREND_RECORD_DATA);
}

// Eight keys are enough for eight measures. With nine, keys 1 and 2 become page keys and six are
// left, so page 2 begins at measure index 6. Both layouts are checked on one card.
TEST_F(NxContextTrendCardTest, MeasureKeysPageWhenMoreThanEightMeasures)
{
    const std::vector<int> nine = {NxConf::GT_Hz,      NxConf::GT_Arms,    NxConf::GT_Urms,
                                   NxConf::GT_Vrms,    NxConf::GT_ApkPlus, NxConf::GT_UpkPlus,
                                   NxConf::GT_VpkPlus, NxConf::GT_Acf,     NxConf::GT_Ucf};
    // Row 1 records nine measures, row 2 eight.
    for (size_t count : {size_t(9), size_t(8)}) {
        NxConf::NxConfTrend setup;
        TrendWriter::only(setup, {});
        for (size_t i = 0; i < count; ++i)
            setup.setSelectedMeas(NxConf::NxGlobalType(NxConf::GlobalType(nine[i])), true);
        TrendWriter w(card(), setup);
        // The campaign with nine measures starts nine hours before noon and the other eight hours
        // before. The list shows the older one first, which puts them on rows 1 and 2.
        const long long start = tc_c_trendNoon - 3600 * long(count);
        w.begin(start, NxConf::AGGREGATION_1S);
        w.data(NxConf::AGGREGATION_1S, w.run(start * tc_c_trendSecond, tc_c_trendSecond, 2, NxConf::GT_Hz, [](int) {
            return std::array<float, 4>{50, 50, 50, 50};
        }));
        w.stop(start + 2);
    }
    open(NxTrendSubMode::RecordList);
    ASSERT_NO_FATAL_FAILURE(scan());
    ASSERT_NO_FATAL_FAILURE(enterCampaign());
    ASSERT_EQ(trend()->displayId(), NxView::NxDisp::DISPLAY_TREND_RECORD_DATA);
    // A row of the list holds the index of a campaign. This index, not the row number, is what
    // getCampaignData expects.
    const int nineAt = trend()->recordList()[0];
    ASSERT_EQ(trend()->measureList().size(), 9);
    EXPECT_EQ(trend()->recordDataPage()->count(), 2);
    EXPECT_EQ(trend()->getMeasureFromButton(0), nullptr) << "keys 1 and 2 turn the pages";
    EXPECT_EQ(trend()->getMeasureFromButton(2), trend()->getCampaignData(nineAt, 0));
    trend()->manageMenu2KeyReleased();
    EXPECT_EQ(trend()->recordDataPage()->current(), 2);
    // Buttons count from 0 and the first two are page keys, so button b on page p shows measure 6
    // x (p - 1) + b - 2. Button 2 on page 2 gives 6 and button 5 gives 9, one past the last index.
    EXPECT_EQ(trend()->getMeasureFromButton(2), trend()->getCampaignData(nineAt, 6));
    EXPECT_EQ(trend()->getMeasureFromButton(5), nullptr) << "index 9 is past the measures";
    trend()->manageMenu3KeyPressed();
    trend()->manageMenu3KeyReleased();
    EXPECT_EQ(trend()->displayId(), NxView::NxDisp::DISPLAY_TREND_RECORD_WAVE);
    EXPECT_EQ(trend()->measure().type.value(), nine[6]);

    // Back from the curve to the measures, then to the list. The list may be read again on return,
    // so the next key waits for the reader.
    m_mgr->previousDisplayContext();
    m_mgr->previousDisplayContext();
    ASSERT_EQ(trend()->displayId(), NxView::NxDisp::DISPLAY_TREND_RECORD_LIST);
    ASSERT_TRUE(NxTest::waitFor([&] { return trend()->readingFinished() && !trend()->isCampaignReading(); }));
    trend()->manageDownKeyReleased();
    ASSERT_EQ(trend()->selectedRecord(), 2) << trend()->recordList().size();
    ASSERT_NO_FATAL_FAILURE(enterCampaign());
    ASSERT_EQ(trend()->measureList().size(), 8);
    EXPECT_EQ(trend()->recordDataPage()->count(), 1);
    // Without page keys, button 0 is the first measure again. The campaign index is taken from the
    // list's second row.
    EXPECT_EQ(trend()->getMeasureFromButton(0), trend()->getCampaignData(trend()->recordList()[1], 0));
}

// A monitoring session records trend folders of its own, with the same kind of name. The event's
// path alone tells them apart, so one event is sent with both paths and nothing else changed.
TEST_F(NxContextTrendCardTest, EventsOfAMonitoringSessionChangeNothing)
{
    open(NxTrendSubMode::RecordList);
    Nx::NxEvent event(m_root.host("/tmp/SD/6103/Monitoring/M/Trend/2026-12-17_12h00m00+00h00"), Nx::MODE_TREND,
                      Nx::SUBMODE_FILE_DONE, 4, 0, nullptr, Nx::NxTimeSpec());
    trend()->receiveNewAcquisitionEvent(&event);
    EXPECT_FALSE(trend()->isThisFileBeingWritten(QStringLiteral("Monitoring")));
    EXPECT_EQ(trend()->getCampaignReader()->getCampaignCount(), 0);

    event.setName(m_root.host("/tmp/SD/6103/Trend/2026-12-17_12h00m00+00h00"));
    trend()->receiveNewAcquisitionEvent(&event);
    // The campaign is recognised by its date and time, without the UTC offset that ends the
    // folder's name.
    EXPECT_TRUE(trend()->isThisFileBeingWritten(QStringLiteral("2026-12-17_12h00m00")));
}

// The curve and the measures depend on files of the card, the schedule does not. The removal
// therefore closes the first and leaves the second on screen.
TEST_F(NxContextTrendCardTest, ACardRemovedOnTheCurveReturnsToTheListButNotOnTheSchedule)
{
    campaigns(2);
    open(NxTrendSubMode::RecordList);
    ASSERT_NO_FATAL_FAILURE(scan());
    ASSERT_NO_FATAL_FAILURE(enterCampaign());
    trend()->manageMenu1KeyPressed();
    trend()->manageMenu1KeyReleased();
    ASSERT_EQ(trend()->displayId(), NxView::NxDisp::DISPLAY_TREND_RECORD_WAVE);
    waitCurve();

    // The campaigns are deleted before the removal is announced, so a scan started by it finds an
    // empty card, as it would on the instrument.
    QDir(card() + "/6103").removeRecursively();
    m_mgr->contextDevice()->slotSdcard(false);
    EXPECT_EQ(trend()->displayId(), NxView::NxDisp::DISPLAY_TREND_RECORD_LIST);
    ASSERT_TRUE(NxTest::waitFor([&] { return trend()->readingFinished(); }));
    EXPECT_EQ(trend()->getCampaignReader()->getCampaignCount(), 0) << "the list is flushed";

    // The trend context is already current, so this takes the sub-mode branch of open().
    open(NxTrendSubMode::Schedule);
    m_mgr->contextDevice()->slotSdcard(false);
    EXPECT_EQ(trend()->displayId(), NxView::NxDisp::DISPLAY_TREND_SCHEDULE);
}

// ---- recorded curve ----

class NxContextTrendCurveTest : public NxContextTrendCardTest {
protected:
    // One campaign of a measure at one period; value(i) for every entry of record i.
    void write(int type, NxConf::AggregationPeriod period, long long firstNs, long long stepNs, int n,
               std::function<std::array<float, 4>(int)> const& value,
               NxConf::DistributionSystem system = NxConf::DISTRIBUTION_3P_4W, bool tenSeconds = false)
    {
        {
            // The distribution system is in the live configuration before the writer is created,
            // and the handle is released at the end of the block.
            auto configuration = TrendLive::get();
            configuration->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(system));
        }
        NxConf::NxConfTrend setup;
        TrendWriter::only(setup, {type});
        TrendWriter w(card(), setup);
        // The campaign begins on a whole second, so a first record at 7.35 s belongs to a campaign
        // begun at 7 s.
        w.begin(firstNs / tc_c_trendSecond, period);
        w.data(period, w.run(firstNs, stepNs, n, type, value));
        // The coarser folder the recording keeps beside the 1 s one.
        if (tenSeconds)
            w.data(NxConf::AGGREGATION_10S, w.run(firstNs, 10 * stepNs, n / 10, type, value));
        // The division drops any fraction, so one second is added to keep the stop after the last
        // record. 60 records of 1 s from noon give a stop at noon + 61 s.
        w.stop((firstNs + n * stepNs) / tc_c_trendSecond + 1);
    }
    // The first measure of the campaign on that row, on the curve screen.
    void show(int row = 1)
    {
        // Follows the user's way to a curve: list, row, measures, first measure key. Each step is
        // asserted, as a curve read from the wrong screen would give misleading failures.
        open(NxTrendSubMode::RecordList);
        ASSERT_NO_FATAL_FAILURE(scan());
        for (int r = 1; r < row; ++r)
            trend()->manageDownKeyReleased();
        ASSERT_NO_FATAL_FAILURE(enterCampaign());
        trend()->manageMenu1KeyPressed();
        trend()->manageMenu1KeyReleased();
        ASSERT_EQ(trend()->displayId(), NxView::NxDisp::DISPLAY_TREND_RECORD_WAVE);
        ASSERT_NO_FATAL_FAILURE(waitCurve());
    }
    void curve(int type, NxConf::AggregationPeriod period, long long firstNs, long long stepNs, int n,
               std::function<std::array<float, 4>(int)> const& value,
               NxConf::DistributionSystem system = NxConf::DISTRIBUTION_3P_4W, bool tenSeconds = false)
    {
        // Writing comes first because the scan inside show() reads the card once. Tests with
        // several campaigns call write() for each and then show() with the row.
        write(type, period, firstNs, stepNs, n, value, system, tenSeconds);
        show();
    }
};

// The first record is at 12:00:07.350, off the grid of 10 s. The page still begins at noon, the
// data at the next grid time, 12:00:10, and the first point has x = (10 - 0) / 10 = 1.
TEST_F(NxContextTrendCurveTest, FirstPageStartsOnADivisionAndHoldsThePointsAfterTheFirstRecord)
{
    const long long first = tc_c_trendNoon * tc_c_trendSecond + 7350000000LL;
    curve(NxConf::GT_Vrms, NxConf::AGGREGATION_10S, first, 10 * tc_c_trendSecond, 100, [](int) {
        return std::array<float, 4>{230, 230, 230, 0};
    });
    ASSERT_EQ(trend()->periodVector().value(int(trend()->selectedPeriod())), NxConf::AGGREGATION_10S);
    EXPECT_EQ(trend()->graphicDataStart(), (tc_c_trendNoon + 10) * tc_c_trendSecond);
    EXPECT_EQ(trend()->graphicAbsoluteStart(), tc_c_trendNoon * tc_c_trendSecond);
    EXPECT_EQ(trend()->xAxisOrigin(), trend()->graphicAbsoluteStart());
    ASSERT_FALSE(trend()->plotData()->isEmpty());
    // A page holds at most 120 points. The 100 records fit on one, so no second page is involved.
    EXPECT_LE(trend()->plotData()->size(), 120);
    EXPECT_DOUBLE_EQ(trend()->plotData()->first()[0][0].x(), 1.0) << "one point between page and data start";
    EXPECT_FLOAT_EQ(trend()->xAxisScaleFactor(), 10.0f);
    EXPECT_EQ(trend()->xAxisUnit(), "min");
    EXPECT_EQ(trend()->yAxisUnit(), "V");
    EXPECT_EQ(trend()->graphicMode(), CurveOnly);
    EXPECT_NEAR(trend()->plotData()->first()[0][0].y(), 230.0, 1.0);
}

// The factor is the seconds from one point to the next, and a page is 120 points, so a division
// lasts 120 / divisions x factor. Period 1 gives 20 x 0.2 = 4 s and period 19 gives 24 x 7,200 =
// 172,800 s, two days.
TEST_F(NxContextTrendCurveTest, AxisPropertiesPerPeriod)
{
    const struct {
        int period;
        float factor;
        int divisions;
        const char* unit;
        unsigned long long division;
    } cases[] = {{1, 0.2f, 6, "s", 4000000000ULL},
                 {18, 3600.0f, 5, "d", 86400000000000ULL},
                 {19, 7200.0f, 5, "d", 172800000000000ULL},
                 {2, 1.0f, 6, "s", 20000000000ULL}};
    for (auto const& c : cases) {
        float factor = 0;
        int divisions = 0;
        QString unit;
        NxContextTrend::getXScaleProperties(NxConf::AggregationPeriod(c.period), factor, divisions, unit);
        EXPECT_FLOAT_EQ(factor, c.factor) << c.period;
        EXPECT_EQ(divisions, c.divisions) << c.period;
        EXPECT_EQ(unit, c.unit) << c.period;
        EXPECT_EQ(NxContextTrend::divisionNs(NxConf::AggregationPeriod(c.period)), c.division) << c.period;
    }
}

TEST_F(NxContextTrendCurveTest, ALastRecordOnAPageBoundaryAddsNoPage)
{
    // 241 records at 1 s from a division: the last on the start of a third page.
    curve(NxConf::GT_Vrms, NxConf::AGGREGATION_1S, tc_c_trendNoon * tc_c_trendSecond, tc_c_trendSecond, 241, [](int) {
        return std::array<float, 4>{230, 230, 230, 0};
    });
    // The screen may open on another period, so the finest one is selected by hand. Setting the
    // index changes nothing on its own: updateOnZoomChange applies it.
    trend()->setSelectedPeriod(0);
    trend()->updateOnZoomChange();
    ASSERT_EQ(trend()->periodVector().value(0), NxConf::AGGREGATION_1S);
    EXPECT_EQ(trend()->recordGraphPage()->count(), 2);
    // Two pages of 120 s end at noon + 240 s, which is exactly the time of record 241. Counting
    // that boundary as a new page would give a third one with nothing more to show.
    EXPECT_EQ(trend()->graphicAbsoluteStop(), trend()->graphicAbsoluteStart() + 2 * 120 * tc_c_trendSecond);
}

// 3,600 W is 1 Wh for each second, so 120 s must give 120 Wh, or 3,600 x 120 = 432,000 J. The
// range ends on the last of 120 cursor positions.
TEST_F(NxContextTrendCurveTest, EnergyOfARangeOfPowerInWattHoursAndJoules)
{
    // 121 points of 3,600 W from a division, in Wh, then a day later in J.
    const NxConf::EnergyUnit units[] = {NxConf::ENERGY_UNIT_WH, NxConf::ENERGY_UNIT_J};
    for (int k = 0; k < 2; ++k) {
        {
            // The unit is set before each campaign is written. After the loop the live
            // configuration says joules, so the 120 Wh of the first campaign also shows that its
            // own unit is used.
            auto configuration = TrendLive::get();
            configuration->energy(false)->setEnergyUnit(NxConf::NxEnergyUnit(units[k]));
        }
        write(NxConf::GT_P, NxConf::AGGREGATION_1S, (tc_c_trendNoon + k * 86400) * tc_c_trendSecond, tc_c_trendSecond,
              121, [](int) {
                  return std::array<float, 4>{3600, 3600, 3600, 3600};
              });
    }
    for (int k = 0; k < 2; ++k) {
        ASSERT_NO_FATAL_FAILURE(show(k + 1));
        ASSERT_EQ(trend()->graphicMode(), EnergyCursor);
        ASSERT_EQ(trend()->recordGraphPage()->count(), 1);
        trend()->cursor()->setPosition(0);
        // Key 4 opens the range at the cursor, here position 0. The cursor is then moved directly,
        // so updateTimeValue has to be called to bring times and energy up to date.
        trend()->manageMenu4KeyReleased();
        ASSERT_EQ(trend()->graphicMode(), EnergyRange);
        trend()->cursor()->setPosition(119);
        trend()->updateTimeValue();
        if (k == 0)
            EXPECT_NEAR(trend()->energyValue(), 120.0, 1e-3);
        else
            EXPECT_NEAR(trend()->energyValue(), 432000.0, 1e-1);
        // A position covers the second that ends at its point, so position 119 has its right edge
        // at 120 s. Positions 0 to 119 thus span the full 120 s.
        EXPECT_EQ(trend()->rightTimeValue(), (tc_c_trendNoon + k * 86400 + 120) * tc_c_trendSecond);
        trend()->manageMenu4KeyReleased();
        m_mgr->previousDisplayContext();
        m_mgr->previousDisplayContext();
    }
}

// Each channel has its minimum at another time, so a search on the wrong channel is seen at once.
// The value alone would not show it, as the three lines share the same lowest 200 V.
TEST_F(NxContextTrendCurveTest, MinimumSearchTakesTheTimeOfTheShownChannel)
{
    // Each line's lowest value in its own second: L1 at 10 s, L2 at 20 s, L3 at 30 s, N at 40 s.
    const long long t0 = tc_c_trendNoon * tc_c_trendSecond;
    curve(NxConf::GT_Vrms, NxConf::AGGREGATION_1S, t0, tc_c_trendSecond, 60, [](int i) {
        return std::array<float, 4>{i == 10 ? 200.f : 230.f, i == 20 ? 200.f : 230.f, i == 30 ? 200.f : 230.f,
                                    i == 40 ? 1.f : 5.f};
    });
    // The last case lies before the two others in time, so the search must cover the whole
    // recording and not just what follows the cursor.
    const struct {
        Nx::FilterMode filter;
        long long second;
    } cases[] = {{Nx::FILTER_L3, 30}, {Nx::FILTER_N, 40}, {Nx::FILTER_L1, 10}};
    for (auto const& c : cases) {
        trend()->setFilters({{0, c.filter}}, 0);
        ASSERT_TRUE(trend()->isAvailableExtremum());
        trend()->updateOnMinSearch();
        waitCurve();
        // The time on the left is the beginning of the record's second: a minimum at 30 s gives 29
        // s.
        EXPECT_EQ(trend()->leftTimeValue(), static_cast<unsigned long long>(t0 + (c.second - 1) * tc_c_trendSecond))
            << int(c.filter);
    }
}

// The unbalance is one value in the first of the four entries. The others hold lower values at 25
// s and 35 s as decoys, and the L3 filter would lead to the last. The answer must be the record at
// 15 s, whose left edge is 14 s.
TEST_F(NxContextTrendCurveTest, AnUnbalanceHasOneMinimumWhateverTheFilter)
{
    const long long t0 = tc_c_trendNoon * tc_c_trendSecond;
    curve(NxConf::GT_a2, NxConf::AGGREGATION_1S, t0, tc_c_trendSecond, 60, [](int i) {
        return std::array<float, 4>{i == 15 ? 0.5f : 2.f, i == 25 ? 0.1f : 2.f, i == 35 ? 0.1f : 2.f, 2.f};
    });
    trend()->setFilters({{0, Nx::FILTER_L3}}, 0);
    ASSERT_TRUE(trend()->isAvailableExtremum());
    trend()->updateOnMinSearch();
    waitCurve();
    EXPECT_EQ(trend()->leftTimeValue(), static_cast<unsigned long long>(t0 + 14 * tc_c_trendSecond));
    EXPECT_EQ(trend()->yAxisUnit(), "%");
    EXPECT_FALSE(trend()->yAxisSign());
}

// For a power, four wires offer each line and the sum, a single phase just L1, and three wires
// without neutral just the sum. The map's keys stay consecutive from 0.
TEST_F(NxContextTrendCurveTest, FiltersFollowTheDistributionSystemAndTheMeasure)
{
    curve(
        NxConf::GT_P, NxConf::AGGREGATION_1S, tc_c_trendNoon * tc_c_trendSecond, tc_c_trendSecond, 10,
        [](int) {
            return std::array<float, 4>{1, 1, 1, 3};
        },
        NxConf::DISTRIBUTION_3P_4W);
    const Nx::NxFilterMap_t seven{{0, Nx::FILTER_L1}, {1, Nx::FILTER_L2}, {2, Nx::FILTER_L3}, {3, Nx::FILTER_SUM}};
    EXPECT_EQ(trend()->filterMap(), seven);
    trend()->updateFilterMap(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_1P_2W));
    EXPECT_EQ(trend()->filterMap(), (Nx::NxFilterMap_t{{0, Nx::FILTER_L1}}));
    trend()->updateFilterMap(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_3W));
    EXPECT_EQ(trend()->filterMap(), (Nx::NxFilterMap_t{{0, Nx::FILTER_SUM}}));
}

// 600 records of 1 s need five pages of 120 points, while the 60 records in the 10 s folder fit on
// one. Each zoom key must be offered in one of these views and refused in the other.
TEST_F(NxContextTrendCurveTest, ZoomIsOfferedOnlyWhereItChangesSomething)
{
    curve(
        NxConf::GT_P, NxConf::AGGREGATION_1S, tc_c_trendNoon * tc_c_trendSecond, tc_c_trendSecond, 600,
        [](int) {
            return std::array<float, 4>{1, 1, 1, 3};
        },
        NxConf::DISTRIBUTION_3P_4W, true);
    // The whole recording on one page at a coarser period: nothing to zoom out to.
    ASSERT_GT(trend()->selectedPeriod(), 0u);
    EXPECT_EQ(trend()->recordGraphPage()->count(), 1);
    EXPECT_FALSE(trend()->isAvailableZoomMinus());
    EXPECT_TRUE(trend()->isAvailableZoomPlus());
    trend()->setSelectedPeriod(0);
    trend()->updateOnZoomChange();
    waitCurve();
    EXPECT_EQ(trend()->recordGraphPage()->count(), 5);
    EXPECT_FALSE(trend()->isAvailableZoomPlus()) << "index 0 is the finest";
    EXPECT_TRUE(trend()->isAvailableZoomMinus());
    // Both keys go out in a range, although zooming out was possible just before: the mode alone
    // decides here.
    trend()->switchGraphicMode(EnergyRange);
    EXPECT_FALSE(trend()->isAvailableZoomMinus());
    EXPECT_FALSE(trend()->isAvailableZoomPlus());
}

// A range opened on page 3 at position 40 makes that point the lower limit. The pages before it
// are closed as well, which first() reports.
TEST_F(NxContextTrendCurveTest, AnEnergyRangeNeverGoesBackBeforeItsStart)
{
    curve(NxConf::GT_P, NxConf::AGGREGATION_1S, tc_c_trendNoon * tc_c_trendSecond, tc_c_trendSecond, 600, [](int) {
        return std::array<float, 4>{1, 1, 1, 3};
    });
    trend()->setSelectedPeriod(0);
    trend()->updateOnZoomChange();
    waitCurve();
    ASSERT_EQ(trend()->recordGraphPage()->count(), 5);
    // Setting the page only moves the counter; updateOnPageChange loads its curve, so the cursor
    // is placed after the wait.
    trend()->recordGraphPage()->setCurrent(3);
    trend()->updateOnPageChange(3);
    waitCurve();
    trend()->cursor()->setPosition(40);
    trend()->updateTimeValue();
    trend()->manageMenu4KeyReleased();
    ASSERT_EQ(trend()->graphicMode(), EnergyRange);
    EXPECT_EQ(trend()->recordGraphPage()->first(), 3);
    // The cursor is already at the limit, so each of the 30 repeats tries to cross it. The wait in
    // every turn lets a page change, if one were made, take effect before the checks.
    for (int i = 0; i < 30; ++i) {
        trend()->manageLeftKeyRepeated();
        waitCurve();
        EXPECT_GE(trend()->recordGraphPage()->current(), 3);
        EXPECT_GE(trend()->cursor()->position(), 40.0);
    }
    EXPECT_EQ(trend()->recordGraphPage()->current(), 3);
    EXPECT_DOUBLE_EQ(trend()->cursor()->position(), 40.0);
}

// A campaign just started has no period folder yet. The curve screen must then open with a single
// empty page and no time, instead of working from a period that is not there.
TEST_F(NxContextTrendCurveTest, ARunningCampaignWithoutPeriodFolderDrawsOneEmptyPage)
{
    NxConf::NxConfTrend setup;
    TrendWriter::only(setup, {NxConf::GT_Vrms});
    TrendWriter w(card(), setup);
    w.begin(tc_c_trendNoon - 60, NxConf::AGGREGATION_1S);
    {
        // This instrument is writing it: it is not an aborted campaign.
        Nx::NxEvent event(card() + "/6103/Trend/" + TrendWriter::directoryName(tc_c_trendNoon - 60), Nx::MODE_TREND,
                          Nx::SUBMODE_FILE_DONE, 2, 0, nullptr, Nx::NxTimeSpec());
        // Sent before the scan, so the reader already knows that the campaign is being written
        // when it finds no stop. Without it the campaign would be taken for one ended in error.
        trend()->receiveNewAcquisitionEvent(&event);
    }
    open(NxTrendSubMode::RecordList);
    ASSERT_NO_FATAL_FAILURE(scan());
    ASSERT_NO_FATAL_FAILURE(enterCampaign());
    trend()->manageMenu1KeyPressed();
    trend()->manageMenu1KeyReleased();
    ASSERT_EQ(trend()->displayId(), NxView::NxDisp::DISPLAY_TREND_RECORD_WAVE);
    EXPECT_TRUE(trend()->periodVector().isEmpty());
    EXPECT_EQ(trend()->recordGraphPage()->count(), 1);
    EXPECT_EQ(trend()->graphicPageStart(), NxContextTrend::NO_TIME);
    EXPECT_TRUE(trend()->plotData()->isEmpty());
    // With nothing to point at, the cursor rests in the middle of the 120-point page.
    EXPECT_DOUBLE_EQ(trend()->cursor()->position(), 60.0);
}

} // namespace
