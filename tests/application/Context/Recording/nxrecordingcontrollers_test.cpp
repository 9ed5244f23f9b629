// The five recording start/stop controllers inside the real context manager: the statuses
// they move, the requests they send toward the measurement thread, the reports they follow,
// the time-source stamp and the lock they hold.
#include "../../Configuration/nxtestprofile.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfssi.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextalarmrecording.h"
#include "Context/Recording/nxcontextinrushrecording.h"
#include "Context/Recording/nxcontextmonitorrecording.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttransientrecording.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Recording/nxcontexttrendrecording.h"
#include "Context/Services/nxglobalwarnings.h"
#include "Context/nxcontextmgr.h"
#include "DateTime/nxdatetimemgr.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxfaccess.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace NxRecordingControllersTestCases {

using namespace NxCtx;
using Machines = Nx::NxLocatorMt<NxContextStateMachines>;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;

// One recording kind as the tests drive it.
struct Kind {
    // Used as the lookup key by kindNamed and as the prefix of the failure traces, so it has to be
    // unique within the table.
    const char* name;
    Nx::NxMode mode;
    // A pointer to member function, so a kind carries no state object of its own; it has to be
    // applied to the live machines object, as in ((*Machines::get()).*k.state)(), and follows
    // whatever object the fixture has provided.
    NxRecordingState* (NxContextStateMachines::*state)();
    NxAcquisitionRequest startRequest;
    NxAcquisitionRequest stopRequest;
    // Returns the controller's own result: the cases below expect 0 for a start that is taken and
    // 5 for one that is refused.
    std::function<int(NxContextMgr&)> start;
    std::function<int(NxContextMgr&, NxConf::StopType)> stop;
    // The flag tells whether the section is opened for change: the time-source test calls it with
    // true purely to see which change bits this kind's section sets, and with false to read or
    // prepare a value without marking it.
    std::function<NxConf::NxConfProgRec*(NxConf::NxConfiguration&, bool)> programme;
};

// Tests tell kinds apart by address (&other != &k), so loops must take the entries by reference; a
// copied Kind would look different from its own entry. The row order is also the order in which
// loops drive the kinds, which is not the order a session starts its recordings in.
const Kind tc_c_kinds[] = {
    {"trend", Nx::MODE_TREND, &NxContextStateMachines::trendState, REQUEST_TREND_START, REQUEST_TREND_STOP,
     [](NxContextMgr& m) { return m.contextTrendRecording()->startTrend(); },
     [](NxContextMgr& m, NxConf::StopType t) { return m.contextTrendRecording()->stopTrend(NxConf::NxStopType(t)); },
     [](NxConf::NxConfiguration& c, bool f) -> NxConf::NxConfProgRec* { return c.progTrend(f); }},
    {"alarm", Nx::MODE_ALARM, &NxContextStateMachines::alarmState, REQUEST_ALARM_START, REQUEST_ALARM_STOP,
     [](NxContextMgr& m) { return m.contextAlarmRecording()->startAlarm(); },
     [](NxContextMgr& m, NxConf::StopType t) { return m.contextAlarmRecording()->stopAlarm(NxConf::NxStopType(t)); },
     [](NxConf::NxConfiguration& c, bool f) -> NxConf::NxConfProgRec* { return c.progAlarm(f); }},
    {"transient", Nx::MODE_TRANSIENT_SURGE, &NxContextStateMachines::transientState, REQUEST_TRANSIENT_START,
     REQUEST_TRANSIENT_STOP, [](NxContextMgr& m) { return m.contextTransientRecording()->startTransient(); },
     [](NxContextMgr& m, NxConf::StopType t) {
         return m.contextTransientRecording()->stopTransient(NxConf::NxStopType(t));
     },
     [](NxConf::NxConfiguration& c, bool f) -> NxConf::NxConfProgRec* { return c.progTransient(f); }},
    {"inrush", Nx::MODE_INRUSH, &NxContextStateMachines::inrushState, REQUEST_INRUSH_START, REQUEST_INRUSH_STOP,
     [](NxContextMgr& m) { return m.contextInrushRecording()->startInrush(); },
     [](NxContextMgr& m, NxConf::StopType t) { return m.contextInrushRecording()->stopInrush(NxConf::NxStopType(t)); },
     [](NxConf::NxConfiguration& c, bool f) -> NxConf::NxConfProgRec* { return c.progInrush(f); }},
    {"monitoring", Nx::MODE_MONITOR, &NxContextStateMachines::monitorState, REQUEST_MONITOR_START, REQUEST_MONITOR_STOP,
     [](NxContextMgr& m) { return m.contextMonitorRecording()->startMonitor(); },
     [](NxContextMgr& m, NxConf::StopType t) {
         return m.contextMonitorRecording()->stopMonitor(NxConf::NxStopType(t));
     },
     [](NxConf::NxConfiguration& c, bool f) -> NxConf::NxConfProgRec* { return c.progMonitor(f); }},
};

// Linear search that hands back a reference into the table, not a copy, so the result can be
// compared by address with the loop variables of the tests.
Kind const& kindNamed(const char* name)
{
    for (Kind const& k : tc_c_kinds)
        if (std::strcmp(k.name, name) == 0)
            return k;
    // An unknown name is a slip in the test itself; ending the program at once is clearer than
    // returning a reference to some other kind and testing the wrong one.
    std::abort();
}

using Request = std::pair<int, int>; // request, stop type
using Requests = std::vector<Request>;

// A time library whose every call succeeds and whose chrony follows the PPS.
class SynchronisedLibrary : public NxTimeApp::NxTimeLibrary {
public:
    int init() override { return 0; }
    int gpsDisableFrames() override { return 0; }
    int gpsSetPMconfig(bool, bool, bool) override { return 0; }
    int gpsEnableAntenna(bool) override { return 0; }
    int gpsEnablePPS(bool, bool) override { return 0; }
    int chronyTerminate(int) override { return 0; }
    int chronySetNTPserver(const char*, unsigned int, unsigned int, bool) override { return 0; }
    int chronyStartNTP() override { return 0; }
    int chronyStartPPS() override { return 0; }
    int chronyStartGPS() override { return 0; }
    // Reports a valid 3D fix with eight satellites at the first call, whatever time limit is
    // passed, so a wait for position data has nothing left to wait for.
    int gpsWaitPvtInfo(bool* valid, e_gpsmode* mode, unsigned char* satellites, int) override
    {
        *valid = true;
        *mode = GPS_MODE_3D;
        *satellites = 8;
        return 0;
    }
    // Returns 1 where the set-up calls above return 0: the result tells that a source is selected,
    // and the name tells which. The copy needs room for four characters, three letters and the
    // terminator; strncpy fills the rest of a larger buffer with zeros.
    int getSynchronizedSrc(char* name, unsigned int size) override
    {
        std::strncpy(name, "PPS", size);
        return 1;
    }
    // As with the source name, 1 means that a value was delivered; the value itself is constant,
    // so the accuracy cannot drift during a run.
    int getSyncAccuracy(double* accuracy) override
    {
        *accuracy = 0.01;
        return 1;
    }
};

// Virtual time: the synchronisation run's waits return at once.
class InstantClock : public NxTimeApp::NxSyncClock {
public:
    // Each reading moves time on by one millisecond, so a loop that polls the clock without
    // sleeping still reaches its deadline. The first reading gives 1, the second 2; a sleepMs(500)
    // between them would make the second 502.
    int64_t nowMs() override { return m_now += 1; }
    // Adds the requested time to the counter and returns, so a wait of minutes costs no real time
    // while the elapsed time seen through nowMs stays consistent with it.
    void sleepMs(int64_t ms) override { m_now += ms; }
    // Nothing to wake: sleepMs does not block, so there is no sleeper to interrupt.
    void interrupt() override {}

private:
    // Atomic so that one thread can sleep while another reads the time without losing a step; the
    // clock is handed out through a shared pointer.
    std::atomic<int64_t> m_now{0};
};

