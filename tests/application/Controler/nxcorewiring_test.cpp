/*
 * Checks that the core, its default services, the context manager, the device settings hooks and
 * the board manager reach one another, with real objects on a private bus and a fake board
 * manager. Each test pushes a change in at one end, such as a key event, a battery report or a
 * stored setting, and reads it back at the other as a status, a message, an acquisition request or
 * a call noted by the fake. The configuration and the state machines are shared through
 * process-wide locators, so the fixture provides them before a test and withdraws them after it.
 * CoreWiringTest adds an initialized core whose services count the requests to quit.
 */
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxevent.h"
#include "Common/nxeventcore.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconflcd.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconfupdate.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/Device/nxdevicesettings.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/nxcontextmgr.h"
#include "Controler/nxcore.h"
#include "Controler/nxcoreservices.h"
#include "Controler/nxshutdownstatus.h"
#include "Controler/nxstartup.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxfakeboardmanager.h"
#include "nxquietcoreservices.h"
#include "nxsimevents.h"
#include "nxsocmanager.h"
#include "nxtestbus.h"
#include "nxtestlog.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include "nxtestwait.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace NxControler;

namespace {

// A private bus, an instrument root, the configuration and the state machines.
class WiringTest : public NxTest::InstrumentRootTest {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without its bus. The
    // mount directories are redirected before the configuration is built, so that whatever is
    // looked up under them from then on lies in the instrument root.
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        m_root.makeDir("/tmp/User_part");
        m_root.makeDir("/tmp/SD");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
    }
    // The device settings hooks work on the located configuration, so they are replaced by empty
    // ones before the locators are emptied. This runs for every test of the fixture, also for
    // those that installed no hooks.
    void TearDown() override
    {
        NxCtx::NxDeviceSettings::install({});
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    // Started on demand, as only some tests need a board. The reference points into m_fake, so it
    // ends with the fixture or with a second call. The check is an EXPECT because gtest's ASSERT
    // macros need a function returning void.
    NxTest::FakeBoardManager& startBoardManager()
    {
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        EXPECT_TRUE(m_fake->ready());
        return *m_fake;
    }
    // The core status is reached through static functions of NxCore, so these helpers work in
    // tests that build no core and in lambdas that capture nothing.
    static void setStatus(StatusCore s) { NxCore::setCoreStatus(NxStatusCore(s)); }
    static StatusCore status() { return NxCore::coreStatus().value(); }

    // Declared before m_fake: members are destroyed in reverse order, so the fake board manager
    // goes while the bus object still exists.
    NxTest::PrivateSystemBus m_bus;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
};

// ---- the default services ------------------------------------------------------------------

TEST_F(WiringTest, DefaultServicesReachTheContextManager)
{
    NxCtx::NxContextMgr manager(QCoreApplication::instance(), nullptr, nullptr);
    std::vector<std::pair<int, int>> requests;
    // Requests are kept as pairs of plain integers, the request and its stop type, so that a whole
    // vector can be compared at once: kind, order and number of requests together.
    QObject::connect(&manager, &NxCtx::NxContextMgr::newAcquisitionRequest,
                     [&](NxCtx::NxAcquisitionRequest r, NxConf::NxStopType t) {
                         requests.push_back({r, t.value()});
                     });
    NxCoreServices services;
    services.setContextManager(&manager);
    NxCtx::NxContextMessages* messages = manager.contextMessages();

    services.showMessage(NxCore::MESSAGE_SUDDEN_OFF, QStringLiteral("sudden"));
    ASSERT_NE(messages->currentMessage(), nullptr);
    EXPECT_EQ(messages->currentMessage()->id(), NxCtx::NxMessageID::MainsLossShutdown);
    EXPECT_EQ(messages->currentMessage()->message(), QStringLiteral("sudden"));
    services.showMessage(NxCore::MESSAGE_LOW_BATTERY, QStringLiteral("low"));
    EXPECT_EQ(messages->messageCount(), 2);
    // Deletion goes by kind: of the two messages only the low battery one leaves, and the
    // sudden-off message shown first is the current one again.
    services.deleteMessages(NxCore::MESSAGE_LOW_BATTERY);
    ASSERT_EQ(messages->messageCount(), 1);
    EXPECT_EQ(messages->currentMessage()->id(), NxCtx::NxMessageID::MainsLossShutdown);

    // A stop goes through the kind's recording controller: the kind is "stopping" when its
    // request leaves, so its status and its stop document agree; an idle kind asks nothing.
    using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;
    // The pointer to member picks the state machine of a kind, so that one loop can treat the five
    // recordings alike.
    struct StopCase {
        int kind;
        NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*state)();
        int request;
    } const stops[] = {
        {NxShutdownStatus::REC_MONITOR, &NxCtx::NxContextStateMachines::monitorState, NxCtx::REQUEST_MONITOR_STOP},
        {NxShutdownStatus::REC_ALARM, &NxCtx::NxContextStateMachines::alarmState, NxCtx::REQUEST_ALARM_STOP},
        {NxShutdownStatus::REC_INRUSH, &NxCtx::NxContextStateMachines::inrushState, NxCtx::REQUEST_INRUSH_STOP},
        {NxShutdownStatus::REC_TRANSIENT, &NxCtx::NxContextStateMachines::transientState,
         NxCtx::REQUEST_TRANSIENT_STOP},
        {NxShutdownStatus::REC_TREND, &NxCtx::NxContextStateMachines::trendState, NxCtx::REQUEST_TREND_STOP},
    };
    for (StopCase const& c : stops) {
        SCOPED_TRACE(c.kind);
        requests.clear();
        {
            auto machines = Machines::get();
            // Every kind goes back to idle, not just the one under test: the previous pass left
            // its own kind stopping, and a request could otherwise come from there.
            for (StopCase const& other : stops)
                ((*machines).*other.state)()->setStatus(NxCtx::RECORDING_IDLE);
        }
        services.stopRecording(c.kind, NxConf::STOP_TYPE_MANUAL);
        EXPECT_TRUE(requests.empty());
        {
            auto machines = Machines::get();
            ((*machines).*c.state)()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
        }
        services.stopRecording(c.kind, NxConf::STOP_TYPE_MANUAL);
        // Comparing the whole vector proves that exactly one request left, for this kind, and that
        // the stop type came through unchanged.
        EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{c.request, NxConf::STOP_TYPE_MANUAL}}));
        auto machines = Machines::get();
        EXPECT_EQ(((*machines).*c.state)()->status(), NxCtx::RECORDING_STOPPING);
    }
    // Drops the trend's stop request left by the last pass, so that the start counts below begin
    // at zero.
    requests.clear();

    // A startable instrument, with a transient campaign programmed ten minutes ahead: its
    // restart is the start it asks of the acquisition.
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        machines->coreState()->setStatus(NxStatusCore(STATUS_CORE_STANDARD));
        for (NxCtx::NxRecordingState* s : {machines->trendState(), machines->alarmState(), machines->inrushState(),
                                           machines->transientState(), machines->monitorState()})
            s->setStatus(NxCtx::RECORDING_IDLE);
    }
    const QDateTime now(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC);
    manager.contextTransient()->setClock([now] { return now; });
    manager.contextDevice()->slotSdcard(true);
    // The slot is called directly instead of waiting for a timer to reach it.
    manager.contextDevice()->EndOfSdcardTimerSlot();
    {
        auto settings = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // With the clock held at 10:00, the start falls at 10:10 and the stop at 11:00. The
        // programme therefore lies ahead whenever the test is run.
        QDateTime start = now.addSecs(600);
        QDateTime stop = now.addSecs(3600);
        settings->progTransient(false)->setStart(Nx::NxAdvancedTimeSpec(start, 0));
        settings->progTransient(false)->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
        settings->progTransient(false)->setDetectionType(
            NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_TRANSIENT));
    }
    QCoreApplication::processEvents();
    // Counts over everything received so far, so a start asked twice would show as 2.
    auto transientStarts = [&] {
        return int(std::count_if(requests.begin(), requests.end(), [](std::pair<int, int> const& r) {
            return r.first == NxCtx::REQUEST_TRANSIENT_START;
        }));
    };

    // The trend programmed the same way: its restart is the start it asks of the acquisition.
    manager.contextTrend()->setClock([now] { return now; });
    {
        auto settings = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        QDateTime start = now.addSecs(600);
        QDateTime stop = now.addSecs(3600);
        settings->progTrend(false)->setStart(Nx::NxAdvancedTimeSpec(start, 0));
        settings->progTrend(false)->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
    }
    auto trendRestarts = [&] {
        return int(std::count_if(requests.begin(), requests.end(),
                                 [](std::pair<int, int> const& r) { return r.first == NxCtx::REQUEST_TREND_START; }));
    };

    // Each restart reaches its kind's screen, which starts it or says why not.
    NxTest::LogLines restartLog("NxContextRecording");
    // Pairs a kind with a way to tell how often its restart has been seen. The transient and the
    // trend are seen by their start request, the three others by a log line.
    struct Case {
        int kind;
        std::function<int()> restarts;
    };
    // Yields 0 or 1, however often the line was logged. The log is captured by reference and must
    // outlive the cases; the name is a string literal, so its pointer stays valid.
    auto said = [&](const char* name) {
        return [&restartLog, name] { return restartLog.count(std::string(name) + " running at the power-off") > 0; };
    };
    const Case cases[] = {{NxShutdownStatus::REC_ALARM, said("the alarm recording")},
                          {NxShutdownStatus::REC_INRUSH, said("the inrush recording")},
                          {NxShutdownStatus::REC_MONITOR, said("the session")},
                          {NxShutdownStatus::REC_TRANSIENT, transientStarts},
                          {NxShutdownStatus::REC_TREND, trendRestarts}};
    for (Case const& c : cases) {
        services.restartRecording(c.kind);
        // The restart comes after the state notices already queued.
        QCoreApplication::processEvents();
        // The evidence adds up from pass to pass, so each kind up to the current one must show 1
        // and the later ones 0. After the third pass, for the session, the alarm, inrush and
        // session read 1 while the transient and trend still read 0. This catches a restart sent
        // to the wrong kind as well as a missing one.
        for (Case const& other : cases)
            EXPECT_EQ(other.restarts(), &other <= &c ? 1 : 0) << c.kind << " " << other.kind;
    }

    // Without a manager nothing is queued anywhere.
    services.setContextManager(nullptr);
    services.showMessage(NxCore::MESSAGE_LOW_BATTERY, QStringLiteral("low"));
    services.restartRecording(NxShutdownStatus::REC_TREND);
    // Both figures are the ones left by the steps above: the sudden-off message and the single
    // trend start. A low battery message would have made the first 2, a restart the second 2.
    EXPECT_EQ(messages->messageCount(), 1);
    EXPECT_EQ(trendRestarts(), 1);
}

