#include "Common/nxevent.h"
#include "Common/nxeventcore.h"
#include "Common/nxlocator.h"
#include "Configuration/nxbrandsource.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxinstrumentsource.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "Context/nxcontextmgr.h"
#include "Controler/nxcore.h"
#include "Controler/nxcoreservices.h"
#include "Controler/nxstartup.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/nxmainwindow.h"
#include "View/nxstarterrwindow.h"
#include "View/nxuidaycolors.h"
#include "controlpanel/io.h"
#include "controlpanel/iofromtcpip.h"
#include "controlpanel/nxcontrolpanel.h"
#include "nxappprocess.h"
#include "nxcpusbpty.h"
#include "nxheldsync.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxtestwait.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

using namespace NxControler;

namespace {

// Records what the core asks of its neighbours.
class FakeServices : public NxCoreServices {
public:
    // Off the charger and well above the pre-warning level, so by default nothing downgrades the
    // status or sends the core to the charging mode. A test that needs either must change this
    // before the core reads it.
    NxCtx::BatteryStatus battery = NxCtx::CHARGER_OFF_BAT_INF_80;
    bool batteryReadable = true;
    uint16_t modelCode = 0x6103;
    int startup = 1;
    // One list shared by several methods, so a test can check the order between different kinds of
    // call; the counters below only tell how often one happened.
    QStringList calls;
    std::vector<int> messages;
    std::vector<int> stops;
    std::vector<int> restarts;
    int quits = 0;
    int powerOffs = 0;
    int reboots = 0;
    int notifications = 0;
    bool backlight = true;