// Bundles the replacements the date-time manager is built on, so that it can reach the
// synchronised state without a receiver, a time daemon or real waiting.
NxTimeApp::NxDateTimeEnvironment synchronisedEnvironment()
{
    NxTimeApp::NxDateTimeEnvironment env;
    // A factory rather than an instance: the manager decides when the library is made and owns the
    // one it gets.
    env.makeTimeLibrary = [] { return std::make_unique<SynchronisedLibrary>(); };
    env.updateSoCTime = [] { return 0; };
    // Does nothing on purpose, so a synchronisation in the test leaves the clock of the machine
    // running it untouched.
    env.setSystemClock = [](int64_t) {};
    env.clock = std::make_shared<InstantClock>();
    return env;
}

// The order of construction matters here. The constructor prepares the folders, the state machines
// and the configuration; SetUp then builds the manager, which works on those located objects; the
// destructor takes them away in the reverse order. Tests change a status directly or through a
// report and then compare the status, the recorded requests and the warnings.
class RecordingControllersTest : public ::testing::Test {
protected:
    RecordingControllersTest()
    {
        // The folders are made first, so that the mount points set below refer to directories that
        // exist.
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        m_root.makeDir(QStringLiteral("/tmp/User_part/user1_profile"));
        // Maps the card to a folder inside the test's own root, so files written, looked up or
        // swept on the card stay within it.
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host(QStringLiteral("/tmp/User_part")));
        Machines::provide(std::make_unique<NxContextStateMachines>());
        {
            // The handle holds the state-machines lock for as long as it lives; the block ends it
            // before anything else asks for the machines.
            auto sm = Machines::get();
            sm->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        }
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    ~RecordingControllersTest() override
    {
        // The manager goes first because it was given a bare pointer to the date-time manager and
        // works on the located objects. Left to the members' own destruction it would go after the
        // destructor body, when the configuration and the state machines are already withdrawn.
        m_mgr.reset();
        m_dateTime.reset();
        Live::provide(nullptr);
        Machines::provide(nullptr);
    }

    // Called by SetUp without a date-time manager and once more by the time-source test with one.
    // It also renews the connections, since those of an earlier manager end with it.
    void makeManager(NxTimeApp::NxDateTimeMgr* dateTime = nullptr)
    {
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), nullptr, dateTime);
        // Connected without a receiver object, so the lambda runs directly inside the emission: a
        // request is in the list as soon as the call that caused it returns, with no event loop
        // turn in between. Requests are kept in the order they were sent, which several tests
        // compare.
        QObject::connect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest,
                         [this](NxAcquisitionRequest r, NxConf::NxStopType t) {
                             requests.push_back({r, t.value()});
                         });
        QObject::connect(m_mgr.get(), &NxContextMgr::newGlobalWarning, [this] { ++warningSignals; });
        // A start is refused from any status but idle, so every kind is put there by hand instead
        // of relying on what the manager's construction leaves.
        for (Kind const& k : tc_c_kinds)
            setStatus(k, RECORDING_IDLE);
    }
    // Runs after the constructor and before the test body, so each test begins with a manager of
    // its own.
    void SetUp() override { makeManager(); }

    // The handle is a temporary that takes the lock and gives it back at the end of the statement.
    // Calling this, or setStatus, while another handle is held on the same thread would ask for
    // the lock twice.
    static NxRecordingStatus status(Kind const& k) { return ((*Machines::get()).*k.state)()->status(); }
    static void setStatus(Kind const& k, NxRecordingStatus s) { ((*Machines::get()).*k.state)()->setStatus(s); }
    // Plays the part of the measurement thread. Under sub-mode 0 the tests use code 0 for a
    // session set up, 1 for started, 2 for ended and 4 for a capture count reached; errors come as
    // sub-mode -1 with a negative code.
    void report(Kind const& k, int subMode, int code)
    {
        Nx::NxEvent event(QStringLiteral("CAMP01"), k.mode, Nx::NxSubMode(subMode), code, 0, nullptr, Nx::NxTimeSpec());
        // sendEvent delivers before it returns and does not take ownership, which is why the event
        // can live on the stack and why status and requests can be checked on the very next line.
        QCoreApplication::sendEvent(m_mgr.get(), &event);
    }
    // Brings the warning list back to empty between the cases of one test, as a warning left over
    // would make the next start refused.
    void clearWarnings()
    {
        for (short code : m_mgr->getGlobalWarnings())
            m_mgr->removeGlobalWarning(code);
        // Reset after the removals, so a signal they may cause is not counted against the next
        // case.
        warningSignals = 0;
    }
    // Writes the statuses directly instead of going through stops and reports, so a case can begin
    // from idle wherever the last one ended. The warnings are left alone; a test that needs them
    // gone calls clearWarnings as well.
    void idleAll()
    {
        for (Kind const& k : tc_c_kinds)
            setStatus(k, RECORDING_IDLE);
        // Cleared last, so the next case starts from an empty list whatever came before.
        requests.clear();
    }
    // The session set up: its alarm, transient and trend asked in that order, all waiting.
    void expectSetUpStartsTheThree()
    {
        // Sub-mode 0 with code 0 is the report that a session is set up; the session must be in
        // standby at this point for its recordings to be started.
        report(kindNamed("monitoring"), 0, 0);
        // Compares the whole list, so an extra request, a missing one or another order fails. The
        // caller has to clear the request of the session's own start beforehand.
        EXPECT_EQ(requests, (Requests{{REQUEST_ALARM_START, NxConf::STOP_TYPE_DATE_REACHED},
                                      {REQUEST_TRANSIENT_START, NxConf::STOP_TYPE_DATE_REACHED},
                                      {REQUEST_TREND_START, NxConf::STOP_TYPE_DATE_REACHED}}));
        // The session is still in standby as well: being set up is not yet recording, and the
        // separate started report is what moves it on.
        for (const char* name : {"alarm", "transient", "trend", "monitoring"})
            EXPECT_EQ(status(kindNamed(name)), RECORDING_STANDBY) << name;
    }
    // A card of 57 MB free announced and settled, no warning listed.
    void mountRoomyCard()
    {
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 57000000);
        // Announces the card through the device context's slot, as an insertion would; the card
        // still has to settle afterwards.
        m_mgr->contextDevice()->slotSdcard(true);
        // Calls the timer's slot directly in place of waiting for the settling time to run out.
        m_mgr->contextDevice()->EndOfSdcardTimerSlot();
        // Lets queued deliveries run before the result is judged.
        QCoreApplication::processEvents();
        // A failed ASSERT leaves just this helper, not the test that called it; callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(m_mgr->contextDevice()->sdcardIsMounted());
        ASSERT_TRUE(m_mgr->getGlobalWarnings().isEmpty());
    }

    // Declared first among the members, so the bus exists before the managers are built and is
    // still there while they are destroyed.
    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    // Stays empty except in the time-source test. It is declared before m_mgr, so even by plain
    // member destruction it would outlive the manager that points to it.
    std::unique_ptr<NxTimeApp::NxDateTimeMgr> m_dateTime;
    std::unique_ptr<NxContextMgr> m_mgr;
    // Filled by the lambda connected in makeManager and emptied by idleAll or by the tests
    // themselves; it collects over a whole test otherwise.
    Requests requests;
    int warningSignals = 0;
};

// ---- Starts and stops ----------------------------------------------------------------------

struct CommandCase {
    const char* what;
    bool start; // else a stop
    NxRecordingStatus from;
    // Puts the profile state to PROFILE_MONITOR_LOAD around the command, to show that a start is
    // refused then even from idle.
    bool profileLoading;
    // The command's return value: 0 when it is taken, 5 when it is refused. A refusal also leaves
    // the status and the request list as they were.
    int result;
    NxRecordingStatus after;
    bool sent; // the kind's request with the expected stop type
};

