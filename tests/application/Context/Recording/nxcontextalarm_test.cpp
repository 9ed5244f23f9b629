// The alarm screens' controller inside the real context manager: starts and stops with their
// refusals and warnings, programmed times checked against an injected clock, the record list
// of campaigns laid out on the card, the alarms of a campaign, live updates and card removal.
#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "Acquisition/Alarm/nxserializeralarm.h"
#include "Campaign/Alarm/nxalarmstruct.h"
#include "Campaign/Alarm/nxcampaignalarm.h"
#include "Campaign/nxcampaignreader.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfalarmquickstart.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Serializers/nxconfserializer.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Screen/nxcontexthome.h"
#include "Context/Services/nxglobalwarnings.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxtestbus.h"
#include "nxtestlog.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace NxContextAlarmTestCases {

using namespace NxCtx;
using Machines = Nx::NxLocatorMt<NxContextStateMachines>;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Requests = std::vector<std::pair<int, int>>;

// 2026-03-02 12:00:00 UTC.
const QDateTime tc_c_alarmNoon = QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
// Path relative to the card's root. campaignDir() appends one campaign's directory name to it, and
// file() or the tests turn the result into a real path with sd().
const QString tc_c_alarmKind = QStringLiteral("6103/Alarm/");

// Gives a time on the same day as tc_c_alarmNoon, in UTC, so expected values read as plain wall
// times. A time on the next day needs addDays(1), because QTime takes no hour above 23.
QDateTime at(int h, int m, int s, int ms = 0)
{
    return QDateTime(tc_c_alarmNoon.date(), QTime(h, m, s, ms), Qt::UTC);
}