TEST_F(WiringTest, DefaultServicesReachTheBoardManager)
{
    NxTest::FakeBoardManager& fake = startBoardManager();
    fake.with([](NxTest::FakeBoardState& s) { s.batteryStatus = QStringLiteral("CHARGER_ON_BAT_INF_60"); });
    NxCoreServices services;
    services.enableBackLight(false);
    services.enableBackLight(true);

    // Both variables start on values other than the expected answer, so a call that returned true
    // without filling them in would fail.
    NxCtx::BatteryStatus battery = NxCtx::CHARGER_OFF_UNKNOWN_BAT;
    bool charging = false;
    ASSERT_TRUE(services.batteryStatus(battery, charging));
    EXPECT_EQ(battery, NxCtx::CHARGER_ON_BAT_INF_60);
    EXPECT_TRUE(charging);
    // The backlight is told without its answer waited for: the battery's, answered after it,
    // has it served.
    EXPECT_EQ(fake.state().enables, (QList<bool>{false, true}));
}

// ---- the core on its context manager -------------------------------------------------------

// Board and program ends recorded; messages and recordings go to the default services.
class BoardFake : public NxTest::QuietCoreServices {
public:
    // Counts the requests to end the program instead of ending the test's event loop, so that a
    // test can go on to examine the core after a shutdown.
    int quits = 0;
    void quitEventLoop() override { ++quits; }
};