// Runs the ten cases with two stop types for the five kinds, 100 commands in all. A start is taken
// from idle alone; a stop is taken from standby or in progress, so a recording can be stopped
// before it has been reported as started.
TEST_F(RecordingControllersTest, StartAndStopMoveTheStatusAndSendOneRequest)
{
    const CommandCase cases[] = {
        {"start from idle", true, RECORDING_IDLE, false, 0, RECORDING_STANDBY, true},
        {"start while standby", true, RECORDING_STANDBY, false, 5, RECORDING_STANDBY, false},
        {"start while in progress", true, RECORDING_IN_PROGRESS, false, 5, RECORDING_IN_PROGRESS, false},
        {"start while stopping", true, RECORDING_STOPPING, false, 5, RECORDING_STOPPING, false},
        {"start while not ready", true, RECORDING_NOT_READY, false, 5, RECORDING_NOT_READY, false},
        {"start while the profile loads", true, RECORDING_IDLE, true, 5, RECORDING_IDLE, false},
        {"stop from idle", false, RECORDING_IDLE, false, 5, RECORDING_IDLE, false},
        {"stop from standby", false, RECORDING_STANDBY, false, 0, RECORDING_STOPPING, true},
        {"stop from in progress", false, RECORDING_IN_PROGRESS, false, 0, RECORDING_STOPPING, true},
        {"stop while stopping", false, RECORDING_STOPPING, false, 5, RECORDING_STOPPING, false},
    };
    for (Kind const& k : tc_c_kinds) {
        for (CommandCase const& c : cases) {
            // The stop type matters for the stops, where it must come back unchanged in the
            // request. A start takes no type, so its cases simply run twice with the same
            // expectation.
            for (NxConf::StopType type : {NxConf::STOP_TYPE_MANUAL, NxConf::STOP_TYPE_MEMORY_FULL}) {
                SCOPED_TRACE(std::string(k.name) + ": " + c.what + ", stop type " + std::to_string(int(type)));
                idleAll();
                // Set after idleAll, which would otherwise overwrite it.
                setStatus(k, c.from);
                Machines::get()->profileState()->setStatus(c.profileLoading ? PROFILE_MONITOR_LOAD
                                                                            : PROFILE_NO_OPERATION);
                EXPECT_EQ(c.start ? k.start(*m_mgr) : k.stop(*m_mgr, type), c.result);
                // Put back at once, so the loading state of one case cannot refuse the start of
                // the next.
                Machines::get()->profileState()->setStatus(PROFILE_NO_OPERATION);
                EXPECT_EQ(status(k), c.after);
                Requests expected;
                // A start's request carries STOP_TYPE_DATE_REACHED whatever type the loop is at.
                // For example, a trend taken from idle gives {REQUEST_TREND_START,
                // STOP_TYPE_DATE_REACHED}, while its stop with STOP_TYPE_MEMORY_FULL gives
                // {REQUEST_TREND_STOP, STOP_TYPE_MEMORY_FULL}. A refused command leaves the
                // expected list empty.
                if (c.sent)
                    expected.push_back(c.start ? Request{k.startRequest, NxConf::STOP_TYPE_DATE_REACHED}
                                               : Request{k.stopRequest, type});
                EXPECT_EQ(requests, expected);
                // Holds for monitoring too: its start moves its own status alone, and its three
                // recordings wait for the set-up report.
                for (Kind const& other : tc_c_kinds) {
                    if (&other != &k) {
                        EXPECT_EQ(status(other), RECORDING_IDLE) << other.name;
                    }
                }
            }
        }
    }
}

TEST_F(RecordingControllersTest, NoStartWhileAGlobalWarningForbidsRecording)
{
    // One listed warning of this kind is enough to refuse every start, although all five kinds are
    // idle and no profile is loading.
    m_mgr->addGlobalWarning(WARNING_SD_CARD_ERROR);
    for (Kind const& k : tc_c_kinds) {
        EXPECT_EQ(k.start(*m_mgr), 5) << k.name;
        EXPECT_EQ(status(k), RECORDING_IDLE) << k.name;
    }
    EXPECT_TRUE(requests.empty());
    m_mgr->removeGlobalWarning(WARNING_SD_CARD_ERROR);
    // The counter-check: with the warning gone the same kind of start is taken, so the refusals
    // above came from the warning and not from the set-up of the test.
    EXPECT_EQ(kindNamed("alarm").start(*m_mgr), 0);
}

TEST_F(RecordingControllersTest, ActivationMakesEveryKindIdle)
{
    // Begins from a status that refuses a start, so that the change to idle can be credited to the
    // activation.
    for (Kind const& k : tc_c_kinds)
        setStatus(k, RECORDING_NOT_READY);
    // The controllers have five different types; naming the base pointer type for the list lets
    // one loop activate them all.
    for (NxContext* c : std::initializer_list<NxContext*>{
             m_mgr->contextTrendRecording(), m_mgr->contextAlarmRecording(), m_mgr->contextTransientRecording(),
             m_mgr->contextInrushRecording(), m_mgr->contextMonitorRecording()})
        c->activate();
    for (Kind const& k : tc_c_kinds)
        EXPECT_EQ(status(k), RECORDING_IDLE) << k.name;
}

// The card's removal ends every kind that waits or records on it as a write error would,
// whether or not it writes meanwhile: warning 700 and its stop with "Error"; a kind idle or
// already stopping is left as it is, and so is every kind waiting, recording or ending when the
// card comes in.
TEST_F(RecordingControllersTest, ACardRemovedStopsEveryKindWaitingOrRecordingWithAnError)
{
    // The first four rows take the card out, the last three bring it in. Waiting and recording are
    // treated alike on removal, since a recording in standby is about to write to the same card.
    const struct {
        NxRecordingStatus from;
        bool mounted;
        NxRecordingStatus after;
        bool stopped;
    } cases[] = {
        {RECORDING_IN_PROGRESS, false, RECORDING_STOPPING, true},
        {RECORDING_STANDBY, false, RECORDING_STOPPING, true},
        {RECORDING_IDLE, false, RECORDING_IDLE, false},
        {RECORDING_STOPPING, false, RECORDING_STOPPING, false},
        {RECORDING_IN_PROGRESS, true, RECORDING_IN_PROGRESS, false},
        {RECORDING_STANDBY, true, RECORDING_STANDBY, false},
        // Still ending what the removal stopped: its end, not the card, makes it idle.
        {RECORDING_STOPPING, true, RECORDING_STOPPING, false},
    };
    for (Kind const& k : tc_c_kinds) {
        for (auto const& c : cases) {
            SCOPED_TRACE(testing::Message() << k.name << " from " << int(c.from) << " mounted " << c.mounted);
            idleAll();
            // Needed in every round: the removal leaves its warning behind, and the check for rows
            // without a stop expects none.
            clearWarnings();
            setStatus(k, c.from);
            // Calls the manager's slot itself, so the test covers its reaction and not the device
            // context's detection or settling.
            m_mgr->sdCardMountedSlot(c.mounted);
            QCoreApplication::processEvents();
            EXPECT_EQ(status(k), c.after);
            EXPECT_EQ(m_mgr->getGlobalWarnings().contains(WARNING_SD_CARD_ERROR), c.stopped);
            // The stop carries the error type, so the recording's end is told apart from one the
            // user asked for. A kind that was idle or already stopping must send nothing, not even
            // a second stop.
            const Requests stop = {{k.stopRequest, NxConf::STOP_TYPE_ERROR}};
            EXPECT_EQ(requests, c.stopped ? stop : Requests());
            for (Kind const& other : tc_c_kinds)
                if (&other != &k) {
                    EXPECT_EQ(status(other), RECORDING_IDLE) << other.name;
                }
        }
    }
    // A session stops its own three, and the others as well.
    idleAll();
    clearWarnings();
    // Inrush runs beside the session here although it does not belong to it, so both ways of
    // stopping are met in one removal.
    for (const char* name : {"monitoring", "alarm", "transient", "trend", "inrush"})
        setStatus(kindNamed(name), RECORDING_IN_PROGRESS);
    m_mgr->sdCardMountedSlot(false);
    // The session comes first and stops its recordings in its own order, then inrush follows.
    // Trend, first in the table, is therefore third here and is not asked twice, and there is no
    // monitoring stop request: the session's status alone moves to stopping.
    EXPECT_EQ(requests, (Requests{{REQUEST_ALARM_STOP, NxConf::STOP_TYPE_ERROR},
                                  {REQUEST_TRANSIENT_STOP, NxConf::STOP_TYPE_ERROR},
                                  {REQUEST_TREND_STOP, NxConf::STOP_TYPE_ERROR},
                                  {REQUEST_INRUSH_STOP, NxConf::STOP_TYPE_ERROR}}));
    for (Kind const& k : tc_c_kinds)
        EXPECT_EQ(status(k), RECORDING_STOPPING) << k.name;
}