class ContextAlarmTest : public NxTest::StorageTest {
protected:
    // Order matters here. Both locators are filled before the manager is built, and TearDown()
    // destroys the manager before it empties them, so the manager does not outlive the state
    // machines and the configuration the tests share with it.
    void SetUp() override
    {
        StorageTest::SetUp();
        Machines::provide(std::make_unique<NxContextStateMachines>());
        Machines::get()->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        // Slot 1 enabled, as a user profile with one alarm has it.
        (*Live::get()->alarm(false))[0].setEnable(true);
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), nullptr, nullptr);
        // Each request is stored as a pair of plain integers, so a test can compare the whole
        // sequence at once, extra requests included. The lambda holds this; the connection ends
        // with the manager, which TearDown() destroys while the fixture still exists.
        QObject::connect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest,
                         [this](NxAcquisitionRequest r, NxConf::NxStopType t) { requests.push_back({r, t.value()}); });
        // The clock reads the member now at each call. Assigning to now is therefore enough to
        // move time in the middle of a test, without injecting a clock again.
        alarm()->setClock([this] { return now; });
        m_mgr->contextDevice()->slotSdcard(true);
        using State = NxRecordingState* (NxContextStateMachines::*)();
        // A recording in progress in one of these machines can refuse an alarm start, so the tests
        // begin with all five idle. The loop goes through pointers to the accessor functions,
        // which setStatus() uses as well.
        for (State s : {&NxContextStateMachines::alarmState, &NxContextStateMachines::inrushState,
                        &NxContextStateMachines::monitorState, &NxContextStateMachines::trendState,
                        &NxContextStateMachines::transientState})
            ((*Machines::get()).*s)()->setStatus(RECORDING_IDLE);
        // Runs what the card announcement and the status changes have queued, so that a test does
        // not see late notices from its own set-up.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        m_mgr.reset();
        Live::provide(nullptr);
        Machines::provide(nullptr);
        StorageTest::TearDown();
    }
    NxContextAlarm* alarm() const { return m_mgr->contextAlarm(); }
    static void setStatus(NxRecordingState* (NxContextStateMachines::*state)(), NxRecordingStatus status)
    {
        ((*Machines::get()).*state)()->setStatus(status);
        // Queued reactions to the status change have run by the time this returns, so callers can
        // check the controller at once.
        QCoreApplication::processEvents();
    }
    // A remote request as the interpreter delivers it: command 9 to the manager.
    int request(int sub)
    {
        // Stays at -1 if the answer callback is not called, which keeps a missing answer apart
        // from the refusal codes 6, 22 and 24.
        int answer = -1;
        m_mgr->setControlPanelAnswer([&](int r) { answer = r; });
        Nx::NxEvent e(QStringLiteral("CONTROL_PANEL"), Nx::MODE_CONTROL_PANEL, Nx::SUBMODE_FILE_DONE, CP_ALARM, sub,
                      nullptr, Nx::NxTimeSpec());
        // sendEvent() delivers before it returns. That is why the event can live on the stack and
        // why answer can be read straight afterwards.
        EXPECT_TRUE(QCoreApplication::sendEvent(m_mgr.get(), &e));
        // The callback refers to the local variable answer, so it has to be taken out before this
        // function returns.
        m_mgr->setControlPanelAnswer({});
        return answer;
    }
    // Returns a copy, so a list kept by a test does not change when the controller raises or
    // clears warnings later.
    QVector<short> warnings() { return *alarm()->getWarnings(); }
    // Writes the configuration directly and so goes round the checks of commitProgrammedStart()
    // and commitProgrammedStop(). Tests need this to plant times those would change or refuse,
    // such as a start in the past or a stop before the start.
    static void setProgramme(QDateTime start, QDateTime stop)
    {
        auto c = Live::get();
        c->progAlarm(false)->setStart(Nx::NxAdvancedTimeSpec(start, 0));
        c->progAlarm(false)->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
    }
    // Reads back the programmed stop when stop is true, otherwise the programmed start, as UTC so
    // that it compares directly with at().
    static QDateTime programmed(bool stop)
    {
        QDateTime t;
        auto c = Live::get();
        (stop ? c->progAlarm(false)->getStopProgrammed() : c->progAlarm(false)->getStart())
            .getQDateTime(t, Nx::UTC_ZONE_LABEL, false);
        return t;
    }
    // Shows the alarm function in a sub-mode, as its key does.
    void show(NxAlarmSubMode mode)
    {
        // Drops the screens visited before, down to the home screen, so a test can call this
        // several times and start from the same navigation history each time.
        m_mgr->clearHistoryUntil(m_mgr->contextHome(), QVariant());
        alarm()->setSubMode(mode);
        alarm()->init();
        m_mgr->switchDisplayContext(alarm(), QVariant::fromValue(mode), 0, true);
    }

    // ---- the card ----
    QString campaignDir(int i) const
    {
        // The name is the campaign's start date, i days after 2025-01-01. For i = 4 it gives
        // 6103/Alarm/2025-01-05_00h00m00+00h00. state() computes its start from the same day
        // number, so directory and content agree.
        return tc_c_alarmKind + QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).addDays(i).toString("yyyy-MM-dd_HH'h'mm'm'ss") +
               "+00h00";
    }
    // Creates missing parent directories and replaces an existing file, which lets a test rewrite
    // a log with more records. The file is closed, and so flushed, on return, before a test
    // announces it. A failed open ends this helper but not the test that called it.
    void file(QString const& relative, QByteArray const& content) const
    {
        const QString path = sd(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    static QByteArray json(QJsonObject const& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }
    // Builds the content of a campaign's .acs file. For day 3 the name is C3, the start 2025-01-04
    // 00:00, the programmed stop 01:00 and the actual stop 00:10. The type argument has no effect
    // unless stopped is true.
    static QByteArray state(int day, bool stopped, NxConf::StopType type = NxConf::STOP_TYPE_MANUAL)
    {
        NxConf::NxConfProgAlarm p;
        p.setName(QStringLiteral("C%1").arg(day));
        QDateTime start = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).addDays(day);
        QDateTime programmedStop = start.addSecs(3600);
        QDateTime stop = start.addSecs(600);
        p.setStart(Nx::NxAdvancedTimeSpec(start, 0));
        p.setStopProgrammed(Nx::NxAdvancedTimeSpec(programmedStop, 0));
        // Without an actual stop and its type, the content describes a campaign that is still
        // running, or one that was cut short if nothing records it.
        if (stopped) {
            p.setStop(Nx::NxAdvancedTimeSpec(stop, 0));
            p.setStopType(NxConf::NxStopType(type));
        }
        QJsonObject o;
        p.write(o);
        return json(o);
    }
    static QByteArray hookup(NxConf::DistributionSystem system)
    {
        // writeHookUp() takes no configuration argument, so the distribution system is passed
        // through the live configuration. It stays set there after the call, which matters to a
        // test that reads the hook-up later.
        Live::get()->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(system));
        QJsonObject o;
        NxConf::NxConfSerializer::writeHookUp(o);
        NxConf::NxConfSerializer::writeDate(o);
        return json(o);
    }
    // One alarm as the log stores it, produced by the real serializer so that the format follows
    // the application's. The start second sets the sort order, the channel decides which phase
    // filter keeps it, and ending selects the warning it may raise.
    static QJsonObject record(qint64 startSecond, NxConf::Channel channel, int ending = 1)
    {
        NxAcquisition::NxAlarmTarget a;
        a.AlarmType = NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VRMS);
        a.StartTime = Nx::NxTimeSpec(unsigned(startSecond), 0);
        a.EndTime = a.StartTime + 2000000000LL;
        a.ExtremumTime = a.StartTime;
        a.ExtremumValue = 260.0f;
        a.Channel = NxConf::NxChannel(channel);
        a.InequalityDirection = NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER);
        a.TypeOfEnding = NxTools::NxAlarm::NxAlarmTypeOfEnding(NxTools::NxAlarm::AlarmTypeOfEnding(ending));
        NxAcquisition::NxSerializerAlarm s;
        s.setAlarm(a);
        QJsonObject o;
        s.writeValue(o);
        return o;
    }
    // A finished campaign of that day with its four property files.
    void campaign(int day, NxConf::StopType type = NxConf::STOP_TYPE_MANUAL,
                  NxConf::DistributionSystem system = NxConf::DISTRIBUTION_3P_4W)
    {
        const QString dir = campaignDir(day);
        file(dir + "/A_start.acs", state(day, false));
        // The pair of .acs files differs in the stop: the start file has none, this one adds the
        // actual stop and the stop type from which the record list derives its warnings.
        file(dir + "/A_stop.acs", state(day, true, type));
        file(dir + "/A_start.acup", hookup(system));
        file(dir + "/A_stop.acup", "{}");
    }
    void log(int day, std::vector<QJsonObject> const& records)
    {
        QJsonObject o;
        // Keys count from 1 and are padded to five digits, so records[0] becomes AlarmNum00001.
        // QJsonObject keeps its keys sorted as text; without the padding AlarmNum10 would come
        // before AlarmNum2 and the file order would no longer be that of the vector.
        for (size_t i = 0; i < records.size(); ++i)
            o.insert(QStringLiteral("AlarmNum%1").arg(int(i + 1), 5, 10, QLatin1Char('0')), records[i]);
        file(campaignDir(day) + "/A.kx", json(o));
    }
    // Waits for two things: the scan of the campaign list and the walk through a single campaign.
    // Checking just the first could let a test go on while a campaign is still being read.
    bool readDone() { return waitFor([&] { return alarm()->readingFinished() && !alarm()->isCampaignReading(); }); }
    // The record data has its alarms once the campaign's walk has ended.
    void openSelected()
    {
        alarm()->manageEnterKeyReleased();
        // A timeout here leaves this helper with a recorded failure, but the calling test goes on
        // to its next statement.
        ASSERT_TRUE(waitFor([&] { return !alarm()->isCampaignReading(); }));
    }
    // Pages count from 1, as do the rows given by selectedRecord().
    int selectedPage() const { return alarm()->recordListPage()->current(); }

    NxTest::PrivateSystemBus m_bus;
    std::unique_ptr<NxContextMgr> m_mgr;
    // The default clock is three seconds past noon, off any round minute, so that rounding of
    // computed times shows in the results.
    QDateTime now = at(12, 0, 3);
    Requests requests;
};