// Runs each test on a core brought to the standard status. The core owns its services and its
// context manager; the fixture keeps plain pointers to both, valid only until m_core is reset.
class CoreWiringTest : public WiringTest {
protected:
    void SetUp() override
    {
        WiringTest::SetUp();
        auto services = std::make_unique<BoardFake>();
        // The pointer has to be taken before the move, after which the local unique_ptr is empty.
        m_services = services.get();
        m_core = std::make_unique<NxCore>(ERROR_NONE, std::move(services));
        ASSERT_TRUE(m_core->initialize(QCoreApplication::instance()));
        m_manager = m_core->contextManager();
        ASSERT_NE(m_manager, nullptr);
        // Set after initialize, so that whatever status the start-up left, the tests begin from
        // the standard one.
        setStatus(STATUS_CORE_STANDARD);
    }
    void TearDown() override
    {
        // The core goes before the base class empties the locators, so it is never left running
        // without its configuration and state machines.
        m_core.reset();
        WiringTest::TearDown();
    }
    // Null when no message is shown, which is why the tests assert on it before they read an id.
    NxCtx::NxMessages const* shownMessage() const { return m_manager->contextMessages()->currentMessage(); }

    BoardFake* m_services = nullptr;
    std::unique_ptr<NxCore> m_core;
    NxCtx::NxContextMgr* m_manager = nullptr;
};