// A card announced while a kind still ends the recording its removal stopped keeps what that
// recording held on it until that recording has ended and every kind is idle; then it is
// swept, once.
TEST_F(RecordingControllersTest, ACardBackWhileARecordingEndsIsSweptOnceEveryKindIsIdle)
{
    // An unfinished room file in the alarm folder of a campaign. The returned path is the one on
    // the host, which is why QFileInfo can look at it directly.
    const QString room = m_root.writeFile("/tmp/SD/6103/Alarm/2026-12-31_10h00m00+00h00_start.acs.tmp", "");
    idleAll();
    // Two kinds are busy in different ways, one ending and one recording, so the sweep has to wait
    // for both and not just for the one being stopped.
    setStatus(kindNamed("alarm"), RECORDING_STOPPING);
    setStatus(kindNamed("trend"), RECORDING_IN_PROGRESS);
    m_mgr->sdCardMountedSlot(true);
    EXPECT_TRUE(QFileInfo::exists(room)) << "the alarm may still write beside it";
    // The end report makes the alarm idle, but the trend is still in progress, so the sweep stays
    // owed.
    report(kindNamed("alarm"), 0, 2);
    EXPECT_TRUE(QFileInfo::exists(room)) << "the trend still records";
    // The last busy kind becomes idle and this report triggers the sweep.
    report(kindNamed("trend"), 0, 2);
    EXPECT_FALSE(QFileInfo::exists(room));
    // Owed no more: a room of a later campaign stays.
    const QString later = m_root.writeFile("/tmp/SD/6103/Alarm/2026-12-31_11h00m00+00h00_start.acs.tmp", "");
    // A further end report with every kind idle: the owed sweep was used up by the first one, so
    // the new file must survive it.
    report(kindNamed("trend"), 0, 2);
    EXPECT_TRUE(QFileInfo::exists(later));
    // A card taken out owes nothing.
    setStatus(kindNamed("trend"), RECORDING_STOPPING);
    // Announcing the card while the trend is stopping makes a sweep owed again; the removal right
    // after must cancel it, otherwise the trend's end would sweep a card that is no longer there.
    m_mgr->sdCardMountedSlot(true);
    m_mgr->sdCardMountedSlot(false);
    report(kindNamed("trend"), 0, 2);
    EXPECT_TRUE(QFileInfo::exists(later));
}

// ---- Reports ---------------------------------------------------------------------------------

struct Outcome {
    // The status expected once the report has been handled, which for several reports is the
    // status it started from.
    NxRecordingStatus after;
    Requests sent;
    // Stands for WARNING_SD_CARD_ERROR alone; the check compares the complete warning list, so any
    // other warning fails the case too.
    bool warning;
};

struct ReportCase {
    const char* what;
    int subMode;
    int code;
    NxRecordingStatus from;
    // What the kind does with it.
    std::function<Outcome(Kind const&)> outcome;
};

// Sends fifteen reports to each of the five kinds. What differs between kinds is put in the
// outcome functions: error -1 concerns the trend alone and the reached capture count the transient
// alone, while the other rows hold for every kind.
TEST_F(RecordingControllersTest, ReportsMoveTheStatusAndErrorsStopTheKind)
{
    // The argument is the status expected afterwards, and what stays unchanged are the requests
    // and warnings. So a started report from standby is written unchanged(RECORDING_IN_PROGRESS):
    // the status moves, nothing is sent.
    auto unchanged = [](NxRecordingStatus s) { return [s](Kind const&) { return Outcome{s, {}, false}; }; };
    // A card error both lists the warning and asks the measurement side to stop, with the kind's
    // own stop request.
    auto errorStop = [](Kind const& k) {
        return Outcome{RECORDING_STOPPING, {{k.stopRequest, NxConf::STOP_TYPE_ERROR}}, true};
    };
    const ReportCase cases[] = {
        {"started", 0, 1, RECORDING_STANDBY, unchanged(RECORDING_IN_PROGRESS)},
        {"started while idle", 0, 1, RECORDING_IDLE, unchanged(RECORDING_IN_PROGRESS)},
        {"ended from standby", 0, 2, RECORDING_STANDBY, unchanged(RECORDING_IDLE)},
        {"ended from in progress", 0, 2, RECORDING_IN_PROGRESS, unchanged(RECORDING_IDLE)},
        {"ended from stopping", 0, 2, RECORDING_STOPPING, unchanged(RECORDING_IDLE)},
        {"open error -3", -1, -3, RECORDING_IN_PROGRESS, errorStop},
        {"storage error -12", -1, -12, RECORDING_IN_PROGRESS, errorStop},
        {"error -3 while standby", -1, -3, RECORDING_STANDBY, errorStop},
        {"error -3 once stopped", -1, -3, RECORDING_IDLE,
         [](Kind const&) {
             // The recording is already over, so there is nothing to stop; the warning is still
             // listed because the card's fault concerns the next recording.
             return Outcome{RECORDING_IDLE, {}, true};
         }},
        {"error -8", -1, -8, RECORDING_IN_PROGRESS, unchanged(RECORDING_IN_PROGRESS)},
        {"error -10", -1, -10, RECORDING_IN_PROGRESS, unchanged(RECORDING_IN_PROGRESS)},
        {"error -14", -1, -14, RECORDING_IN_PROGRESS, unchanged(RECORDING_IN_PROGRESS)},
        {"trend not moved to its stop (-1)", -1, -1, RECORDING_IN_PROGRESS,
         [](Kind const& k) {
             // The trend is stopped with the error type but without a warning, so this case does
             // not forbid recording afterwards.
             if (k.mode == Nx::MODE_TREND)
                 return Outcome{RECORDING_STOPPING, {{REQUEST_TREND_STOP, NxConf::STOP_TYPE_ERROR}}, false};
             return Outcome{RECORDING_IN_PROGRESS, {}, false};
         }},
        {"capture count reached (0, 4)", 0, 4, RECORDING_IN_PROGRESS,
         [](Kind const& k) {
             // Reaching the count is an ordinary end: the stop has its own type and no warning is
             // raised. The next row shows that the same report does nothing once the kind is idle.
             if (k.mode == Nx::MODE_TRANSIENT_SURGE)
                 return Outcome{
                     RECORDING_STOPPING, {{REQUEST_TRANSIENT_STOP, NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN}}, false};
             return Outcome{RECORDING_IN_PROGRESS, {}, false};
         }},
        {"capture count reached while idle", 0, 4, RECORDING_IDLE, unchanged(RECORDING_IDLE)},
    };
    for (Kind const& k : tc_c_kinds) {
        for (ReportCase const& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.what);
            clearWarnings();
            idleAll();
            setStatus(k, c.from);
            // Delivered synchronously, so the three comparisons that follow see the finished
            // reaction.
            report(k, c.subMode, c.code);
            const Outcome expected = c.outcome(k);
            EXPECT_EQ(status(k), expected.after);
            EXPECT_EQ(requests, expected.sent);
            EXPECT_EQ(m_mgr->getGlobalWarnings(),
                      expected.warning ? QVector<short>{WARNING_SD_CARD_ERROR} : QVector<short>{});
            // Counts the signals as well as the list entries, so a warning announced twice but
            // listed once would fail.
            EXPECT_EQ(warningSignals, expected.warning ? 1 : 0);
            if (expected.warning) {
                // A second error leaves one warning, and recording stays forbidden.
                setStatus(k, RECORDING_IN_PROGRESS);
                requests.clear();
                // Uses -12 whichever error came first: both codes lead to the same warning, which
                // must neither be listed nor announced again, while the recording is still stopped
                // a second time.
                report(k, -1, -12);
                EXPECT_EQ(m_mgr->getGlobalWarnings(), QVector<short>{WARNING_SD_CARD_ERROR});
                EXPECT_EQ(warningSignals, 1);
                EXPECT_EQ(requests, (Requests{{k.stopRequest, NxConf::STOP_TYPE_ERROR}}));
                // The state machines hold this answer themselves, apart from the manager's list,
                // so the two are checked separately.
                EXPECT_FALSE(Machines::get()->recordAllowed());
            }
        }
    }
}