// ---- Starts and stops --------------------------------------------------------------------

TEST_F(ContextAlarmTest, QuickStartTimesFollowTheClockAndTheQuickStartSettings)
{
    struct Case {
        int count;
        NxConf::DurationUnit unit;
        QDateTime stop;
    };
    for (Case const& c : {Case{2, NxConf::DURATION_UNIT_HOUR, at(14, 0, 10)}, Case{30, NxConf::DURATION_UNIT_MINUTE, at(12, 30, 10)},
                          Case{1, NxConf::DURATION_UNIT_DAY, at(12, 0, 10).addDays(1)}}) {
        SCOPED_TRACE(c.count);
        {
            // The inner block gives up the configuration handle before the controller is called
            // and looks up the configuration for itself.
            auto l = Live::get();
            l->alarmQuickstart(false)->setDuration(uint8_t(c.count));
            l->alarmQuickstart(false)->setDurationUnit(NxConf::NxDurationUnit(c.unit));
            l->alarmQuickstart(false)->setName(QStringLiteral("QUICK"));
            l->alarmQuickstart(false)->setMaxCount(321);
        }
        alarm()->computeQuickStartRecordParameters();
        // With the clock at 12:00:03 the start falls on 12:00:10 whatever the duration. The stop
        // counts from that start and not from the clock: two hours give 14:00:10, thirty minutes
        // 12:30:10.
        EXPECT_EQ(programmed(false), at(12, 0, 10));
        EXPECT_EQ(programmed(true), c.stop);
        EXPECT_EQ(Live::get()->progAlarm(false)->getName(), QStringLiteral("QUICK"));
        EXPECT_EQ(Live::get()->progAlarm(false)->numMaxAlarm(), 321);
    }
    EXPECT_EQ(request(NxContextAlarm::CONTROL_QUICK_START), SCPI_NO_ERROR);
    // Exactly one request is expected after three computations and one quick start, which also
    // shows that computing the parameters does not start anything by itself.
    EXPECT_EQ(requests, (Requests{{REQUEST_ALARM_START, NxConf::STOP_TYPE_DATE_REACHED}}));
}

TEST_F(ContextAlarmTest, ProgrammedStartMovesAStalePassedStartAndStartsOnlyWhenAMinuteAhead)
{
    now = at(12, 0, 30);
    setProgramme(at(11, 0, 0), at(15, 0, 0));
    // A start already passed is not run at once. It is moved to the current minute plus two, here
    // 12:00 + 2 = 12:02, the request is answered with 24, and the start row is selected so the
    // user can see what changed. A second request is needed to start.
    EXPECT_EQ(request(NxContextAlarm::CONTROL_START), 24);
    EXPECT_EQ(programmed(false), at(12, 2, 0));
    EXPECT_EQ(programmed(true), at(15, 0, 0));
    EXPECT_EQ(alarm()->selectedObjRow(), NxContextAlarm::ROW_START);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Machines::get()->alarmState()->status(), RECORDING_IDLE);

    // Exactly 60 seconds before the programmed 12:02:00, the closest a start can be and still be
    // accepted unchanged.
    now = at(12, 1, 0, 0);
    EXPECT_EQ(request(NxContextAlarm::CONTROL_START), SCPI_NO_ERROR);
    EXPECT_EQ(requests, (Requests{{REQUEST_ALARM_START, NxConf::STOP_TYPE_DATE_REACHED}}));
    EXPECT_EQ(programmed(false), at(12, 2, 0));

    // The accepted start has to be undone before the next request, which would otherwise be
    // refused with 22 for a running recording and not reach the time check.
    setStatus(&NxContextStateMachines::alarmState, RECORDING_IDLE);
    requests.clear();
    // One millisecond later the start is 59.999 seconds ahead and counts as too close. The current
    // minute is now 12:01, so the new start is 12:03.
    now = at(12, 1, 0, 1);
    EXPECT_EQ(request(NxContextAlarm::CONTROL_START), 24);
    EXPECT_EQ(programmed(false), at(12, 3, 0));
    EXPECT_TRUE(requests.empty());

    // Only the stop moves: row 2.
    setProgramme(at(13, 0, 0), at(12, 30, 0));
    EXPECT_EQ(request(NxContextAlarm::CONTROL_START), 24);
    // The start at 13:00 is far enough ahead and stays. A stop before it is moved to one minute
    // after the start, 13:01.
    EXPECT_EQ(programmed(true), at(13, 1, 0));
    EXPECT_EQ(alarm()->selectedObjRow(), NxContextAlarm::ROW_STOP);
}