    bool batteryStatus(NxCtx::BatteryStatus& status, bool& charging) override
    {
        // An unreadable battery leaves both output arguments as the caller had them, so the caller
        // has to look at the result first.
        if (!batteryReadable)
            return false;
        status = battery;
        // Derived from the same value as the status, so that the two answers cannot contradict
        // each other.
        charging = NxCtx::batteryCharging(battery);
        return true;
    }
    uint16_t model() override { return modelCode; }
    void enableBackLight(bool on) override { backlight = on; }
    void blinkLedsForShutdown() override { calls << "leds"; }
    void showMessage(int id, QString const&) override { messages.push_back(id); }
    void deleteMessages(int id) override { calls << QString("delete %1").arg(id); }
    void stopRecording(int kind, int stopType) override
    {
        // Checked here and not in the tests, so every stop that reaches the fake is held to the
        // same stop type without each test repeating it.
        EXPECT_EQ(stopType, 2);
        stops.push_back(kind);
    }
    void restartRecording(int kind) override { restarts.push_back(kind); }
    void saveCurrentConfigToProfile(NxConf::NxProfileId) override { calls << "save profile"; }
    int startupType() override { return startup; }
    bool notifyToShutdown() override
    {
        ++notifications;
        calls << "notify";
        return true;
    }
    void powerOff(bool reboot) override
    {
        // The conditional yields the counter itself, not a copy, so the increment lands in reboots
        // or in powerOffs.
        ++(reboot ? reboots : powerOffs);
        calls << (reboot ? "reboot" : "power off");
    }
    // Counts the request without ending a loop: the test goes on after it and has to call
    // shutdown() itself, as the program would once its loop has returned.
    void quitEventLoop() override { ++quits; }
    // Where the measurement side is told to end, closing every recording.
    std::function<void(NxCore&)> atStopAcquisition;
    void stopAcqAcquisition(NxCore& core, NxShutdownType) override
    {
        // Runs inside shutdown(), so a test can sample the state at the very moment the recordings
        // are told to close. Tests that set no callback get a plain no-op.
        if (atStopAcquisition)
            atStopAcquisition(core);
    }
};

// The GUI side of the remote hand-over where no context manager runs: a file no recording uses.
class FreeFiles : public QObject {
public:
    bool event(QEvent* e) override
    {
        // The type is tested before the cast below: another event seen as an NxEvent would be read
        // with the wrong layout.
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* request = static_cast<Nx::NxEvent*>(e);
        // The pointer is taken for a deletion check only under this code; other requests may carry
        // something else. The semaphore call below is made for each NxEvent, deletion check or
        // not.
        if (request->first() == NxCtx::CP_DELETION_CHECK)
            static_cast<NxCtx::NxCpDeletionCheck*>(request->pointer())->answered = true;
        NxControlPanel::semP_controlPanel(0);
        return true;
    }
};

// Tests may call SetUp() again in the middle to get a fresh core. The instrument root stays the
// same, so files written by the previous core are still there, which is how a next run of the
// instrument is played.
class NxCoreTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp/User_part");
        // The mount directory is set on the class, not on an object, and must point into the test
        // root before a core exists, since the shutdown document is read and written below it.
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        auto services = std::make_unique<FakeServices>();
        // Kept before the move, because the core owns the services from then on. The pointer is
        // valid only as long as that core lives, so it is taken again whenever a core is made.
        m_fake = services.get();
        m_core = std::make_unique<NxCore>(ERROR_NONE, std::move(services));
    }
    void TearDown() override
    {
        // The core goes before the objects it finds through the locators. Each step can be
        // repeated on an already empty fixture, which the table tests need: they call TearDown()
        // per case and the framework calls it once more.
        m_core.reset();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    // The status belongs to the class, not to m_core, and a new core starts in
    // STATUS_CORE_INITIALISATION. A test therefore sets it after SetUp(), not before.
    static void setStatus(StatusCore s) { NxCore::setCoreStatus(NxStatusCore(s)); }
    static StatusCore status() { return NxCore::coreStatus().value(); }
    // sendEvent() delivers at once, unlike a posted event, so the effect can be checked on the
    // next line without running an event loop.
    void send(Nx::NxEventCore&& e) { QCoreApplication::sendEvent(m_core.get(), &e); }
    // Marks the state alone; no measurement is started. That is enough for the core, which decides
    // by the state what to stop, to note or to restart.
    static void setRecording(NxCtx::NxRecordingState* state) { state->setStatus(NxCtx::RECORDING_IN_PROGRESS); }
    // The power key's yes or a stop signal, then the final sequence: how long that took.
    qint64 powerOff(bool powerKey)
    {
        if (powerKey)
            m_core->okShutdown();
        else
            m_core->terminationRequested();
        EXPECT_EQ(status(), STATUS_CORE_SHUTDOWN);
        // Started after the request, so the time returned is that of shutdown() alone.
        QElapsedTimer timer;
        timer.start();
        m_core->shutdown();
        return timer.elapsed();
    }
    QByteArray readFile(QString const& instrumentPath) const
    {
        QFile f(m_root.host(instrumentPath));
        // The marker keeps an absent file apart from an empty one when contents are compared.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString documentText() const
    {
        // Gives an empty text when there is no document, so a check that some text is present
        // fails in that case, while a check that it is absent would pass.
        QFile f(m_root.host("/tmp/User_part/shutdownStatus.json"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The remote control the core starts asks the board manager for the identity: on a
    // private bus, never the host's (a failed first connection would stay for the process).
    NxTest::PrivateSystemBus m_bus;
    FakeServices* m_fake = nullptr;
    std::unique_ptr<NxCore> m_core;
};

TEST_F(NxCoreTest, CoreEventTable)
{
    // A row gives the status before, an event and the status after, with the number of times
    // newAskShutdown must be emitted. The event is held as a function, so a new one is built after
    // the case's own core is ready.
    struct Case {
        const char* name;
        StatusCore before;
        std::function<Nx::NxEventCore()> event;
        StatusCore after;
        int asks;
    };
    // Each helper returns a function that copies its key and flag. A reference would point to
    // arguments that are gone by the time the case runs.
    auto qtKey = [](Qt::Key k, bool released) { return [=] { return Nx::NxEventCore(k, released); }; };
    auto frontKey = [](NxKeyboard::NxKey k, bool released) { return [=] { return Nx::NxEventCore(k, released); }; };
    auto activity = [] { return Nx::NxEventCore(); };
    // The same key means different things by status: Key_Q released asks once and shuts down from
    // the standard status, but only leaves the charging mode, with no ask. From low energy a Qt
    // key wakes the core on release, while a front key does so when pressed. The downgraded low
    // energy row ends in the plain standard status because the fake's battery is good again.
    const Case cases[] = {
        {"on/off released asks", STATUS_CORE_STANDARD, qtKey(Qt::Key_Q, true), STATUS_CORE_SHUTDOWN, 1},
        {"on/off pressed nothing", STATUS_CORE_STANDARD, qtKey(Qt::Key_Q, false), STATUS_CORE_STANDARD, 0},
        {"firmware key forced off", STATUS_CORE_DOWNGRADED_STANDARD, qtKey(Qt::Key_S, false), STATUS_CORE_SHUTDOWN, 0},
        {"other key", STATUS_CORE_STANDARD, qtKey(Qt::Key_Left, true), STATUS_CORE_STANDARD, 0},
        {"low energy, key released", STATUS_CORE_LOW_ENERGY, qtKey(Qt::Key_Left, true), STATUS_CORE_STANDARD, 0},
        {"low energy, key pressed", STATUS_CORE_LOW_ENERGY, qtKey(Qt::Key_Left, false), STATUS_CORE_LOW_ENERGY, 0},
        {"low energy, touch", STATUS_CORE_DOWNGRADED_LOW_ENERGY, frontKey(NxKeyboard::KEY_UP, false),
         STATUS_CORE_STANDARD, 0},
        {"charging, battery button", STATUS_CORE_BATTERY_CHARGING, frontKey(NxKeyboard::KEY_BATTERY, true),
         STATUS_CORE_STANDARD, 0},
        {"charging, battery button pressed", STATUS_CORE_BATTERY_CHARGING, frontKey(NxKeyboard::KEY_BATTERY, false),
         STATUS_CORE_BATTERY_CHARGING, 0},
        {"charging, remote activity", STATUS_CORE_BATTERY_CHARGING, activity, STATUS_CORE_STANDARD, 0},
        {"charging, on/off released", STATUS_CORE_BATTERY_CHARGING, qtKey(Qt::Key_Q, true), STATUS_CORE_STANDARD, 0},
        {"charging, other", STATUS_CORE_BATTERY_CHARGING, qtKey(Qt::Key_Left, true), STATUS_CORE_BATTERY_CHARGING, 0},
        {"initialisation", STATUS_CORE_INITIALISATION, qtKey(Qt::Key_Q, true), STATUS_CORE_INITIALISATION, 0},
        {"shutdown", STATUS_CORE_SHUTDOWN, qtKey(Qt::Key_S, true), STATUS_CORE_SHUTDOWN, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // The signal handler below refers to this counter. TearDown() destroys the core in the
        // same turn of the loop, so the connection is gone before the counter is.
        int asks = 0;
        m_core->initShutdown();
        QObject::connect(m_core.get(), &NxCore::newAskShutdown, [&] { ++asks; });
        setStatus(c.before);
        Nx::NxEventCore e = c.event();
        // True is expected for every row, also where the event changes nothing: the core takes the
        // event even when it ignores the key.
        EXPECT_TRUE(m_core->event(&e)) << c.name;
        EXPECT_EQ(status(), c.after) << c.name;
        EXPECT_EQ(asks, c.asks) << c.name;
        // Applies to the rows that begin and end in the standard status, such as Key_Left: a key
        // without effect still has to leave the inactivity timer running.
        if (c.before == STATUS_CORE_STANDARD && c.after == STATUS_CORE_STANDARD) {
            EXPECT_TRUE(m_core->inactivityTimerActive()) << c.name;
        }
        TearDown();
    }
}

TEST_F(NxCoreTest, DowngradeFifthTickPowersOffAsNotAware)
{
    setStatus(STATUS_CORE_STANDARD);
    // The pre-warning level with the charger off downgrades the status, starts the countdown timer
    // and shows message 1.
    m_core->slotBatteryStatus(NxCtx::CHARGER_OFF_BAT_PRWT, false);
    EXPECT_EQ(status(), STATUS_CORE_DOWNGRADED_STANDARD);
    EXPECT_TRUE(m_core->autoShutdownTimerActive());
    EXPECT_EQ(m_fake->messages, std::vector<int>{1});
    for (int tick = 1; tick <= 4; ++tick) {
        // Called directly in place of the timer's tick, so the test needs no waiting. The count
        // goes 1, 2, 3, 4 with the status unchanged; the fifth call ends it.
        m_core->okShutdownAuto();
        EXPECT_EQ(status(), STATUS_CORE_DOWNGRADED_STANDARD) << tick;
        EXPECT_EQ(m_core->autoShutdownCount(), tick);
    }
    EXPECT_EQ(m_fake->quits, 0);
    m_core->okShutdownAuto();
    EXPECT_EQ(status(), STATUS_CORE_SHUTDOWN);
    // The fifth tick writes the document and asks the loop to quit, but the power is not cut yet:
    // that happens in shutdown() below.
    EXPECT_EQ(m_fake->quits, 1);
    EXPECT_TRUE(documentText().contains("\"Automatic shutdown user not aware\""));
    m_core->shutdown();
    EXPECT_EQ(m_fake->powerOffs, 1);
    EXPECT_EQ(m_fake->reboots, 0);
}

TEST_F(NxCoreTest, AcknowledgedWarningPowersOffAsAwareUnlessWarnedAgain)
{
    // Starting from low energy shows that the downgrade keeps the screen-off side of the status:
    // it becomes the downgraded low energy status, not the downgraded standard one.
    setStatus(STATUS_CORE_LOW_ENERGY);
    m_core->slotBatteryStatus(NxCtx::CHARGER_OFF_BAT_PRWT, false);
    EXPECT_EQ(status(), STATUS_CORE_DOWNGRADED_LOW_ENERGY);
    // The acknowledgement counts until the warning is shown again. Here it makes the type aware,
    // tick 1 shows message 1 a second time and takes that back, and after ticks 2 to 4 a new
    // acknowledgement is still in force when tick 5 shuts down.
    m_core->okPowerFailure();
    EXPECT_EQ(m_core->shutdownType(), SHUTDOWN_AUTOMATIC_USER_AWARE);
    m_core->okShutdownAuto(); // shown again: not aware any more
    EXPECT_EQ(m_core->shutdownType(), SHUTDOWN_AUTOMATIC_USER_NOT_AWARE);
    EXPECT_EQ(m_fake->messages, (std::vector<int>{1, 1}));
    for (int tick = 2; tick <= 4; ++tick)
        m_core->okShutdownAuto();
    m_core->okPowerFailure();
    m_core->okShutdownAuto();
    EXPECT_EQ(status(), STATUS_CORE_SHUTDOWN);
    EXPECT_TRUE(documentText().contains("\"Automatic shutdown user aware\""));
}

TEST_F(NxCoreTest, BatteryRecoveryCancelsTheCountdown)
{
    setStatus(STATUS_CORE_STANDARD);
    m_core->slotBatteryStatus(NxCtx::CHARGER_OFF_BAT_PRWT, false);
    m_core->okShutdownAuto();
    // Being on the charger is enough to recover, even with the battery still below 40: the status
    // returns to standard, the timer stops and warning 1 is removed from the screen.
    m_core->slotBatteryStatus(NxCtx::CHARGER_ON_BAT_INF_40, true);
    EXPECT_EQ(status(), STATUS_CORE_STANDARD);
    EXPECT_FALSE(m_core->autoShutdownTimerActive());
    EXPECT_TRUE(m_fake->calls.contains("delete 1"));
    m_core->okShutdownAuto(); // a late tick does nothing
    EXPECT_EQ(status(), STATUS_CORE_STANDARD);
}

TEST_F(NxCoreTest, InactivityFollowsTheScreenSetting)
{
    setStatus(STATUS_CORE_STANDARD);
    // With the automatic setting off, the inactivity slot changes nothing and the timer has to be
    // running again, so that a later change of the setting is still noticed.
    m_core->slotInactivity();
    EXPECT_EQ(status(), STATUS_CORE_STANDARD);
    EXPECT_TRUE(m_core->inactivityTimerActive());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->lcd(false)->setAutomaticShutDownState(true);
    m_core->slotInactivity();
    EXPECT_EQ(status(), STATUS_CORE_LOW_ENERGY);
    EXPECT_TRUE(m_core->keyboardLocked());
    EXPECT_FALSE(m_fake->backlight);
    // Set on the fake without calling slotBatteryStatus(): the wake-up has to read the battery by
    // itself, and so arrives in the downgraded standard status although the core was in plain low
    // energy.
    m_fake->battery = NxCtx::CHARGER_OFF_BAT_PRWT;
    send(Nx::NxEventCore(Qt::Key_Up, true));
    EXPECT_EQ(status(), STATUS_CORE_DOWNGRADED_STANDARD);
    EXPECT_FALSE(m_core->keyboardLocked());
    EXPECT_TRUE(m_fake->backlight);
}

TEST_F(NxCoreTest, ChargingModeStopsMonitoringAloneAndRestartsIt)
{
    {
        // The handle lasts until the end of this block, so the test does not keep the state
        // machines to itself while the core works with them.
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        setRecording(machines->monitorState());
        setRecording(machines->trendState());
    }
    setStatus(STATUS_CORE_STANDARD);
    m_core->enterBatteryMode();
    EXPECT_EQ(status(), STATUS_CORE_BATTERY_CHARGING);
    // The trend is in progress as well but is not stopped when a monitoring runs. It is not
    // restarted either: the list checked at the end of the test has a single entry.
    EXPECT_EQ(m_fake->stops, std::vector<int>{NxShutdownStatus::REC_MONITOR});
    EXPECT_TRUE(m_core->batteryScreenShown());
    send(Nx::NxEventCore(NxKeyboard::KEY_BATTERY, true));
    EXPECT_EQ(status(), STATUS_CORE_STANDARD);
    EXPECT_EQ(m_fake->restarts, std::vector<int>{4});
}

TEST_F(NxCoreTest, ChargingModeStopsEachKindInOrder)
{
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        // The states are set in another order than the one expected below, trend first here and
        // last there, so the stops are shown to follow the core's own order and not that of the
        // recordings.
        setRecording(machines->trendState());
        setRecording(machines->alarmState());
        setRecording(machines->inrushState());
    }
    setStatus(STATUS_CORE_STANDARD);
    m_core->enterBatteryMode();
    EXPECT_EQ(m_fake->stops, (std::vector<int>{NxShutdownStatus::REC_ALARM, NxShutdownStatus::REC_INRUSH,
                                               NxShutdownStatus::REC_TREND}));
}

TEST_F(NxCoreTest, ChargingFullBatteryPowersOffAfterTheBatteryTimer)
{
    setStatus(STATUS_CORE_BATTERY_CHARGING);
    m_core->slotBatteryStatus(NxCtx::CHARGER_ON_BAT_FULL, false);
    // A full battery in the charging mode starts a timer; the power-off comes when it fires, which
    // okShutdownBat() plays below.
    EXPECT_TRUE(m_core->batteryTimerActive());
    m_core->slotBatteryStatus(NxCtx::CHARGER_OFF_BAT_PRWT, false); // does not downgrade
    EXPECT_EQ(status(), STATUS_CORE_BATTERY_CHARGING);
    // The slot's arguments do not change the fake, whose battery is still the default with the
    // charger off. It has to say full before the timer's slot runs, in case the level is read
    // again.
    m_fake->battery = NxCtx::CHARGER_ON_BAT_FULL;
    m_core->okShutdownBat();
    EXPECT_EQ(status(), STATUS_CORE_SHUTDOWN);
    EXPECT_TRUE(documentText().contains("\"Manual shutdown\""));
}

TEST_F(NxCoreTest, ShutdownRequestWhileCharging)
{
    // The same request, made on the charger, ends in three ways: model 0x6103 goes to the charging
    // mode, 0x6101 and 0x6107 stay in the standard status, and a forced request shuts down in
    // spite of the charger.
    struct Case {
        uint16_t model;
        bool forced;
        StatusCore after;
    };
    const Case cases[] = {{0x6103, false, STATUS_CORE_BATTERY_CHARGING},
                          {0x6101, false, STATUS_CORE_STANDARD},
                          {0x6107, false, STATUS_CORE_STANDARD},
                          {0x6107, true, STATUS_CORE_SHUTDOWN}};
    for (const Case& c : cases) {
        SetUp();
        m_fake->modelCode = c.model;
        m_fake->battery = NxCtx::CHARGER_ON_BAT_INF_60;
        setStatus(STATUS_CORE_STANDARD);
        m_core->prevShutdown(NxShutdownType(SHUTDOWN_MANUAL), c.forced);
        // The model is printed in decimal when a check fails: 0x6103 shows as 24835 and 0x6107 as
        // 24839.
        EXPECT_EQ(status(), c.after) << c.model;
        EXPECT_EQ(m_fake->quits, c.after == STATUS_CORE_SHUTDOWN ? 1 : 0) << c.model;
        TearDown();
    }
}

TEST_F(NxCoreTest, PowerOffOrderAndProfileSaving)
{
    setStatus(STATUS_CORE_STANDARD);
    m_core->okShutdown();
    // The request alone saves the profile and blinks the LEDs. The notification and the power-off
    // join the list only after shutdown(), as the second check of the same list shows.
    EXPECT_EQ(m_fake->calls, (QStringList{"save profile", "leds"}));
    EXPECT_TRUE(m_core->keyboardLocked());
    EXPECT_FALSE(m_fake->backlight);
    m_core->okShutdown(); // status 6: ignored
    EXPECT_EQ(m_fake->quits, 1);
    m_core->shutdown();
    m_core->shutdown(); // once only
    EXPECT_EQ(m_fake->calls, (QStringList{"save profile", "leds", "notify", "power off"}));

    // During a profile operation the profile is not saved.
    SetUp();
    // A profile document in progress stands for an operation that is using the profile; a save at
    // that moment would get in its way. SetUp() was called again because the first core had
    // already shut down.
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->profileState()->setStatus(NxCtx::PROFILE_DOCUMENT);
    setStatus(STATUS_CORE_STANDARD);
    m_core->okReboot();
    EXPECT_FALSE(m_fake->calls.contains("save profile"));
    m_core->shutdown();
    EXPECT_EQ(m_fake->reboots, 1);
    EXPECT_TRUE(documentText().contains("\"Value\": \"\""));
}

TEST_F(NxCoreTest, TerminationIsAManualPowerOff)
{
    // An unforced request with this model and charger would go to the charging mode instead, as
    // the table in ShutdownRequestWhileCharging shows. A termination has to get past that.
    m_fake->battery = NxCtx::CHARGER_ON_BAT_INF_60; // a PC on the charger still stops
    setStatus(STATUS_CORE_STANDARD);
    m_core->terminationRequested();
    EXPECT_EQ(status(), STATUS_CORE_SHUTDOWN);
    EXPECT_TRUE(documentText().contains("\"Manual shutdown\""));
    // Before the start-up ended it only ends the loop.
    SetUp();
    m_core->terminationRequested();
    EXPECT_EQ(m_fake->quits, 1);
    EXPECT_EQ(status(), STATUS_CORE_INITIALISATION);
}

// The second half of the start-up by the previous power-off.
TEST_F(NxCoreTest, StartUpMessagesAndRestarts)
{
    // The last two members have defaults, so that a row can stop after the expected status. A new
    // member without a default must be placed before them.
    struct Case {
        const char* name;
        std::function<void()> previous; // leaves the document of the previous run
        std::vector<int> messages;
        std::vector<int> restarts;
        StatusCore after;
        NxCtx::BatteryStatus battery = NxCtx::CHARGER_OFF_BAT_INF_80;
        int startupType = 1;
    };
    // Builds the previous run of a row: it marks a trend if asked, then forces the shutdown, so
    // that the document is written whatever the battery says. The type and the flag are copied,
    // since the function is called long after this one has returned.
    auto powerOff = [this](ShutdownType type, bool trend) {
        return [this, type, trend] {
            if (trend) {
                // A running recording has its name.
                Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->progTrend(false)->setName("TREND");
                setRecording(Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->trendState());
            }
            setStatus(STATUS_CORE_STANDARD);
            m_core->prevShutdown(NxShutdownType(type), true);
        };
    };
    // No document means a sudden power cut and gives message 3; an automatic shutdown gives
    // message 2; a manual one or a reboot gives none. The trend restarts as kind 16 except after a
    // reboot. On the charger with start type 0 the core goes to the charging mode, unless a
    // recording has to be restarted: then it goes to the standard status.
    const Case cases[] = {
        {"sudden", [] {}, {3}, {}, STATUS_CORE_STANDARD},
        {"manual with trend", powerOff(SHUTDOWN_MANUAL, true), {}, {16}, STATUS_CORE_STANDARD},
        {"automatic with trend", powerOff(SHUTDOWN_AUTOMATIC_USER_NOT_AWARE, true), {2}, {16}, STATUS_CORE_STANDARD},
        {"reboot with trend", powerOff(SHUTDOWN_REBOOT, true), {}, {}, STATUS_CORE_STANDARD},
        {"charger, automatic start, nothing to restart",
         powerOff(SHUTDOWN_MANUAL, false),
         {},
         {},
         STATUS_CORE_BATTERY_CHARGING,
         NxCtx::CHARGER_ON_BAT_INF_40,
         0},
        {"charger, recording to restart",
         powerOff(SHUTDOWN_MANUAL, true),
         {},
         {16},
         STATUS_CORE_STANDARD,
         NxCtx::CHARGER_ON_BAT_INF_40,
         0},
        {"downgraded start", [] {}, {3}, {}, STATUS_CORE_DOWNGRADED_STANDARD, NxCtx::CHARGER_OFF_BAT_PRWT},
    };
    for (const Case& c : cases) {
        // The first core plays the previous run and leaves its document in the root; the second
        // SetUp() below replaces it by the core under test, over the same files.
        SetUp();
        c.previous();
        SetUp(); // the next run
        // The pre-warning level is held back during the first half of the start-up and set only
        // before the second half. The last row thus drops to it between the two, instead of being
        // refused at once as PreWarningBatteryRefusesToStart shows.
        m_fake->battery = c.battery == NxCtx::CHARGER_OFF_BAT_PRWT ? NxCtx::CHARGER_OFF_BAT_INF_20 : c.battery;
        m_fake->startup = c.startupType;
        // What initialize() does before building anything.
        m_core->readShutdownStatus();
        // Reading uses the document up. Otherwise a later power cut would look like the old
        // shutdown; the last row depends on it too, as it expects the sudden message although
        // earlier rows left documents in this root.
        EXPECT_FALSE(QFile::exists(m_root.host("/tmp/User_part/shutdownStatus.json"))) << c.name;
        m_fake->battery = c.battery;
        m_core->startThreadAcqAndCp();
        EXPECT_EQ(status(), c.after) << c.name;
        EXPECT_EQ(m_fake->messages, c.messages) << c.name;
        EXPECT_EQ(m_fake->restarts, c.restarts) << c.name;
        // A second end of a profile load does not run the start-up again.
        m_core->startThreadAcqAndCp();
        EXPECT_EQ(m_fake->messages, c.messages) << c.name;
        TearDown();
    }
}

// The power-off, by the power key's yes or by a stop signal, while a remote channel is busy: a
// file answered to a peer that reads it as fast as it can or takes nothing of it, an upload
// half sent, the self-test's wait. The measurement side is told to end (every recording
// closes) while the remote side, its work already cut, has not been awaited yet, the whole end
// takes moments, and the board is told and powers off.
TEST_F(NxCoreTest, ThePowerOffClosesTheRecordingsFirstWhateverARemotePeerDoes)
{
    enum class Peer { UsbFast, UsbTakesNothing, TcpTakesNothing, UsbUpload, TcpSelfTest };
    struct Row {
        const char* name;
        bool powerKey;
        Peer peer;
    } const rows[] = {{"power key, USB host reading fast", true, Peer::UsbFast},
                      {"stop signal, USB host reading fast", false, Peer::UsbFast},
                      {"power key, USB host taking nothing", true, Peer::UsbTakesNothing},
                      {"stop signal, TCP client taking nothing", false, Peer::TcpTakesNothing},
                      {"power key, USB upload half sent", true, Peer::UsbUpload},
                      {"stop signal, TCP self-test", false, Peer::TcpSelfTest}};
    constexpr int STOP_WITHIN_MS = 1500;
    // 3 << 20 is 3145728 bytes, a number of 7 digits, so the header below is "#73145728", 9
    // characters: the sign, the count of digits, then the length.
    const QByteArray file(3 << 20, 'f');
    const std::string head = "#7" + std::to_string(file.size());
    const std::string ask = "MMEM:DATA? \"big.bin\"\n";
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        m_root.makeDir("/tmp/SD");
        m_root.makeDir("/dev");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        m_root.writeFile("/tmp/SD/big.bin", file);
        // The USB side's device has to exist under the root before the core starts, since the
        // channel is opened at that path when the remote side comes up.
        NxCpTest::UsbPty host(m_root.host("/dev/ttyGS0").toStdString());
        ASSERT_TRUE(host.ready());
        m_core->startThreadAcqAndCp();
        ASSERT_EQ(status(), STATUS_CORE_STANDARD);
        // Set after the start-up, so the power-off finds one recording to close and to name in its
        // document.
        setRecording(Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->trendState());
        // The USB channel serves its host.
        ASSERT_TRUE(host.send("SYST:ERR?\n"));
        // The answer has 13 characters, the space before the line end and both end characters
        // included.
        ASSERT_EQ(host.receive(13), "0,No error \n\r");

        // The TCP server listens by itself once the interpreter runs.
        ASSERT_TRUE(NxTest::waitFor([] { return NxControlPanel::scpiTcpPort() != 0; }, 5000));
        int client = -1;
        if (row.peer == Peer::UsbUpload) {
            // Announces 3145728 bytes and sends 100000, so the interpreter is left waiting for the
            // other 3045728 when the power-off comes.
            ASSERT_TRUE(host.send("MMEM:DATA \"up.bin\",#7" + std::to_string(file.size()) + std::string(100000, 'u')));
        } else if (row.peer == Peer::TcpSelfTest) {
            client = NxTest::connectLoopback(NxControlPanel::scpiTcpPort());
            ASSERT_GE(client, 0);
            // Once the first is answered, the self-test is the interpreter's next command.
            const std::string both = "SYST:ERR?\n*TST?\n";
            ASSERT_EQ(::send(client, both.data(), both.size(), MSG_NOSIGNAL), ssize_t(both.size()));
            std::string got(13, '\0');
            // MSG_WAITALL makes recv() wait for all 13 bytes; without it a short read would be
            // legal and the comparison could fail for no reason.
            ASSERT_EQ(::recv(client, &got[0], got.size(), MSG_WAITALL), ssize_t(got.size()));
            ASSERT_EQ(got, "0,No error \n\r");
        } else if (row.peer == Peer::TcpTakesNothing) {
            // The client reads the 9 bytes of the header, which proves that the answer is on its
            // way, and then takes nothing more, so the sender gets stuck in the middle of the
            // file.
            client = NxTest::connectLoopback(NxControlPanel::scpiTcpPort(), 4096);
            ASSERT_GE(client, 0);
            ASSERT_EQ(::send(client, ask.data(), ask.size(), MSG_NOSIGNAL), ssize_t(ask.size()));
            std::string got(head.size(), '\0');
            ASSERT_EQ(::recv(client, &got[0], got.size(), MSG_WAITALL), ssize_t(got.size()));
            ASSERT_EQ(got, head);
        } else {
            ASSERT_TRUE(host.send(ask));
            ASSERT_EQ(host.receive(head.size()), head);
        }
        // True for the fast reader alone. In the other rows the thread finds it false and ends at
        // once, so the code after it can join in every case.
        std::atomic<bool> reading{row.peer == Peer::UsbFast};
        std::thread reader([&] {
            char buffer[65536];
            while (reading) {
                // The 20 ms limit lets the loop look at the flag again when no data comes, so the
                // join below does not wait on a silent line.
                pollfd p{host.master(), POLLIN, 0};
                if (::poll(&p, 1, 20) > 0 && ::read(host.master(), buffer, sizeof buffer) <= 0)
                    break;
            }
        });

        bool cut = false;
        bool remoteThere = false;
        // Both facts are sampled while shutdown() is running, as they no longer tell anything
        // afterwards: the remote work must already be cut, and the remote thread, found by its
        // object name, must still be a child of the core.
        m_fake->atStopAcquisition = [&](NxCore& core) {
            cut = NxControlPanel::charactersClosed();
            remoteThere = core.findChild<QThread*>(QStringLiteral("nxControlPanelThread")) != nullptr;
        };
        const qint64 took = powerOff(row.powerKey);
        // The reader is stopped and joined before the checks. Between its creation and the join
        // there must be no ASSERT: leaving the test with a joinable thread would end the whole
        // program.
        reading = false;
        reader.join();
        if (client >= 0)
            ::close(client);
        EXPECT_LT(took, STOP_WITHIN_MS);
        EXPECT_TRUE(cut) << "the remote side's work goes on while the recordings close";
        EXPECT_TRUE(remoteThere) << "the remote side was awaited before the recordings closed";
        EXPECT_EQ(m_fake->notifications, 1);
        EXPECT_EQ(m_fake->powerOffs, 1);
        EXPECT_TRUE(documentText().contains("\"Manual shutdown\"")) << documentText().toStdString();
        EXPECT_TRUE(documentText().contains("TrendProgRec"));
        TearDown();
        // The card's mount directory is not part of the fixture's TearDown(), so it is cleared
        // here, or it would carry over into the following tests.
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
    }
}

// The power-off, by the power key's yes or by a stop signal, while a remote write waits for a
// slow card to sync it: an upload's commit, a monitoring profile, another user's profile; some
// kinds recording, or none. The write is given up at once whatever the card does: the
// recordings close while the card still syncs it, the remote side ends within moments and the
// whole end takes moments, every stop document is there, the old file stays whole, and what the
// card held of the new one goes once the card answers. The state machines stay free meanwhile.
TEST_F(NxCoreTest, APowerOffDuringARemoteWriteOnASlowCardGivesTheWriteUpAndEndsInMoments)
{
    enum class Write { Upload, MonitoringProfile, UserProfile };
    using State = NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*)();
    // Pairs the method that gives a recording's state with the key under which the shutdown
    // document names that recording, so a row can both start it and look for it.
    struct Kind {
        State state;
        const char* key;
    };
    const Kind trend{&NxCtx::NxContextStateMachines::trendState, "TrendProgRec"};
    const Kind alarm{&NxCtx::NxContextStateMachines::alarmState, "AlarmProgRec"};
    const Kind inrush{&NxCtx::NxContextStateMachines::inrushState, "InrushProgRec"};
    const Kind transient{&NxCtx::NxContextStateMachines::transientState, "TransientProgRec"};
    const Kind session{&NxCtx::NxContextStateMachines::monitorState, "MonitoringProgRec"};
    const std::vector<Kind> four{trend, alarm, inrush, transient};
    const std::vector<Kind> monitoring{session};
    struct Row {
        const char* name;
        bool powerKey;
        Write write;
        std::vector<Kind> kinds;
    } const rows[] = {
        {"stop signal, upload, four kinds", false, Write::Upload, four},
        {"power key, upload, a session", true, Write::Upload, monitoring},
        {"stop signal, monitoring profile, a session", false, Write::MonitoringProfile, monitoring},
        {"power key, monitoring profile, four kinds", true, Write::MonitoringProfile, four},
        {"stop signal, user profile, a trend started meanwhile", false, Write::UserProfile, {trend}},
        {"power key, user profile, nothing", true, Write::UserProfile, {}},
    };
    constexpr int ENDS_WITHIN_MS = 1500;
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        m_root.makeDir("/tmp/SD");
        m_root.makeDir("/tmp/User_part/monitor_profiles");
        m_root.makeDir("/tmp/User_part/user2_profile");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        QString target;
        std::string command;
        QByteArray data;
        // Chooses the file to be replaced and the command that replaces it. For the user profile
        // the data stays empty here: it is fetched from the instrument further down, as it has to
        // be a document that the instrument accepts.
        switch (row.write) {
        case Write::Upload:
            target = "/tmp/SD/big_up.bin";
            data = QByteArray(1 << 20, 'n');
            command = "MMEM:DATA \"big_up.bin\",";
            break;
        case Write::MonitoringProfile:
            target = "/tmp/User_part/monitor_profiles/MYPROF.mup";
            data = QByteArray("{\"new\": true}\n");
            command = "CONT:MONIT:SETUP \"MYPROF.mup\",";
            break;
        case Write::UserProfile:
            target = "/tmp/User_part/user2_profile/Profile.up";
            command = "CONT:USER USER2,";
            break;
        }
        const QByteArray old("the old file, whole");
        m_root.writeFile(target, old);
        const QString folder = QFileInfo(m_root.host(target)).absolutePath();
        // Lists the half-written files next to the target. The Hidden filter is needed because
        // their names begin with a dot, which QDir leaves out by default.
        const auto temporaries = [&] {
            QStringList found;
            for (QString const& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                if (NxFileSystem::NxAtomicFile::isTemporaryName(QFile::encodeName(name)))
                    found << name;
            return found;
        };
        // Holds back the sync of the target's file name alone. The shutdown document has to be
        // written while the hold is in force. It must be in place before the command is sent, or
        // the write could finish unseen.
        NxTest::HeldSync card({QFileInfo(target).fileName()});

        m_core->startThreadAcqAndCp();
        ASSERT_EQ(status(), STATUS_CORE_STANDARD);
        FreeFiles gui;
        // With no context manager running, this object answers the remote side's question about
        // the file. It lives until the end of the row, after TearDown() has ended the core.
        NxControlPanel::po_g_contextMgr = &gui;
        if (row.write != Write::UserProfile)
            for (Kind const& k : row.kinds)
                setRecording((Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get().get()->*k.state)());
        ASSERT_TRUE(NxTest::waitFor([] { return NxControlPanel::scpiTcpPort() != 0; }, 5000));
        const int client = NxTest::connectLoopback(NxControlPanel::scpiTcpPort());
        ASSERT_GE(client, 0);
        if (row.write == Write::UserProfile) {
            // The current user's document as the instrument gives it, for another user.
            const std::string ask = "CONT:USER?\n";
            ASSERT_EQ(::send(client, ask.data(), ask.size(), MSG_NOSIGNAL), ssize_t(ask.size()));
            char head[2] = {};
            // Reads the answer in three parts: the sign and one digit, then as many digits as it
            // says, then as many bytes as these give. For "#41200" that is the digit 4, the length
            // 1200, then 1200 bytes.
            ASSERT_EQ(::recv(client, head, 2, MSG_WAITALL), 2);
            std::string length(size_t(head[1] - '0'), '\0');
            ASSERT_EQ(::recv(client, &length[0], length.size(), MSG_WAITALL), ssize_t(length.size()));
            data = QByteArray(std::stoi(length), '\0');
            ASSERT_EQ(::recv(client, data.data(), size_t(data.size()), MSG_WAITALL), ssize_t(data.size()));
        }
        const std::string digits = std::to_string(data.size());
        // Puts the same kind of header before the data: the 14 bytes of the monitoring profile
        // give "#214", the upload of 1048576 bytes gives "#71048576".
        const std::string message = command + "#" + std::to_string(digits.size()) + digits + data.toStdString() + "\n";
        ASSERT_EQ(::send(client, message.data(), message.size(), MSG_NOSIGNAL), ssize_t(message.size()));
        // The power-off must not start earlier: only when one sync is held is the write known to
        // be past its data and waiting for the card.
        ASSERT_TRUE(NxTest::waitFor([&] { return card.holding() == 1; }, 10000)) << "the write reaches the card";
        EXPECT_EQ(temporaries().size(), 1);
        if (row.write == Write::UserProfile) {
            // The card syncs the document: a recording starts meanwhile.
            auto started = std::async(std::launch::async, [&row] {
                for (Kind const& k : row.kinds)
                    setRecording((Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get().get()->*k.state)());
            });
            EXPECT_EQ(started.wait_for(std::chrono::seconds(2)), std::future_status::ready)
                << "the state machines are held while the card syncs";
        }

        // Starts at -1 to keep a callback that was not reached apart from one that found no sync
        // held, which would give 0.
        int heldAtClose = -1;
        m_fake->atStopAcquisition = [&](NxCore&) { heldAtClose = card.holding(); };
        const qint64 took = powerOff(row.powerKey);
        ::close(client);
        EXPECT_LT(took, ENDS_WITHIN_MS);
        // The sync is still held at this point, so the remote side has to have ended without
        // waiting for the card.
        EXPECT_FALSE(m_core->remoteLeftRunning());
        EXPECT_EQ(heldAtClose, 1) << "the recordings closed once the card had the write";
        EXPECT_EQ(m_fake->notifications, 1);
        EXPECT_EQ(m_fake->powerOffs, 1);
        EXPECT_TRUE(documentText().contains("\"Manual shutdown\"")) << documentText().toStdString();
        for (Kind const& k : {trend, alarm, inrush, transient, session}) {
            // All five kinds are looked for, so a recording that was not running must not appear
            // in the document either. The keys are compared as pointers, which works because the
            // rows copy the constants above and so share their strings.
            bool recorded = false;
            for (Kind const& r : row.kinds)
                recorded = recorded || r.key == k.key;
            EXPECT_EQ(documentText().contains(k.key), recorded) << k.key;
        }
        // Read while the card still holds the new version and once more after it has let go: the
        // late end of the sync must not put the new file in place of the old one.
        EXPECT_EQ(readFile(target), old);
        // The card answers: what it held of the new file goes.
        card.release();
        EXPECT_TRUE(NxTest::waitFor([&] { return temporaries().isEmpty(); }, 5000))
            << temporaries().join(' ').toStdString();
        EXPECT_EQ(readFile(target), old);
        TearDown();
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
    }
}

// The board manager's calls as the instrument makes them, on the private bus; the rest of the
// core's neighbours recorded, each moment from the power-off's request.
class BoardCallServices : public NxCoreServices {
public:
    QElapsedTimer sinceRequest;
    // -1 means not reached; the test's check for a value of at least 0 relies on it. The clock is
    // started by the test just before the request, so all moments are counted from there.
    qint64 closedAt = -1;
    qint64 toldAt = -1;
    qint64 toldEndAt = -1;
    int powerOffs = 0;
    uint16_t model() override { return 0x6103; }
    void saveCurrentConfigToProfile(NxConf::NxProfileId) override {}
    int startupType() override { return 1; }
    void quitEventLoop() override {}
    void stopAcqAcquisition(NxCore&, NxShutdownType) override { closedAt = sinceRequest.elapsed(); }
    bool notifyToShutdown() override
    {
        toldAt = sinceRequest.elapsed();
        // Calls the real notification, with a moment taken on each side of it, so the time spent
        // on the board manager can be told from the rest. The battery is not overridden either and
        // goes to the board as well.
        const bool told = NxCoreServices::notifyToShutdown();
        toldEndAt = sinceRequest.elapsed();
        return told;
    }
    void powerOff(bool) override { ++powerOffs; }
};

// The board manager stops answering (held as a stopped process is) while a trend records: the
// power-off by a stop signal or by the power key closes the recordings without waiting for it,
// then tells it within its bound and powers off, the shutdown counted, its document written.
TEST_F(NxCoreTest, ABoardManagerThatStopsAnsweringHoldsNeitherTheRecordingsCloseNorThePowerOff)
{
    // Ended by a kill, since a process that is stopped does not act on a polite termination signal
    // but can still be killed. A check that fails while it is stopped thus leaves no process
    // behind.
    NxTest::AppProcess manager(QStringLiteral(NX_BOARDMANAGER_BIN), NxTest::AppProcess::Ending::Kill);
    ASSERT_TRUE(NxTest::waitFor(NxTest::boardManagerOnTestBus, 30000));
    const qint64 pid = manager.process().processId();
    ASSERT_GT(pid, 0);
    // The settings' defaults as the instrument reads them, the identity read once it answers.
    NxControler::installSettingsIdentity();
    NxConf::NxBrandSource::brand();
    constexpr int BOUND_MS = 300;
    // Far below the 25 s a call waits on a board that does not answer, far above a loaded
    // machine's delays (a real fsync of the shutdown status among them).
    constexpr int SLACK_MS = 4000;
    for (const bool powerKey : {false, true}) {
        SCOPED_TRACE(powerKey ? "power key" : "stop signal");
        // The fixture's core and its fake services go first, so m_fake must not be used in this
        // test from here on.
        m_core.reset();
        auto services = std::make_unique<BoardCallServices>();
        // Set before the core takes the services over, so that even its first call to the board is
        // bounded.
        services->setBoardAnswerBound(BOUND_MS);
        BoardCallServices* board = services.get();
        m_core = std::make_unique<NxCore>(ERROR_NONE, std::move(services));
        setStatus(STATUS_CORE_STANDARD);
        setRecording(Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->trendState());
        // A stopped process keeps its connection and its name on the bus, so calls to it are
        // accepted and then wait. A killed one would lose the name and give an error quickly,
        // which would not test the bound.
        ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
        board->sinceRequest.start();
        if (powerKey)
            m_core->okShutdown();
        else
            m_core->terminationRequested();
        EXPECT_EQ(status(), STATUS_CORE_SHUTDOWN);
        m_core->shutdown();
        const qint64 took = board->sinceRequest.elapsed();
        // A profile's save makes the settings afresh: their defaults ask nothing of the board.
        QElapsedTimer made;
        // Measured before the process is continued below, so any question to the board made by the
        // settings would show as a wait.
        made.start();
        {
            NxConf::NxConfiguration settings;
        }
        EXPECT_LT(made.elapsed(), SLACK_MS) << "the settings' defaults wait for the board manager";
        ASSERT_EQ(::kill(pid_t(pid), SIGCONT), 0);
        // The recordings first: a stop signal asks nothing of the board before, the power key
        // its battery within the bound.
        EXPECT_GE(board->closedAt, 0);
        // The power key may spend one bound on the battery before closing, so its limit is 300 +
        // 4000 = 4300 ms, against 4000 ms for the stop signal.
        EXPECT_LT(board->closedAt, powerKey ? BOUND_MS + SLACK_MS : SLACK_MS);
        EXPECT_GE(board->toldAt, board->closedAt) << "the board is told once the recordings are closed";
        EXPECT_LT(board->toldEndAt - board->toldAt, BOUND_MS + SLACK_MS) << "told within its bound";
        // 2 * 300 + 2 * 4000 gives 8600 ms: room for two bounded calls and the machine's delays,
        // yet well under the 25 s of a single unbounded call.
        EXPECT_LT(took, 2 * BOUND_MS + 2 * SLACK_MS);
        EXPECT_EQ(board->powerOffs, 1);
        EXPECT_TRUE(documentText().contains("\"Manual shutdown\"")) << documentText().toStdString();
        EXPECT_TRUE(documentText().contains("TrendProgRec"));
        // Answering again, it is there for the next run.
        ASSERT_TRUE(NxTest::waitFor(NxTest::boardManagerOnTestBus, 30000));
    }
    // Both sources are shared by the whole process, so they are emptied, or later tests would go
    // on with the identity read here.
    NxConf::NxBrandSource::set(nullptr);
    NxConf::NxInstrumentSource::setIdentity(nullptr);
}

// What the last run's writes left half made is gone at the next start: from the user
// partition before anything of the run writes there, from the card when it is announced;
// what only looks like it, and every document, stays.
TEST_F(NxCoreTest, TheNextStartRemovesWhatTheLastRunsWritesLeftHalfMade)
{
    m_root.makeDir("/tmp/SD");
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
    // A name counts as half made when it has the leading dot, the ".nxtmp-" mark and six
    // characters after it. The entries marked false each miss something: "Xy3k9" has five
    // characters, another lacks the dot, others lack the mark.
    struct Entry {
        const char* path;
        bool left; // half made by the last run
    } const entries[] = {
        {"/tmp/SD/.big_up.bin.nxtmp-Xy3k9Q", true},
        {"/tmp/SD/6103/Trend/2026-03-02_12h10m00+00h00/.TREND01_stop.trs.nxtmp-a0B1c2", true},
        {"/tmp/User_part/monitor_profiles/.MYPROF.mup.nxtmp-Ab12Cd", true},
        {"/tmp/User_part/user2_profile/.Profile.up.nxtmp-zZ09yY", true},
        {"/tmp/User_part/.shutdownStatus.json.nxtmp-Q1w2E3", true},
        {"/tmp/SD/big_up.bin", false},
        {"/tmp/SD/.big_up.bin.nxtmp-Xy3k9", false},
        {"/tmp/SD/big_up.bin.nxtmp-Xy3k9Q", false},
        // A user's hidden files, and what an older version left, are not the instrument's.
        {"/tmp/SD/.big_up.bin.Xy3k9Q", false},
        {"/tmp/SD/.env.backup", false},
        {"/tmp/User_part/._notes.backup", false},
        {"/tmp/User_part/monitor_profiles/MYPROF.mup", false},
        {"/tmp/User_part/user2_profile/Profile.up", false},
    };
    // Everything is written before initialize(), and with the same text, so that the last loop can
    // also show that the files that stay were not rewritten.
    for (Entry const& e : entries)
        m_root.writeFile(e.path, "as the last run left it");
    const auto there = [&](Entry const& e) { return QFileInfo::exists(m_root.host(e.path)); };

    // The next start on its real contexts, the card not announced yet.
    Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
    ASSERT_TRUE(m_core->initialize(QCoreApplication::instance()));
    // First stage: an entry may be missing only if it is half made and not on the card. The one
    // for shutdownStatus.json must be gone, while the one for big_up.bin is still there, because
    // the card has not been announced.
    for (Entry const& e : entries)
        EXPECT_EQ(there(e), !e.left || QString(e.path).startsWith("/tmp/SD")) << e.path;
    // Announces the card by hand. Only now may its half-made files go; the checks below no longer
    // make an exception for its path.
    m_core->contextManager()->sdCardMountedSlot(true);
    for (Entry const& e : entries)
        EXPECT_EQ(there(e), !e.left) << e.path;
    for (Entry const& e : entries)
        if (!e.left)
            EXPECT_EQ(readFile(e.path), "as the last run left it") << e.path;
    m_core->shutdown();
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
}

TEST_F(NxCoreTest, PreWarningBatteryRefusesToStart)
{
    m_fake->battery = NxCtx::CHARGER_OFF_BAT_PRWT;
    // The refusal comes before the application is needed, so a null pointer will do. The power-off
    // is already asked for here, which is why the count reaches 2 after shutdown().
    EXPECT_FALSE(m_core->initialize(nullptr));
    EXPECT_EQ(m_fake->powerOffs, 1);
    m_core->shutdown(); // finds nothing to stop, still notifies and powers off
    EXPECT_EQ(m_fake->notifications, 1);
    EXPECT_EQ(m_fake->powerOffs, 2);
}

} // namespace

namespace {

TEST_F(NxCoreTest, WallPlugPublishesTheBatteryStatusAgain)
{
    // Must come before the first wallPlug(): it is what makes the core react to that signal.
    m_core->initPowerSupply();
    setStatus(STATUS_CORE_STANDARD);
    // Changing the fake's level publishes nothing by itself; the core reads the battery when the
    // signal on the next line arrives.
    m_fake->battery = NxCtx::CHARGER_OFF_BAT_PRWT;
    m_fake->wallPlug();
    EXPECT_EQ(status(), STATUS_CORE_DOWNGRADED_STANDARD);
    m_fake->batteryReadable = false;
    m_fake->wallPlug(); // unreadable: nothing published
    EXPECT_EQ(status(), STATUS_CORE_DOWNGRADED_STANDARD);
}

} // namespace


namespace {

TEST(NxStartErrWindow, TextPerError)
{
    // The text depends on the error code alone and can be asked for without a window; the window
    // made below must show the same text.
    EXPECT_EQ(NxView::NxStartErrWindow::text(ERROR_FPGA), "FPGA Error !");
    EXPECT_EQ(NxView::NxStartErrWindow::text(ERROR_IDENTITY), "EEPROM Error !");
    EXPECT_EQ(NxView::NxStartErrWindow::text(ERROR_HPS), "HPS Error !");
    NxView::NxStartErrWindow window(ERROR_FPGA);
    EXPECT_EQ(window.shownText(), "FPGA Error !");
    EXPECT_EQ(window.size(), QSize(800, 480));
}

TEST_F(NxCoreTest, StartErrorCoversTheScreenUntilTouched)
{
    m_core.reset();
    auto services = std::make_unique<FakeServices>();
    m_fake = services.get();
    // The start error is given to the constructor, so the fixture's core, made without an error,
    // has to be replaced.
    m_core = std::make_unique<NxCore>(ERROR_FPGA, std::move(services));
    // The windows take their colours as the instrument's start-up provides them.
    Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
    // Not initialised: no context manager, so no main window to cover.
    EXPECT_EQ(m_core->buildUI(), nullptr);
    // The error does not stop the start-up: the core still reaches the standard status, with the
    // error window on top.
    m_core->startThreadAcqAndCp();
    EXPECT_EQ(status(), STATUS_CORE_STANDARD);
    ASSERT_NE(m_core->startErrorWindow(), nullptr);
    EXPECT_TRUE(m_core->startErrorWindow()->isVisible());
    // A right click is tried first to show that the left button, which a touch comes in as, is the
    // one that closes the window.
    QTest::mouseClick(m_core->startErrorWindow(), Qt::RightButton);
    EXPECT_TRUE(m_core->startErrorWindow()->isVisible());
    QTest::mouseClick(m_core->startErrorWindow(), Qt::LeftButton);
    EXPECT_FALSE(m_core->startErrorWindow()->isVisible());
    // The core goes before the colours are withdrawn, because its error window uses them. The
    // fixture's TearDown() then finds no core, which it accepts.
    m_core.reset();
    Nx::NxLocator<NxView::NxUiColors>::provide(nullptr);
}

} // namespace