// A recording file found no room on the card (-13): the kind stops as "Memory Full" with
// warning 703; inside a monitoring session the whole session stops so.
TEST_F(RecordingControllersTest, AFullCardStopsTheKindAsFullAndItsSessionWithIt)
{
    for (Kind const& k : tc_c_kinds) {
        SCOPED_TRACE(k.name);
        clearWarnings();
        idleAll();
        setStatus(k, RECORDING_IN_PROGRESS);
        // Unlike the write errors -3 and -12, this code gives the memory-full stop type and the
        // full-card warning, and the list comparison also rules out the card-error warning.
        // Monitoring on its own, with none of its recordings running, sends its own stop request
        // here.
        report(k, -1, -13);
        EXPECT_EQ(status(k), RECORDING_STOPPING);
        EXPECT_EQ(requests, (Requests{{k.stopRequest, NxConf::STOP_TYPE_MEMORY_FULL}}));
        EXPECT_EQ(m_mgr->getGlobalWarnings(), QVector<short>{WARNING_SD_CARD_FULL});
    }
    // Whichever of the three meets the full card, the result has to be the same; the report
    // reaches one recording and the stop spreads to the session.
    for (const char* met : {"alarm", "transient", "trend"}) {
        SCOPED_TRACE(std::string("session, met by its ") + met);
        clearWarnings();
        idleAll();
        for (const char* name : {"monitoring", "alarm", "transient", "trend"})
            setStatus(kindNamed(name), RECORDING_IN_PROGRESS);
        report(kindNamed(met), -1, -13);
        EXPECT_EQ(status(kindNamed("monitoring")), RECORDING_STOPPING);
        // The order is the session's own, not led by the recording that met the full card. A trend
        // report, for instance, still gives alarm, transient, trend, each asked once and without a
        // separate monitoring stop.
        EXPECT_EQ(requests, (Requests{{REQUEST_ALARM_STOP, NxConf::STOP_TYPE_MEMORY_FULL},
                                      {REQUEST_TRANSIENT_STOP, NxConf::STOP_TYPE_MEMORY_FULL},
                                      {REQUEST_TREND_STOP, NxConf::STOP_TYPE_MEMORY_FULL}}));
    }
    // An inrush recording is no session's: the session runs on.
    clearWarnings();
    idleAll();
    setStatus(kindNamed("monitoring"), RECORDING_IN_PROGRESS);
    setStatus(kindNamed("inrush"), RECORDING_IN_PROGRESS);
    // Monitoring is in progress at the same moment, so this shows that membership in the session
    // decides, not merely running beside it.
    report(kindNamed("inrush"), -1, -13);
    EXPECT_EQ(status(kindNamed("monitoring")), RECORDING_IN_PROGRESS);
    EXPECT_EQ(requests, (Requests{{REQUEST_INRUSH_STOP, NxConf::STOP_TYPE_MEMORY_FULL}}));
}

// After a "Memory Full" stop the card's warning follows its room: a start finds a card with
// room again and is taken, one still full is refused, for every kind.
TEST_F(RecordingControllersTest, AStartAfterAFullCardStopIsTakenOnceTheCardHasRoomAgain)
{
    // The limit is set through a static function and would outlast the fixture. The destructor
    // lifts it by setting -1 on every way out, including the early return of a failed ASSERT.
    struct Unlimit {
        ~Unlimit() { NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1); }
    } unlimit;
    struct RoomCase {
        const char* what;
        int64_t free;
        int result;
    };
    // The middle rows fix the boundary: exactly 10000000 bytes free is accepted and one byte less
    // is refused.
    const RoomCase cases[] = {
        {"room freed", 57000000, 0},
        {"just above the full mark", 10000000, 0},
        {"still full", 9999999, 5},
        {"nothing freed", 4096, 5},
    };
    for (Kind const& k : tc_c_kinds) {
        for (RoomCase const& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.what);
            clearWarnings();
            idleAll();
            // Leaves almost no room while the recording is stopped; the limit for the case itself
            // is set later, so the change of room falls between the stop and the next start.
            NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 4096);
            setStatus(k, RECORDING_IN_PROGRESS);
            // The full-card report stops the kind and lists the warning; the end report on the
            // next line brings it back to idle, without which the start would be refused for its
            // status and prove nothing about the room.
            report(k, -1, -13);
            report(k, 0, 2);
            ASSERT_EQ(status(k), RECORDING_IDLE);
            // The precondition of the case: the warning still forbids recording, so a start that
            // is taken must have looked at the card again and withdrawn it.
            ASSERT_FALSE(Machines::get()->recordAllowed());
            requests.clear();
            NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, c.free);
            // No event announces the new room. The start itself has to measure it, update the
            // warning and then decide.
            EXPECT_EQ(k.start(*m_mgr), c.result);
            const bool taken = c.result == 0;
            EXPECT_EQ(status(k), taken ? RECORDING_STANDBY : RECORDING_IDLE);
            EXPECT_EQ(requests.size(), taken ? 1u : 0u);
            // The warning and the permission have to agree with the result: a taken start with the
            // warning still listed would block the next recording.
            EXPECT_EQ(m_mgr->getGlobalWarnings().contains(WARNING_SD_CARD_FULL), !taken);
            EXPECT_EQ(Machines::get()->recordAllowed(), taken);
        }
    }
    // Another warning still forbids recording once the card has room: the start is refused.
    clearWarnings();
    idleAll();
    m_mgr->addGlobalWarning(WARNING_SD_CARD_FULL);
    // Two warnings at once: room on the card removes the first, but has no bearing on the second.
    m_mgr->addGlobalWarning(WARNING_SENSOR_ERROR);
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 57000000);
    EXPECT_EQ(kindNamed("inrush").start(*m_mgr), 5);
    // The start is refused and yet has had an effect: the full-card warning is gone and just the
    // sensor's remains.
    EXPECT_EQ(m_mgr->getGlobalWarnings(), QVector<short>{WARNING_SENSOR_ERROR});
}