TEST_F(ContextAlarmTest, RefusedStartsAndStopsAnswerWithTheirWarningsAndLogWhy)
{
    using State = NxRecordingState* (NxContextStateMachines::*)();
    // One row sets up a single obstacle, or a combination, sends one request and lists everything
    // visible that must follow: the answer, the warnings on screen and the line in the log.
    struct Case {
        const char* what;
        State state;
        NxRecordingStatus status;
        bool disableSlot;
        short globalWarning; // 0: none
        int sub;
        int result;
        QVector<short> shown;
        const char* logged; // why, in the context's log; null: nothing logged
    };
    // Start and quick start have separate warning numbers for the same cause, for example 115 and
    // 121 for inrush. Causes add up rather than the first one winning: the full card with no
    // enabled slot shows both 120 and 122 and logs both reasons. A stop while idle and an unknown
    // sub-command are refused without warning or log line.
    const Case cases[] = {
        {"start while inrush runs", &NxContextStateMachines::inrushState, RECORDING_IN_PROGRESS, false, 0, 1, 22, {115},
         "alarm start refused (22): an inrush recording is running"},
        {"quick start while inrush runs", &NxContextStateMachines::inrushState, RECORDING_IN_PROGRESS, false, 0, 2, 22,
         {121}, "alarm quick start refused (22): an inrush recording is running"},
        {"start, no slot enabled", nullptr, RECORDING_IDLE, true, 0, 1, 22, {118},
         "alarm start refused (22): no alarm enabled"},
        {"quick start, no slot enabled", nullptr, RECORDING_IDLE, true, 0, 2, 22, {122},
         "alarm quick start refused (22): no alarm enabled"},
        {"quick start on a full card, no slot enabled", nullptr, RECORDING_IDLE, true, WARNING_SD_CARD_FULL, 2, 22,
         {120, 122}, "alarm quick start refused (22): recording not allowed: SD card is full!; no alarm enabled"},
        {"start while monitoring runs", &NxContextStateMachines::monitorState, RECORDING_IN_PROGRESS, false, 0, 1, 22,
         {116}, "alarm start refused (22): a monitoring session is running"},
        {"quick start while recording", &NxContextStateMachines::alarmState, RECORDING_IN_PROGRESS, false, 0, 2, 22,
         {124}, "alarm quick start refused (22): the alarm recording is running"},
        {"start while recording", &NxContextStateMachines::alarmState, RECORDING_IN_PROGRESS, false, 0, 1, 22, {126},
         "alarm start refused (22): the alarm recording is running"},
        {"stop while idle", nullptr, RECORDING_IDLE, false, 0, 0, 22, {}, nullptr},
        {"sub-command 5", nullptr, RECORDING_IDLE, false, 0, 5, 6, {}, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Thirteen o'clock is well ahead of the clock, so the time check cannot answer 24 and the
        // result comes from the obstacle in the row.
        setProgramme(at(13, 0, 0), at(14, 0, 0));
        if (c.state != nullptr)
            setStatus(c.state, c.status);
        // The simulated card is limited as well, so that its free space agrees with the warning
        // raised below.
        if (c.globalWarning == WARNING_SD_CARD_FULL)
            NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 4096);
        if (c.globalWarning != 0)
            m_mgr->addGlobalWarning(c.globalWarning);
        // The slot is written on each pass, not just when it is to be disabled: the row after the
        // three without an enabled slot needs it enabled again.
        NxConf::NxAlarmParameters slot = Live::get()->alarm(false)->getAlarmParameters(0);
        slot.setEnable(!c.disableSlot);
        ASSERT_EQ(Live::get()->alarm(false)->setAlarmParameters(0, slot), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(alarm()->enabledAlarmCount(), c.disableSlot ? 0 : 1);
        // Created after the set-up events have run, so it counts the signals of the request alone.
        // At least one is expected even where the warning list stays empty, as for a stop while
        // idle.
        QSignalSpy shown(alarm(), &NxContext::newWarnings);
        NxTest::LogLines log("NxContextAlarm");
        EXPECT_EQ(request(c.sub), c.result);
        // The list holds what this request raised and nothing from the row before, so each refusal
        // replaces the earlier warnings.
        EXPECT_EQ(warnings(), c.shown);
        EXPECT_GE(shown.count(), 1);
        EXPECT_TRUE(requests.empty());
        if (c.logged != nullptr)
            EXPECT_EQ(log.count(c.logged), 1);
        else
            EXPECT_EQ(log.count("refused"), 0);
        // State, global warning and card limit are put back, otherwise an obstacle would carry
        // over into the next row and add its own warning.
        if (c.state != nullptr)
            setStatus(c.state, RECORDING_IDLE);
        if (c.globalWarning != 0) {
            m_mgr->removeGlobalWarning(c.globalWarning);
            NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
            QCoreApplication::processEvents();
        }
    }
}

TEST_F(ContextAlarmTest, StopsAreManualAndRefusedWhileMonitoringOwnsTheRecording)
{
    setStatus(&NxContextStateMachines::alarmState, RECORDING_IN_PROGRESS);
    setStatus(&NxContextStateMachines::monitorState, RECORDING_IN_PROGRESS);
    // The alarm recording is running, so it is monitoring that causes this refusal. In contrast to
    // refused starts, no warning appears.
    EXPECT_EQ(request(NxContextAlarm::CONTROL_STOP), 22);
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_TRUE(requests.empty());

    // Soft key 8 on the schedule, no monitoring: a manual stop.
    setStatus(&NxContextStateMachines::monitorState, RECORDING_IDLE);
    show(ALARM_SUBMODE_SCHEDULE);
    alarm()->manageMenu8KeyPressed();
    alarm()->manageMenu8KeyReleased();
    EXPECT_EQ(requests, (Requests{{REQUEST_ALARM_STOP, NxConf::STOP_TYPE_MANUAL}}));
    // The key leads to stopping and not straight to idle: the request has been sent, but the end
    // of the recording is still to come.
    EXPECT_EQ(Machines::get()->alarmState()->status(), RECORDING_STOPPING);
}

TEST_F(ContextAlarmTest, RestartAfterPowerOffStartsOnlyBeforeTheProgrammedStop)
{
    // The restart comes once the card is announced, after the notices already queued.
    m_mgr->contextDevice()->EndOfSdcardTimerSlot();
    QCoreApplication::processEvents();
    // The programmed stop, 11:59:00, lies before the clock at 12:00:03, so there is nothing left
    // to record.
    setProgramme(at(11, 0, 0), at(11, 59, 0));
    alarm()->restartRecording();
    QCoreApplication::processEvents();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Machines::get()->alarmState()->status(), RECORDING_IDLE);
    EXPECT_EQ(programmed(false), at(11, 0, 0)) << "nothing started, nothing moved";

    // Still ahead: the start moves once and the restart's own request starts it after that.
    setProgramme(at(11, 0, 0), at(15, 0, 0));
    now = at(12, 0, 3);
    alarm()->restartRecording();
    // The restart works through queued events, so its request appears once the loop has run, not
    // when restartRecording() returns.
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, (Requests{{REQUEST_ALARM_START, NxConf::STOP_TYPE_DATE_REACHED}}));
    // The start moves from 11:00 to 12:02, which is 117 seconds after 12:00:03 and so passes the
    // one-minute check. A remote start would have answered 24 and waited for a second request; the
    // restart goes on by itself.
    EXPECT_EQ(programmed(false), at(12, 2, 0));
}