TEST_F(CoreWiringTest, PowerKeyAsksTheContextManagerWhileRecording)
{
    // The locator's handle is a temporary here and is gone at the end of the statement, before the
    // key event is delivered.
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->trendState()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    Nx::NxEventCore release(Qt::Key_Q, true);
    // sendEvent returns once the event has been handled, so the results can be checked at once,
    // with no event loop turned.
    QCoreApplication::sendEvent(m_core.get(), &release);

    EXPECT_EQ(status(), STATUS_CORE_STANDARD);
    EXPECT_EQ(m_services->quits, 0);
    ASSERT_NE(shownMessage(), nullptr);
    EXPECT_EQ(shownMessage()->id(), NxCtx::NxMessageID::ConfirmShutdownRecording);

    // Answers the question in the user's place. Only now does the core shut down, and its mask
    // holds the trend alone, the one recording that was in progress.
    m_manager->manageYesAndEnterMessage(*shownMessage());
    EXPECT_EQ(status(), STATUS_CORE_SHUTDOWN);
    EXPECT_EQ(m_core->shutdownType(), SHUTDOWN_MANUAL);
    EXPECT_EQ(m_core->recordingsMask(), int(NxShutdownStatus::REC_TREND));
    EXPECT_EQ(m_services->quits, 1);
}

TEST_F(CoreWiringTest, DeviceBatteryNewsDowngradeAndShowTheWarning)
{
    m_manager->contextDevice()->batteryStatusChanged(NxCtx::CHARGER_OFF_BAT_PRWT);
    EXPECT_EQ(status(), STATUS_CORE_DOWNGRADED_STANDARD);
    EXPECT_TRUE(m_core->autoShutdownTimerActive());
    ASSERT_NE(shownMessage(), nullptr);
    EXPECT_EQ(shownMessage()->id(), NxCtx::NxMessageID::LowBatteryWarning);

    // The second report has to undo all three effects of the first: the downgraded status, the
    // running timer and the warning.
    m_manager->contextDevice()->batteryStatusChanged(NxCtx::CHARGER_OFF_BAT_INF_60);
    EXPECT_EQ(status(), STATUS_CORE_STANDARD);
    EXPECT_FALSE(m_core->autoShutdownTimerActive());
    EXPECT_EQ(m_manager->contextMessages()->messageCount(), 0);
}