// A card filled by other files while the instrument is on, no board report of its room: each
// kind's start judges the room as the card's announcement does, and the warning follows it
// both ways. A session taken is taken with its three recordings.
TEST_F(RecordingControllersTest, ACardFilledWhileOnRefusesEveryStartWithItsWarning)
{
    struct Unlimit {
        ~Unlimit() { NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1); }
    } unlimit;
    ASSERT_NO_FATAL_FAILURE(mountRoomyCard());
    // The list crosses the 10000000 mark three times, so the warning has to appear, go, return and
    // go again. It ends with a roomy card, which is also the state the next kind starts from.
    const std::pair<int64_t, bool> rooms[] = {{0, false},       {200000, false},  {2000000, false}, {9999999, false},
                                              {10000000, true}, {9999999, false}, {57000000, true}};
    for (Kind const& k : tc_c_kinds) {
        for (auto const& room : rooms) {
            SCOPED_TRACE(std::string(k.name) + ", free " + std::to_string(room.first));
            // The warnings are deliberately not cleared in this loop, because each start must
            // bring them into line with the present room by itself.
            idleAll();
            NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, room.first);
            // Tells the refusal for room from other refusals through the checks below: the kind
            // was idle, and the full-card warning must be listed exactly when the start is
            // refused.
            EXPECT_EQ(k.start(*m_mgr), room.second ? 0 : 5);
            EXPECT_EQ(status(k), room.second ? RECORDING_STANDBY : RECORDING_IDLE);
            const Requests sent = room.second ? Requests{{k.startRequest, NxConf::STOP_TYPE_DATE_REACHED}} : Requests{};
            EXPECT_EQ(requests, sent);
            EXPECT_EQ(m_mgr->getGlobalWarnings().contains(WARNING_SD_CARD_FULL), !room.second);
            EXPECT_EQ(Machines::get()->recordAllowed(), room.second);
            // For a session the taken start is half the story; its set-up must also get the three
            // recordings started under the same room.
            if (room.second && k.mode == Nx::MODE_MONITOR) {
                requests.clear();
                report(k, 0, 0);
                EXPECT_EQ(requests, (Requests{{REQUEST_ALARM_START, NxConf::STOP_TYPE_DATE_REACHED},
                                              {REQUEST_TRANSIENT_START, NxConf::STOP_TYPE_DATE_REACHED},
                                              {REQUEST_TREND_START, NxConf::STOP_TYPE_DATE_REACHED}}));
            }
        }
    }
    // A card gone away is left to its own warning: a start raises no full-card warning.
    idleAll();
    clearWarnings();
    // Takes the card away through the device context, so that the start below finds no mounted
    // card to judge.
    m_mgr->contextDevice()->slotSdcard(false);
    QCoreApplication::processEvents();
    // Removes the warnings the removal itself may have raised, since they would refuse the start
    // for another reason.
    clearWarnings();
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 0);
    // The free limit is 0 and the start is taken all the same: the room is judged for a mounted
    // card alone.
    EXPECT_EQ(kindNamed("alarm").start(*m_mgr), 0);
    EXPECT_FALSE(m_mgr->getGlobalWarnings().contains(WARNING_SD_CARD_FULL));
}

TEST_F(RecordingControllersTest, TwoEqualReportsChangeTheStatusOnce)
{
    for (Kind const& k : tc_c_kinds) {
        NxRecordingState* state = ((*Machines::get()).*k.state)();
        setStatus(k, RECORDING_STANDBY);
        // Created after the status is set to standby, so that change is not counted and the one
        // expected signal is the move to in progress.
        QSignalSpy changes(state, &NxRecordingState::newStatus);
        report(k, 0, 1);
        // The same report again finds the status already in progress; a second signal would make
        // listeners handle the start twice.
        report(k, 0, 1);
        EXPECT_EQ(changes.count(), 1) << k.name;
        EXPECT_EQ(status(k), RECORDING_IN_PROGRESS) << k.name;
    }
}

// Recording events (sub-modes 1 and 2) are for the screens: no controller moves on them.
TEST_F(RecordingControllersTest, RecordingEventsLeaveTheStatusAlone)
{
    for (Kind const& k : tc_c_kinds) {
        setStatus(k, RECORDING_STANDBY);
        // Codes 1 and 2 are chosen because under sub-mode 0 they mean started and ended; a
        // controller that looked at the code without the sub-mode would move here.
        report(k, Nx::SUBMODE_FILE_DONE, 1);
        report(k, Nx::SUBMODE_TREND_MOVED, 2);
        EXPECT_EQ(status(k), RECORDING_STANDBY) << k.name;
    }
    EXPECT_TRUE(requests.empty());
}

// ---- Monitoring ------------------------------------------------------------------------------

TEST_F(RecordingControllersTest, SessionSetUpStartsAlarmTransientAndTrendInThatOrder)
{
    NxContextMonitorRecording* monitor = m_mgr->contextMonitorRecording();
    ASSERT_EQ(monitor->startMonitor(), 0);
    EXPECT_EQ(requests, (Requests{{REQUEST_MONITOR_START, NxConf::STOP_TYPE_DATE_REACHED}}));
    // These are the screens' contexts, not the recording controllers. While the session waits for
    // its set-up, its recordings are not asked for, and their screens must not show a scheduled
    // recording either.
    for (NxContextRecording* screen : std::initializer_list<NxContextRecording*>{
             m_mgr->contextAlarm(), m_mgr->contextTransient(), m_mgr->contextTrend()})
        EXPECT_FALSE(screen->scheduleDisplayStatus());
    // Drops the session's own start request, because the helper compares the complete list.
    requests.clear();

    expectSetUpStartsTheThree();
    // The second report of the session's start: set up came with code 0 and moved no status of its
    // own, and code 1 now makes it in progress.
    report(kindNamed("monitoring"), 0, 1);
    EXPECT_EQ(status(kindNamed("monitoring")), RECORDING_IN_PROGRESS);
}

// The session's estimate counted its recordings with it: once its own documents have taken the
// card down to its full mark, its set-up still starts all three, and the card is not judged
// full for them.
TEST_F(RecordingControllersTest, SessionSetUpStartsItsRecordingsInTheRoomItsStartCounted)
{
    struct Unlimit {
        ~Unlimit() { NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1); }
    } unlimit;
    ASSERT_NO_FATAL_FAILURE(mountRoomyCard());
    ASSERT_EQ(m_mgr->contextMonitorRecording()->startMonitor(), 0);
    requests.clear();
    // One byte below the mark at which a start on its own is refused, and set after the session's
    // start was taken with 57 MB free.
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 9999999);
    expectSetUpStartsTheThree();
    EXPECT_FALSE(m_mgr->getGlobalWarnings().contains(WARNING_SD_CARD_FULL));
    // Without a session waiting, each is judged on its own.
    idleAll();
    requests.clear();
    // Same card, same limit, but the session is idle now: the alarm is judged alone, refused, and
    // the full-card warning appears.
    EXPECT_EQ(kindNamed("alarm").start(*m_mgr), 5);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(m_mgr->getGlobalWarnings().contains(WARNING_SD_CARD_FULL));
}

TEST_F(RecordingControllersTest, SessionSetUpWhileRecordingIsForbiddenStopsTheSessionAtOnce)
{
    ASSERT_EQ(m_mgr->contextMonitorRecording()->startMonitor(), 0);
    // Added between the taken start and the set-up report, the gap in which a card can fail;
    // before the start it would merely have refused it.
    m_mgr->addGlobalWarning(WARNING_SD_CARD_ERROR);
    requests.clear();
    report(kindNamed("monitoring"), 0, 0);
    // None of the three recordings has started, so there is no end of theirs to wait for: the
    // session is stopped by its own request, with the error type.
    EXPECT_EQ(requests, (Requests{{REQUEST_MONITOR_STOP, NxConf::STOP_TYPE_ERROR}}));
    EXPECT_EQ(status(kindNamed("monitoring")), RECORDING_STOPPING);
    for (const char* name : {"alarm", "transient", "trend"})
        EXPECT_EQ(status(kindNamed(name)), RECORDING_IDLE) << name;
}