TEST_F(ContextAlarmTest, ScheduleRowsMoveOnlyWhileIdleAndEditsAreChecked)
{
    show(ALARM_SUBMODE_SCHEDULE);
    EXPECT_EQ(alarm()->displayId(), NxView::NxDisp::DISPLAY_ALARM_SCHEDULE);
    EXPECT_EQ(alarm()->selectedObjRow(), NxContextAlarm::ROW_START);
    // The rows run name, start, stop, maximum count. From the start row one step up reaches the
    // name, and two steps down then reach the stop.
    alarm()->manageUpKeyReleased();
    EXPECT_TRUE(alarm()->isSchedNameSelected());
    alarm()->manageDownKeyReleased();
    alarm()->manageDownKeyReleased();
    EXPECT_TRUE(alarm()->isSchedStopTimeSelected());
    // Starting a recording leaves the selection where it is but locks it: the Up key below has no
    // effect. The return to idle puts the selection back on the start row.
    setStatus(&NxContextStateMachines::alarmState, RECORDING_IN_PROGRESS);
    EXPECT_TRUE(alarm()->isSchedStopTimeSelected());
    alarm()->manageUpKeyReleased();
    EXPECT_TRUE(alarm()->isSchedStopTimeSelected());
    setStatus(&NxContextStateMachines::alarmState, RECORDING_IDLE);
    EXPECT_TRUE(alarm()->isSchedStartTimeSelected());

    // UTC zone: local is UTC. The start goes down to the minute, or two minutes on when close.
    now = at(12, 0, 30);
    EXPECT_TRUE(alarm()->commitProgrammedStart(at(13, 15, 42)));
    EXPECT_EQ(programmed(false), at(13, 15, 0));
    // Twenty seconds ahead of 12:00:30 is too close, so the time is replaced by 12:00 + 2 minutes.
    // The call still returns true, since a start is committed, though not the one given.
    EXPECT_TRUE(alarm()->commitProgrammedStart(at(12, 0, 50)));
    EXPECT_EQ(programmed(false), at(12, 2, 0));
    QSignalSpy stops(alarm(), &NxContextAlarm::newStopProgrammed);
    // The start is now 12:02:00, so this stop comes 59 seconds after it and is refused. Nothing is
    // stored and no signal is sent. A stop is not moved here, unlike in a programmed start;
    // 12:03:00, exactly one minute after, is accepted.
    EXPECT_FALSE(alarm()->commitProgrammedStop(at(12, 2, 59)));
    EXPECT_EQ(stops.count(), 0);
    EXPECT_TRUE(alarm()->commitProgrammedStop(at(12, 3, 0)));
    EXPECT_EQ(programmed(true), at(12, 3, 0));
    EXPECT_EQ(stops.count(), 1);
    // The upper limit is 20000 inclusive. One more leaves the count at 1000, while 20000 itself is
    // stored.
    alarm()->commitMaxCount(20001);
    EXPECT_EQ(Live::get()->progAlarm(false)->numMaxAlarm(), 1000);
    alarm()->commitMaxCount(20000);
    EXPECT_EQ(Live::get()->progAlarm(false)->numMaxAlarm(), 20000);
}