// Sees the sensor interrupt reach the context manager: what the poller posted before it has
// been served by then.
class SensorIrqSeen : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The type is tested first because the cast is valid only for an NxEvent.
        if (e->type() == Nx::NxEvent::TYPE && static_cast<Nx::NxEvent*>(e)->name() == QLatin1String("SENSOR_IRQ"))
            seen = true;
        // False lets the event go on to the context manager: the filter only watches.
        return false;
    }
};

// An event without effect cannot be waited for, so the first half sends a sensor signal behind the
// failure and waits for that one. The second half repeats the failure with the link started and
// can wait for the status itself.
TEST_F(CoreWiringTest, HpsLinkFailureRebootsOnceTheLinkWasStarted)
{
    // Before the FPGA context started the link: a report at start-up changes nothing.
    SensorIrqSeen marker;
    m_manager->installEventFilter(&marker);
    NxSim::Events::signal(::EVENT_HPS_FAILURE);
    NxSim::Events::signal(::EVENT_SENSORS);
    ASSERT_TRUE(NxTest::waitFor([&] { return marker.seen; }));
    m_manager->removeEventFilter(&marker);
    EXPECT_EQ(status(), STATUS_CORE_STANDARD);
    EXPECT_EQ(m_services->quits, 0);

    m_manager->contextFpga()->startHPS();
    NxSim::Events::signal(::EVENT_HPS_FAILURE);
    ASSERT_TRUE(NxTest::waitFor([] { return status() == STATUS_CORE_SHUTDOWN; }));
    EXPECT_EQ(m_core->shutdownType(), SHUTDOWN_REBOOT);
    EXPECT_EQ(m_services->quits, 1);
}

// ---- the device context's settings hooks ---------------------------------------------------

TEST_F(WiringTest, UpdateSourceReachesTheUpdateSection)
{
    NxControler::installDeviceSettings();
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Starts from a USB package, so that the final UPDATE_NONE has to come from the device
        // context through the installed hooks.
        configuration->updating(false)->setPackageAvailable(NxConf::UPDATE_USB);
    }
    NxCtx::NxContextDevice device;
    // The card taken out: nothing to install any more.
    device.slotSdcard(false);
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    EXPECT_EQ(configuration->updating(false)->packageAvailable(), NxConf::UPDATE_NONE);
}

TEST_F(WiringTest, BacklightFollowsTheScreenSettingsBothWays)
{
    NxTest::FakeBoardManager& fake = startBoardManager();
    // The hooks go in before the device context is built, since its constructor already sends the
    // stored setting to the board.
    NxControler::installDeviceSettings();
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->lcd(false)->setAutomaticBrightnessState(true);
        configuration->lcd(false)->setBrightnessLevel(4);
    }
    using Steps = QList<QPair<bool, int>>;
    {
        NxCtx::NxContextDevice device;
        // The stored setting at construction, then every change of it.
        EXPECT_EQ(fake.state().steps, (Steps{{true, 4}}));
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            // Each setter sends a step of its own holding both values: first the new level 9 with
            // automatic still on, then automatic off with the level still 9.
            configuration->lcd(false)->setBrightnessLevel(9);
            configuration->lcd(false)->setAutomaticBrightnessState(false);
        }
        EXPECT_EQ(fake.state().steps, (Steps{{true, 4}, {true, 9}, {false, 9}}));

        // The board manager's step is stored and echoed once; a failed read changes nothing.
        device.slotBacklight(60, 7);
        // A level of -1 stands for a failed read. The list below gains only {false, 7} from the
        // two calls, and the stored level stays 7.
        device.slotBacklight(-1, -1);
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            EXPECT_EQ(configuration->lcd(false)->brightnessLevel(), 7);
        }
        EXPECT_EQ(fake.state().steps, (Steps{{true, 4}, {true, 9}, {false, 9}, {false, 7}}));
    }
    // The device context gone, the settings no longer reach the service through it.
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    configuration->lcd(false)->setBrightnessLevel(2);
    // Level 2 would have been a fifth step; the count stays at the four listed above.
    EXPECT_EQ(fake.state().steps.size(), 4);
}

} // namespace