// A session stopped before it was set up: its three recordings must not start on their own.
TEST_F(RecordingControllersTest, SessionSetUpAfterItsStopStartsNothing)
{
    Kind const& monitoring = kindNamed("monitoring");
    ASSERT_EQ(monitoring.start(*m_mgr), 0);
    // The stop is taken from standby, so the set-up report that is already on its way arrives at a
    // session in stopping.
    ASSERT_EQ(monitoring.stop(*m_mgr, NxConf::STOP_TYPE_MANUAL), 0);
    EXPECT_EQ(requests, (Requests{{REQUEST_MONITOR_START, NxConf::STOP_TYPE_DATE_REACHED},
                                  {REQUEST_MONITOR_STOP, NxConf::STOP_TYPE_MANUAL}}));
    requests.clear();
    // The late report must be ignored by status. Had the three recordings started here, no session
    // would be left to stop them.
    report(monitoring, 0, 0);
    EXPECT_TRUE(requests.empty());
    for (const char* name : {"alarm", "transient", "trend"})
        EXPECT_EQ(status(kindNamed(name)), RECORDING_IDLE) << name;
    // The session still ends in the usual way, with the end report bringing it from stopping to
    // idle.
    report(monitoring, 0, 2);
    EXPECT_EQ(status(monitoring), RECORDING_IDLE);
}

// One sub-recording refused: the two that started are stopped, and the session ends on the
// measurement side.
TEST_F(RecordingControllersTest, OneRefusedSubRecordingStopsTheOthers)
{
    ASSERT_EQ(m_mgr->contextMonitorRecording()->startMonitor(), 0);
    // An alarm in stopping refuses a new start, which makes it the one recording of the three that
    // cannot join the session.
    setStatus(kindNamed("alarm"), RECORDING_STOPPING); // a stop not yet reported
    requests.clear();
    report(kindNamed("monitoring"), 0, 0);
    // All three starts are tried before anything is undone: the alarm leaves no trace in the list,
    // transient and trend are asked to start, and then both are stopped with the error type in the
    // same order. No monitoring stop is sent.
    EXPECT_EQ(requests, (Requests{{REQUEST_TRANSIENT_START, NxConf::STOP_TYPE_DATE_REACHED},
                                  {REQUEST_TREND_START, NxConf::STOP_TYPE_DATE_REACHED},
                                  {REQUEST_TRANSIENT_STOP, NxConf::STOP_TYPE_ERROR},
                                  {REQUEST_TREND_STOP, NxConf::STOP_TYPE_ERROR}}));
    EXPECT_EQ(status(kindNamed("monitoring")), RECORDING_STOPPING);
}

TEST_F(RecordingControllersTest, StopWithTheAlarmRunningWaitsForTheSessionEndThenGivesTheProfileBack)
{
    // A session profile that differs from the user's settings in one known value, 3 cycles against
    // the user's 2, so it is visible later which of the two is live.
    m_root.writeFile("/tmp/User_part/monitor_profiles/Session.mup",
                     NxTest::monitorProfile([](NxConf::NxConfigurationWithoutMonitorMgnt& c) {
                         c.transient(false)->setNbCyclesBeforeTrigger(3);
                     }));
    unsigned usersVoltage = 0;
    {
        auto c = Live::get();
        c->scanMonitorConfigFiles(false);
        // The user's own value, set before the session's profile is loaded, is what has to come
        // back in the end.
        ASSERT_EQ(c->transient(false)->setNbCyclesBeforeTrigger(2), 0);
        usersVoltage = c->nominal(false)->nominalV();
    }
    // Outside the block above, so the configuration handle is given up before the profile context
    // works on the same configuration.
    ASSERT_EQ(m_mgr->contextProfile()->loadMonitorConfiguration(QStringLiteral("Session")), 0);
    {
        auto c = Live::get();
        ASSERT_EQ(c->transient(false)->nbCyclesBeforeTrigger(), 3u);
        // The session's own nominal voltage.
        ASSERT_EQ(c->nominal(false)->setNominalV(usersVoltage + 100), 0);
    }

    Kind const& monitoring = kindNamed("monitoring");
    ASSERT_EQ(monitoring.start(*m_mgr), 0);
    report(monitoring, 0, 0);
    report(monitoring, 0, 1);
    report(kindNamed("alarm"), 0, 1);
    // Transient and trend end early, which leaves the alarm as the one recording the session still
    // has running.
    report(kindNamed("transient"), 0, 2);
    report(kindNamed("trend"), 0, 2);
    requests.clear();

    EXPECT_EQ(monitoring.stop(*m_mgr, NxConf::STOP_TYPE_MANUAL), 0);
    // The stop goes to the running recording alone; the two that already ended are not asked, and
    // the stop type given to the session is passed on.
    EXPECT_EQ(requests, (Requests{{REQUEST_ALARM_STOP, NxConf::STOP_TYPE_MANUAL}}));
    EXPECT_EQ(status(monitoring), RECORDING_STOPPING);
    report(kindNamed("alarm"), 0, 2);
    EXPECT_EQ(status(monitoring), RECORDING_STOPPING);
    EXPECT_EQ(requests.size(), 1u) << "no monitoring stop: the session ends by itself";

    std::vector<NxRecordingStatus> seen;
    // Connected just before the last report, so the list holds the changes caused by the session's
    // end and nothing earlier.
    QObject::connect(((*Machines::get()).*monitoring.state)(), &NxRecordingState::newStatus,
                     [&](NxRecordingStatus s) { seen.push_back(s); });
    report(monitoring, 0, 2);
    EXPECT_EQ(status(monitoring), RECORDING_IDLE);
    // Exactly one change is expected, straight to idle: an intermediate status while the profile
    // is given back would reach the listeners as well.
    EXPECT_EQ(seen, std::vector<NxRecordingStatus>{RECORDING_IDLE});
    auto c = Live::get();
    // The user's 2 cycles are back in place of the session's 3, and below, the nominal voltage has
    // lost the 100 added during the session.
    EXPECT_EQ(c->transient(false)->nbCyclesBeforeTrigger(), 2u);
    EXPECT_EQ(c->nominal(false)->nominalV(), usersVoltage);
}

// ---- Time-source stamp ---------------------------------------------------------------------