TEST_F(ContextAlarmTest, ScheduleEditorLoadsAndCommitsTheRowsInLocalTime)
{
    {
        auto l = Live::get();
        // Early March is still winter time in this zone, so local time is one hour ahead of UTC in
        // all the values below.
        l->dateTime(false)->setTimeZone(QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"));
    }
    now = at(12, 0, 30);
    setProgramme(at(13, 15, 0), at(15, 0, 0));
    show(ALARM_SUBMODE_SCHEDULE);
    // Start row: shown an hour ahead of UTC, committed back unchanged.
    alarm()->manageEnterKeyPressed();
    alarm()->manageEnterKeyReleased();
    ASSERT_TRUE(alarm()->editionMode());
    EXPECT_EQ(alarm()->popUpValue()->kind(), POPUP_KIND_DATE_TIME);
    // The editor holds the local wall time, 14:15 for 13:15 UTC, and the comparison treats it as
    // such. Committing has to take the hour off again; leaving that out would shift the start by
    // an hour at each edit.
    EXPECT_EQ(alarm()->popUpValue()->getDateTime(), at(14, 15, 0));
    alarm()->manageEnterKeyReleased();
    EXPECT_FALSE(alarm()->editionMode());
    EXPECT_EQ(programmed(false), at(13, 15, 0));

    // Maximum count: the first digit of 20000 steps by ten thousand.
    alarm()->manageDownKeyReleased();
    alarm()->manageDownKeyReleased();
    ASSERT_TRUE(alarm()->isSchedMaxCountSelected());
    alarm()->manageEnterKeyReleased();
    EXPECT_EQ(alarm()->popUpValue()->getNumber(), 1000u);
    // The cursor begins on the leading digit of a five-digit number, so one step turns 01000 into
    // 11000.
    alarm()->manageUpKeyReleased();
    alarm()->manageEnterKeyReleased();
    EXPECT_EQ(Live::get()->progAlarm(false)->numMaxAlarm(), 11000);

    // Stop row: Back leaves the editor without committing anything.
    alarm()->manageUpKeyReleased();
    ASSERT_TRUE(alarm()->isSchedStopTimeSelected());
    alarm()->manageEnterKeyReleased();
    EXPECT_EQ(alarm()->popUpValue()->getDateTime(), at(16, 0, 0));
    // The value shown, 16:00, is local time; after Back the configuration must still hold 15:00
    // UTC.
    alarm()->manageBackKeyPressed();
    alarm()->manageBackKeyReleased();
    EXPECT_FALSE(alarm()->editionMode());
    EXPECT_EQ(programmed(true), at(15, 0, 0));
}

// ---- Record list -------------------------------------------------------------------------

TEST_F(ContextAlarmTest, ThirteenCampaignsMakeThreePagesThatWrap)
{
    // A page has six rows, so thirteen campaigns fill 6 + 6 + 1. Days 0 to 12 give the names C0 to
    // C12 in the order of their dates, which is how the list shows them.
    for (int day = 0; day < 13; ++day)
        campaign(day);
    show(ALARM_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(readDone());
    EXPECT_EQ(alarm()->displayId(), NxView::NxDisp::DISPLAY_ALARM_RECORD_LIST);
    EXPECT_EQ(alarm()->recordListPage()->last(), 3);
    EXPECT_EQ(alarm()->recordList().size(), 6);
    EXPECT_EQ(alarm()->selectedRecord(), 1);
    // An index of -1 stands for the campaign selected on the current page, so the name checks
    // follow page and row together.
    EXPECT_EQ(alarm()->getCampaign(-1)->name(), QStringLiteral("C0"));

    // Page 3 holds one row; Up on it goes to page 2, row 6.
    alarm()->manageMenu2KeyPressed();
    // This key goes to the next page and selects its first row. Two presses lead from page 1 to
    // page 3.
    alarm()->manageMenu2KeyReleased();
    alarm()->manageMenu2KeyPressed();
    alarm()->manageMenu2KeyReleased();
    EXPECT_EQ(selectedPage(), 3);
    EXPECT_EQ(alarm()->recordList().size(), 1);
    EXPECT_EQ(alarm()->selectedRecord(), 1);
    EXPECT_EQ(alarm()->getCampaign(-1)->name(), QStringLiteral("C12"));
    alarm()->manageUpKeyReleased();
    EXPECT_EQ(selectedPage(), 2);
    EXPECT_EQ(alarm()->selectedRecord(), 6);
    EXPECT_EQ(alarm()->getCampaign(-1)->name(), QStringLiteral("C11"));
    // Down on the last row of page 3 wraps to page 1, row 1.
    alarm()->manageDownKeyReleased();
    EXPECT_EQ(selectedPage(), 3);
    // Page 3 has a single row, so its first row is also its last and Down leaves the list at the
    // end.
    alarm()->manageDownKeyReleased();
    EXPECT_EQ(selectedPage(), 1);
    EXPECT_EQ(alarm()->selectedRecord(), 1);
    EXPECT_EQ(alarm()->getCampaign(-1)->name(), QStringLiteral("C0"));
}

TEST_F(ContextAlarmTest, StopTypesOfThePageRaiseTheirWarnings)
{
    campaign(0, NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN);
    campaign(1, NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN);
    campaign(2, NxConf::STOP_TYPE_MEMORY_FULL);
    // A manual stop is a normal end and adds no warning: five campaigns on the page give four
    // numbers.
    campaign(3, NxConf::STOP_TYPE_MANUAL);
    // Left running with nothing recording it: shown as stopped in error.
    file(campaignDir(4) + "/A_start.acs", state(4, false));
    show(ALARM_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(readDone());
    QVector<short> shown = warnings();
    // Sorted because the check concerns which warnings appear, not the order in which the rows
    // raise them.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (QVector<short>{108, 109, 110, 112}));
    // The campaign stopped in error opens as any other: its alarms are on the card.
    alarm()->manageObjectPressed(5, 0);
    // Rows count from 1, so row 5 is the campaign of day 4.
    EXPECT_EQ(alarm()->getCampaign(-1)->name(), QStringLiteral("C4"));
    alarm()->manageEnterKeyReleased();
    EXPECT_NE(alarm()->displayId(), NxView::NxDisp::DISPLAY_ALARM_RECORD_LIST);
}

TEST_F(ContextAlarmTest, DeletingRemovesTheCampaignUnlessTheRecordingWritesIt)
{
    campaign(0);
    campaign(1);
    show(ALARM_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(readDone());
    // Being written: refused with 111.
    Nx::NxEvent written(sd(campaignDir(1) + "/A.kx"), Nx::MODE_ALARM, Nx::NxSubMode(1), 8, 0, nullptr, Nx::NxTimeSpec());
    // Code 8 reports a file written by the recording. It makes the controller treat this campaign
    // as the one in progress, even though its own files say it has stopped.
    alarm()->receiveNewAcquisitionEvent(&written);
    ASSERT_TRUE(readDone());
    alarm()->manageObjectPressed(2, 0);
    alarm()->manageMenu7KeyPressed();
    alarm()->manageMenu7KeyReleased();
    // The refusal has to be known before Enter is pressed, since Enter is what confirms a
    // deletion. The last check of the test finds that this directory is still there.
    EXPECT_FALSE(alarm()->deleteSelected());
    EXPECT_EQ(warnings(), (QVector<short>{111}));
    alarm()->manageEnterKeyReleased();
    // Not written: confirmed by Enter, the directory goes and the list follows.
    setStatus(&NxContextStateMachines::alarmState, RECORDING_IDLE);
    show(ALARM_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(readDone());
    alarm()->manageObjectPressed(1, 0);
    QSignalSpy asked(alarm(), &NxContext::deleteRequested);
    alarm()->manageMenu7KeyPressed();
    alarm()->manageMenu7KeyReleased();
    ASSERT_EQ(asked.count(), 1);
    // The signal's argument is true when the screen is to ask for confirmation. Nothing is deleted
    // until Enter.
    EXPECT_TRUE(asked.at(0).at(0).toBool());
    alarm()->manageEnterKeyReleased();
    // The directory is removed in the background and the list is updated after that, hence two
    // separate waits. Checking the count straight away could still find both campaigns.
    ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(sd(campaignDir(0))); }));
    ASSERT_TRUE(waitFor([&] { return alarm()->getCampaignReader()->getCampaignCount() == 1; }));
    EXPECT_TRUE(QFileInfo::exists(sd(campaignDir(1))));
}

// ---- Record data -------------------------------------------------------------------------

TEST_F(ContextAlarmTest, AlarmsAreListedInTimeOrderExceptLongLogs)
{
    const qint64 base = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    struct Case {
        int count;
        int firstShown;
    };
    // The records are written in rising time, so index and time order agree. Twenty alarms begin
    // with index 0; a log of 120 is listed from its end, beginning with index 119.
    for (Case const& c : {Case{120, 119}, Case{20, 0}}) {
        SCOPED_TRACE(c.count);
        std::vector<QJsonObject> records;
        for (int i = 0; i < c.count; ++i)
            records.push_back(record(base + 10 * i, NxConf::CHANNEL_L1));
        // Using the count as day number gives each case a directory and a campaign name of its
        // own.
        const int day = c.count;
        campaign(day);
        log(day, records);
        show(ALARM_SUBMODE_RECORD_LIST);
        ASSERT_TRUE(readDone());
        openSelected();
        EXPECT_EQ(alarm()->displayId(), NxView::NxDisp::DISPLAY_ALARM_RECORD_DATA);
        ASSERT_EQ(alarm()->alarmList().size(), 9);
        EXPECT_EQ(alarm()->alarmList().first(), c.firstShown);
        // Nine alarms fit on a page, rounded up: (120 - 1) / 9 + 1 = 14 pages and (20 - 1) / 9 + 1
        // = 3.
        EXPECT_EQ(alarm()->recordDataPage()->last(), (c.count - 1) / 9 + 1);
        // Leaves a single campaign on the card for the next case, so that the first row is the
        // right one to open.
        QDir(sd(campaignDir(day))).removeRecursively();
    }
}

TEST_F(ContextAlarmTest, OutOfOrderAlarmsAreSortedAndFilteredByPhase)
{
    const qint64 base = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    campaign(0, NxConf::STOP_TYPE_MANUAL, NxConf::DISTRIBUTION_3P_4W);
    log(0, {record(base + 30, NxConf::CHANNEL_L2), record(base + 10, NxConf::CHANNEL_L1),
            record(base + 20, NxConf::CHANNEL_S), record(base + 10, NxConf::CHANNEL_L3)});
    show(ALARM_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(readDone());
    openSelected();
    // The list holds indexes into the log, not times. The times are +30, +10, +20 and +10 seconds,
    // which gives 1, 3, 2, 0; the two alarms at +10 keep their order in the file.
    EXPECT_EQ(alarm()->alarmList(), (QList<int>{1, 3, 2, 0}));
    const Nx::NxFilterMap_t map = alarm()->filterMap();
    EXPECT_EQ(map.values(), (QList<Nx::FilterMode>{Nx::FILTER_ANY, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3,
                                                    Nx::FILTER_SUM}));
    alarm()->manageDownKeyReleased();
    EXPECT_EQ(alarm()->alarmList(), (QList<int>{1}));
    alarm()->manageUpKeyReleased();
    // From the L1 filter the first Up returns to the unfiltered list and the second wraps to the
    // last of the five filters. That is the sum, which keeps the alarm on channel S at index 2.
    alarm()->manageUpKeyReleased();
    EXPECT_EQ(alarm()->filterSelected(), 4);
    EXPECT_EQ(alarm()->alarmList(), (QList<int>{2}));

    // Single phase: no filters, every alarm shown.
    alarm()->updateFilterMap(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_1P_2W));
    // The campaign is not read again: the same four alarms are shown under the new filter map. The
    // L1 and sum selections above must not survive into a map that has no filters.
    alarm()->updateRecordData(true);
    EXPECT_TRUE(alarm()->filterMap().isEmpty());
    EXPECT_EQ(alarm()->alarmList().size(), 4);
}

TEST_F(ContextAlarmTest, EndingTypesOfThePageRaiseTheirWarnings)
{
    const qint64 base = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    campaign(0);
    std::vector<QJsonObject> records;
    int k = 0;
    // Nine alarms fill exactly one page, so each ending is on screen when the warnings are
    // gathered. Nine endings give six distinct warnings, so an ending does not necessarily have a
    // number of its own.
    for (int ending : {7, 3, 8, 5, 4, 9, 1, 2, 6})
        records.push_back(record(base + 10 * k++, NxConf::CHANNEL_L1, ending));
    log(0, records);
    show(ALARM_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(readDone());
    openSelected();
    QVector<short> shown = warnings();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (QVector<short>{103, 104, 105, 106, 107, 113}));
}

// ---- Live updates and the card -------------------------------------------------------------

TEST_F(ContextAlarmTest, ARecordingStartedWhileListedIsShownAndItsLogReReadAsItGrows)
{
    const qint64 base = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    show(ALARM_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(readDone());
    // The list starts empty, so the row that appears later can come from the events alone.
    EXPECT_TRUE(alarm()->recordList().isEmpty());
    setStatus(&NxContextStateMachines::alarmState, RECORDING_IN_PROGRESS);

    const QString dir = campaignDir(0);
    QDir().mkpath(sd(dir));
    // Imitates the recording's notices: code 4 for a new directory, code 8 for a written file. The
    // event is handled during the call, so a local object is enough. A file has to be on the card
    // before its notice is sent.
    auto written = [&](QString const& path, int code) {
        Nx::NxEvent e(path, Nx::MODE_ALARM, Nx::NxSubMode(1), code, 0, nullptr, Nx::NxTimeSpec());
        alarm()->receiveNewAcquisitionEvent(&e);
    };
    written(sd(dir), 4);
    file(dir + "/A_start.acs", state(0, false));
    file(dir + "/A_start.acup", hookup(NxConf::DISTRIBUTION_3P_4W));
    written(sd(dir + "/A_start.acs"), 8);
    written(sd(dir + "/A_start.acup"), 8);
    // The campaign gets its row after the directory, the start state and the hook-up have been
    // announced; no stop file is needed.
    ASSERT_TRUE(waitFor([&] { return alarm()->recordList().size() == 1; }));
    EXPECT_EQ(alarm()->getCampaign(-1)->name(), QStringLiteral("C0"));
    // Being written, it is not taken for one cut short.
    EXPECT_NE(alarm()->getCampaign(-1)->abort().value(), NxConf::STOP_TYPE_ERROR);

    log(0, {record(base + 10, NxConf::CHANNEL_L1)});
    written(sd(dir + "/A.kx"), 8);
    ASSERT_TRUE(readDone());
    openSelected();
    EXPECT_EQ(alarm()->alarmList().size(), 1);
    // The whole log is rewritten with both records, since the file is one JSON object and cannot
    // be extended by appending.
    log(0, {record(base + 10, NxConf::CHANNEL_L1), record(base + 20, NxConf::CHANNEL_L2)});
    written(sd(dir + "/A.kx"), 8);
    // The record data screen stays open: the second alarm must arrive through the notice, without
    // leaving the campaign and opening it again.
    ASSERT_TRUE(waitFor([&] { return alarm()->alarmList().size() == 2; }));

    // A monitoring session's files are not this list's.
    written(sd("6103/Monitoring/x/Alarm/" + dir.section('/', -1)), 4);
    // The path contains Alarm and ends in the same directory name, but lies under Monitoring. A
    // check of the last parts of the path would take it for one of this list's campaigns.
    EXPECT_EQ(alarm()->getCampaignReader()->getCampaignCount(), 1);
}

TEST_F(ContextAlarmTest, CardRemovedOnTheRecordDataGoesBackToAnEmptiedListButNotOnTheSchedule)
{
    campaign(0);
    log(0, {record(QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch(), NxConf::CHANNEL_L1)});
    show(ALARM_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(readDone());
    openSelected();
    ASSERT_EQ(alarm()->displayId(), NxView::NxDisp::DISPLAY_ALARM_RECORD_DATA);
    // The files go before the notice is sent, so the reading that follows finds nothing and the
    // list can end up empty.
    QDir(sd("6103")).removeRecursively();
    alarm()->updateSdcardMounted(false);
    EXPECT_EQ(alarm()->displayId(), NxView::NxDisp::DISPLAY_ALARM_RECORD_LIST);
    ASSERT_TRUE(readDone());
    EXPECT_EQ(alarm()->getCampaignReader()->getCampaignCount(), 0);
    // The screen that still holds the old index gets nothing.
    EXPECT_EQ(alarm()->getCampaignDataCount(0), 0);
    // A view may ask for its old campaign once more before it is redrawn. An index past the end
    // must then give a count of 0 and a null pointer, so callers have to check the pointer.
    EXPECT_EQ(alarm()->getCampaignData(0, 0), nullptr);

    show(ALARM_SUBMODE_SCHEDULE);
    // The device context is told first, because the starts below depend on the card's state there
    // and not just on the alarm controller's own notice.
    m_mgr->contextDevice()->slotSdcard(false);
    alarm()->updateSdcardMounted(false);
    EXPECT_EQ(alarm()->displayId(), NxView::NxDisp::DISPLAY_ALARM_SCHEDULE);
    EXPECT_TRUE(warnings().isEmpty());
    // The missing card is reported when a start is tried, not on removal: the warning list was
    // still empty above. As with the other refusals, start and quick start use different numbers,
    // 119 and 123.
    EXPECT_EQ(request(NxContextAlarm::CONTROL_START), 22);
    EXPECT_EQ(warnings(), (QVector<short>{119}));
    EXPECT_EQ(request(NxContextAlarm::CONTROL_QUICK_START), 22);
    EXPECT_EQ(warnings(), (QVector<short>{123}));
}

} // namespace NxContextAlarmTestCases