TEST_F(RecordingControllersTest, StartStampsTheTimeSourceAndMarksTheSection)
{
    struct Case {
        NxConf::DateTimeSource configured;
        NxConf::TimeSynchroSrc stamped;
    };
    const Case sources[] = {{NxConf::DATE_TIME_SOURCE_NTP, NxConf::TIME_SYNCHRO_SRC_NTP},
                            {NxConf::DATE_TIME_SOURCE_GPS, NxConf::TIME_SYNCHRO_SRC_GPS},
                            {NxConf::DATE_TIME_SOURCE_MANUAL, NxConf::TIME_SYNCHRO_SRC_MANUAL}};

    // For each kind and source it prepares the configuration, starts the kind and reads the stamps
    // back from the programme.
    auto check = [&](bool synchronised) {
        for (Kind const& k : tc_c_kinds) {
            for (Case const& s : sources) {
                SCOPED_TRACE(std::string(k.name) + " source " + std::to_string(int(s.configured)) +
                             (synchronised ? " synchronised" : " unsynchronised"));
                idleAll();
                uint64_t section = 0;
                {
                    auto c = Live::get();
                    ASSERT_EQ(c->dateTime(false)->setTimeSource(NxConf::NxDateTimeSource(s.configured)), 0);
                    // Clears the change bits, so what the next call sets is this kind's section
                    // and not the time source changed one line above.
                    c->resetConfigurationChanged();
                    k.programme(*c, true);
                    // The bits are learned from the configuration itself, so the test needs no
                    // list of section numbers.
                    section = c->getConfigurationChanged();
                    // Cleared again, so that bits found after the start must have been set by the
                    // start.
                    c->resetConfigurationChanged();
                    // A value that neither round expects; a start that stamps nothing would leave
                    // it and fail. It is written through the unmarked access, to keep the change
                    // bits at zero.
                    k.programme(*c, false)->setSynchroState(
                        NxConf::NxTimeSynchroState(NxConf::TIME_SYNCHRO_STATE_NONE));
                }
                // Guards the last check of the loop: with a zero mask, changed & 0 == 0 would hold
                // whatever the start did.
                ASSERT_NE(section, 0u);
                ASSERT_EQ(k.start(*m_mgr), 0);
                auto c = Live::get();
                NxConf::NxConfProgRec* programme = k.programme(*c, false);
                EXPECT_EQ(programme->getTimeSynchroSrc().value(), s.stamped);
                EXPECT_EQ(programme->getStatusStartTimeSync().value(), synchronised
                                                                           ? NxConf::TIME_SYNCHRO_STATE_SYNCHRONIZED
                                                                           : NxConf::TIME_SYNCHRO_STATE_UNSYNCHRONIZED);
                // Asks for every bit of the section but allows others, since a start may change
                // more than its programme.
                EXPECT_EQ(c->getConfigurationChanged() & section, section);
            }
        }
    };
    check(false);

    // makeManager builds the new manager before it lets go of the old one; resetting first avoids
    // two managers alive on the same state machines.
    m_mgr.reset();
    m_dateTime = std::make_unique<NxTimeApp::NxDateTimeMgr>(synchronisedEnvironment());
    QElapsedTimer waited;
    waited.start();
    // The synchronisation runs on virtual time but needs the event loop for its progress, so
    // events are processed in slices of at most 5 ms. The limit of 20 s is real time and turns a
    // run that does not finish into a failed ASSERT.
    while (!m_dateTime->isSynchronized() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(m_dateTime->isSynchronized());
    // Passes a bare pointer; the fixture keeps ownership and destroys the manager before it.
    makeManager(m_dateTime.get());
    check(true);
}

// ---- The state-machines lock -----------------------------------------------------------------

// Runs one controller path on this (GUI) thread. A path that asks for the state-machines lock
// while it holds it never returns: the watcher then ends the program naming the path, so the
// test fails rather than hangs.
void runWatched(std::string const& path, std::function<void()> const& run)
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watcher([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate covers both a wake-up without cause and a path that finishes before the
        // watcher begins to wait; in the latter case the wait returns at once.
        if (!finished.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) {
            std::fprintf(stderr, "%s: the GUI thread asked again for the state-machines lock it holds\n", path.c_str());
            // _Exit does not have to write out buffered output, so the message is flushed first.
            std::fflush(stderr);
            // The stuck thread cannot be unwound, and an ordinary exit would run clean-up that may
            // need the lock it holds. _Exit skips that and still gives a non-zero status.
            std::_Exit(3);
        }
    });
    run();
    {
        // The flag is set under the mutex, so the change cannot slip in between the watcher's test
        // of it and its going to sleep, which would cost the full 20 s and end the program
        // wrongly.
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_one();
    // The watcher refers to locals of this function, so it must be finished before they go;
    // destroying a thread that was not joined would also end the program.
    watcher.join();
}

TEST_F(RecordingControllersTest, NoPathTakesTheStateMachinesLockTwice)
{
    // Slots on all five statuses, run at once while the emitter holds the lock: they read the
    // state machines through the object itself, as a listener of newStatus must.
    NxContextStateMachines* machines = Machines::get().get();
    // Counts the slot calls, so the test can prove at the end that the slots ran while the paths
    // were being watched.
    int changes = 0;
    for (Kind const& k : tc_c_kinds) {
        NxRecordingState* state = (machines->*k.state)();
        // The slot runs inside the emission, with the lock held by the emitter. It therefore uses
        // the bare pointer taken above; a call to Machines::get() here would itself be the second
        // request for the lock.
        QObject::connect(state, &NxRecordingState::newStatus, [&, state](NxRecordingStatus s) {
            ++changes;
            EXPECT_EQ(state->status(), s);
            bool recording = false;
            for (Kind const& other : tc_c_kinds) {
                const NxRecordingStatus o = (machines->*other.state)()->status();
                // Rebuilds the expected answer from the five statuses: anything but idle and not
                // ready counts as recording. With one kind in standby and the rest idle the result
                // is true, and it must already agree at the moment of the change.
                recording = recording || (o != RECORDING_IDLE && o != RECORDING_NOT_READY);
            }
            EXPECT_EQ(machines->recordingInProgress(), recording);
        });
    }
    m_root.writeFile("/tmp/User_part/monitor_profiles/Session.mup", NxTest::monitorProfile());
    Live::get()->scanMonitorConfigFiles(false);
    // Loads a session profile, so the end of a session also goes through giving the user's
    // settings back.
    ASSERT_EQ(m_mgr->contextProfile()->loadMonitorConfiguration(QStringLiteral("Session")), 0);

    for (Kind const& k : tc_c_kinds) {
        const std::string n = k.name;
        // The first five paths form one full life, from idle through standby, in progress and
        // stopping back to idle, and then a stop that is refused.
        runWatched(n + " start", [&] { EXPECT_EQ(k.start(*m_mgr), 0); });
        runWatched(n + " started", [&] { report(k, 0, 1); });
        runWatched(n + " stop", [&] { EXPECT_EQ(k.stop(*m_mgr, NxConf::STOP_TYPE_MANUAL), 0); });
        runWatched(n + " ended", [&] { report(k, 0, 2); });
        runWatched(n + " refused stop", [&] { EXPECT_EQ(k.stop(*m_mgr, NxConf::STOP_TYPE_MANUAL), 5); });
        // The remaining reports have an effect on a running recording, so the status is put back
        // by hand before each of them.
        setStatus(k, RECORDING_IN_PROGRESS);
        // Runs for every kind although the trend alone reacts with a stop; for the others it
        // covers the path that decides to do nothing.
        runWatched(n + " trend error -1", [&] { report(k, -1, -1); });
        setStatus(k, RECORDING_IN_PROGRESS);
        runWatched(n + " count reached", [&] { report(k, 0, 4); });
        setStatus(k, RECORDING_IN_PROGRESS);
        runWatched(n + " acquisition error", [&] { report(k, -1, -3); });
        // Refused twice over: the error before it left the kind stopping and listed a warning that
        // forbids recording.
        runWatched(n + " refused start", [&] { EXPECT_EQ(k.start(*m_mgr), 5); });
        // The warning must go before the next kind, whose first step is a start that has to be
        // taken.
        clearWarnings();
        idleAll();
    }

    Kind const& monitoring = kindNamed("monitoring");
    runWatched("session start", [&] { EXPECT_EQ(monitoring.start(*m_mgr), 0); });
    // The longest path of the session: one report makes the controller start three others, each of
    // which changes its own status.
    runWatched("session set up", [&] { report(monitoring, 0, 0); });
    runWatched("session stop", [&] { EXPECT_EQ(monitoring.stop(*m_mgr, NxConf::STOP_TYPE_MANUAL), 0); });
    runWatched("session end", [&] { report(monitoring, 0, 2); });
    idleAll();
    // Put straight to standby, since the warning added next would refuse a regular start.
    setStatus(monitoring, RECORDING_STANDBY);
    m_mgr->addGlobalWarning(WARNING_SD_CARD_ERROR);
    runWatched("session set up refused", [&] { report(monitoring, 0, 0); });
    clearWarnings();
    idleAll();
    for (Kind const& k : tc_c_kinds)
        setStatus(k, RECORDING_IN_PROGRESS);
    // All five kinds are in progress, the session with its three recordings and inrush, so
    // stopping them walks through every controller in one call.
    runWatched("stop all", [&] { m_mgr->stopAllRecInprogress(); });
    runWatched("reboot", [&] { m_mgr->reboot(); });
    // Shows that the slots really ran. In the loop above an alarm makes seven changes: standby, in
    // progress, stopping and idle, then in progress, stopping and idle again. The five kinds give
    // at least 35 between them, and the session steps that follow take the count beyond 40.
    EXPECT_GT(changes, 40);
}

} // namespace NxRecordingControllersTestCases
