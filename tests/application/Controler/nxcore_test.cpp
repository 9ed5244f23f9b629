#include "Common/nxeventcore.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Controler/nxcore.h"
#include "Controler/nxcoreservices.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/nxmainwindow.h"
#include "View/nxstarterrwindow.h"
#include "View/nxuidaycolors.h"
#include "controlpanel/io.h"
#include "controlpanel/iofromtcpip.h"
#include "nxappprocess.h"
#include "nxcpusbpty.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace NxControler;

namespace {

// Records what the core asks of its neighbours.
class FakeServices : public NxCoreServices {
public:
    NxCtx::BatteryStatus battery = NxCtx::CHARGER_OFF_BAT_INF_80;
    bool batteryReadable = true;
    uint16_t modelCode = 0x6103;
    int startup = 1;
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
        if (!batteryReadable)
            return false;
        status = battery;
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
        ++(reboot ? reboots : powerOffs);
        calls << (reboot ? "reboot" : "power off");
    }
    void quitEventLoop() override { ++quits; }
    // Where the measurement side is told to end, closing every recording.
    std::function<void(NxCore&)> atStopAcquisition;
    void stopAcqAcquisition(NxCore& core, NxShutdownType) override
    {
        if (atStopAcquisition)
            atStopAcquisition(core);
    }
};

class NxCoreTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp/User_part");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        auto services = std::make_unique<FakeServices>();
        m_fake = services.get();
        m_core = std::make_unique<NxCore>(ERROR_NONE, std::move(services));
    }
    void TearDown() override
    {
        m_core.reset();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    static void setStatus(StatusCore s) { NxCore::setCoreStatus(NxStatusCore(s)); }
    static StatusCore status() { return NxCore::coreStatus().value(); }
    void send(Nx::NxEventCore&& e) { QCoreApplication::sendEvent(m_core.get(), &e); }
    static void setRecording(NxCtx::NxRecordingState* state) { state->setStatus(NxCtx::RECORDING_IN_PROGRESS); }
    QString documentText() const
    {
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
    struct Case {
        const char* name;
        StatusCore before;
        std::function<Nx::NxEventCore()> event;
        StatusCore after;
        int asks;
    };
    auto qtKey = [](Qt::Key k, bool released) { return [=] { return Nx::NxEventCore(k, released); }; };
    auto frontKey = [](NxKeyboard::NxKey k, bool released) { return [=] { return Nx::NxEventCore(k, released); }; };
    auto activity = [] { return Nx::NxEventCore(); };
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
        int asks = 0;
        m_core->initShutdown();
        QObject::connect(m_core.get(), &NxCore::newAskShutdown, [&] { ++asks; });
        setStatus(c.before);
        Nx::NxEventCore e = c.event();
        EXPECT_TRUE(m_core->event(&e)) << c.name;
        EXPECT_EQ(status(), c.after) << c.name;
        EXPECT_EQ(asks, c.asks) << c.name;
        if (c.before == STATUS_CORE_STANDARD && c.after == STATUS_CORE_STANDARD) {
            EXPECT_TRUE(m_core->inactivityTimerActive()) << c.name;
        }
        TearDown();
    }
}

TEST_F(NxCoreTest, DowngradeFifthTickPowersOffAsNotAware)
{
    setStatus(STATUS_CORE_STANDARD);
    m_core->slotBatteryStatus(NxCtx::CHARGER_OFF_BAT_PRWT, false);
    EXPECT_EQ(status(), STATUS_CORE_DOWNGRADED_STANDARD);
    EXPECT_TRUE(m_core->autoShutdownTimerActive());
    EXPECT_EQ(m_fake->messages, std::vector<int>{1});
    for (int tick = 1; tick <= 4; ++tick) {
        m_core->okShutdownAuto();
        EXPECT_EQ(status(), STATUS_CORE_DOWNGRADED_STANDARD) << tick;
        EXPECT_EQ(m_core->autoShutdownCount(), tick);
    }
    EXPECT_EQ(m_fake->quits, 0);
    m_core->okShutdownAuto();
    EXPECT_EQ(status(), STATUS_CORE_SHUTDOWN);
    EXPECT_EQ(m_fake->quits, 1);
    EXPECT_TRUE(documentText().contains("\"Automatic shutdown user not aware\""));
    m_core->shutdown();
    EXPECT_EQ(m_fake->powerOffs, 1);
    EXPECT_EQ(m_fake->reboots, 0);
}

TEST_F(NxCoreTest, AcknowledgedWarningPowersOffAsAwareUnlessWarnedAgain)
{
    setStatus(STATUS_CORE_LOW_ENERGY);
    m_core->slotBatteryStatus(NxCtx::CHARGER_OFF_BAT_PRWT, false);
    EXPECT_EQ(status(), STATUS_CORE_DOWNGRADED_LOW_ENERGY);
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
    m_core->slotInactivity();
    EXPECT_EQ(status(), STATUS_CORE_STANDARD);
    EXPECT_TRUE(m_core->inactivityTimerActive());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->lcd(false)->setAutomaticShutDownState(true);
    m_core->slotInactivity();
    EXPECT_EQ(status(), STATUS_CORE_LOW_ENERGY);
    EXPECT_TRUE(m_core->keyboardLocked());
    EXPECT_FALSE(m_fake->backlight);
    m_fake->battery = NxCtx::CHARGER_OFF_BAT_PRWT;
    send(Nx::NxEventCore(Qt::Key_Up, true));
    EXPECT_EQ(status(), STATUS_CORE_DOWNGRADED_STANDARD);
    EXPECT_FALSE(m_core->keyboardLocked());
    EXPECT_TRUE(m_fake->backlight);
}

TEST_F(NxCoreTest, ChargingModeStopsMonitoringAloneAndRestartsIt)
{
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        setRecording(machines->monitorState());
        setRecording(machines->trendState());
    }
    setStatus(STATUS_CORE_STANDARD);
    m_core->enterBatteryMode();
    EXPECT_EQ(status(), STATUS_CORE_BATTERY_CHARGING);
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
    EXPECT_TRUE(m_core->batteryTimerActive());
    m_core->slotBatteryStatus(NxCtx::CHARGER_OFF_BAT_PRWT, false); // does not downgrade
    EXPECT_EQ(status(), STATUS_CORE_BATTERY_CHARGING);
    m_fake->battery = NxCtx::CHARGER_ON_BAT_FULL;
    m_core->okShutdownBat();
    EXPECT_EQ(status(), STATUS_CORE_SHUTDOWN);
    EXPECT_TRUE(documentText().contains("\"Manual shutdown\""));
}

TEST_F(NxCoreTest, ShutdownRequestWhileCharging)
{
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
        EXPECT_EQ(status(), c.after) << c.model;
        EXPECT_EQ(m_fake->quits, c.after == STATUS_CORE_SHUTDOWN ? 1 : 0) << c.model;
        TearDown();
    }
}

TEST_F(NxCoreTest, PowerOffOrderAndProfileSaving)
{
    setStatus(STATUS_CORE_STANDARD);
    m_core->okShutdown();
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
    struct Case {
        const char* name;
        std::function<void()> previous; // leaves the document of the previous run
        std::vector<int> messages;
        std::vector<int> restarts;
        StatusCore after;
        NxCtx::BatteryStatus battery = NxCtx::CHARGER_OFF_BAT_INF_80;
        int startupType = 1;
    };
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
        SetUp();
        c.previous();
        SetUp(); // the next run
        m_fake->battery = c.battery == NxCtx::CHARGER_OFF_BAT_PRWT ? NxCtx::CHARGER_OFF_BAT_INF_20 : c.battery;
        m_fake->startup = c.startupType;
        // What initialize() does before building anything.
        m_core->readShutdownStatus();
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
        NxCpTest::UsbPty host(m_root.host("/dev/ttyGS0").toStdString());
        ASSERT_TRUE(host.ready());
        m_core->startThreadAcqAndCp();
        ASSERT_EQ(status(), STATUS_CORE_STANDARD);
        setRecording(Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->trendState());
        // The USB channel serves its host.
        ASSERT_TRUE(host.send("SYST:ERR?\n"));
        ASSERT_EQ(host.receive(13), "0,No error \n\r");

        // The TCP server listens by itself once the interpreter runs.
        ASSERT_TRUE(NxTest::waitFor([] { return NxControlPanel::scpiTcpPort() != 0; }, 5000));
        int client = -1;
        if (row.peer == Peer::UsbUpload) {
            ASSERT_TRUE(host.send("MMEM:DATA \"up.bin\",#7" + std::to_string(file.size()) + std::string(100000, 'u')));
        } else if (row.peer == Peer::TcpSelfTest) {
            client = NxTest::connectLoopback(NxControlPanel::scpiTcpPort());
            ASSERT_GE(client, 0);
            // Once the first is answered, the self-test is the interpreter's next command.
            const std::string both = "SYST:ERR?\n*TST?\n";
            ASSERT_EQ(::send(client, both.data(), both.size(), MSG_NOSIGNAL), ssize_t(both.size()));
            std::string got(13, '\0');
            ASSERT_EQ(::recv(client, &got[0], got.size(), MSG_WAITALL), ssize_t(got.size()));
            ASSERT_EQ(got, "0,No error \n\r");
        } else if (row.peer == Peer::TcpTakesNothing) {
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
        std::atomic<bool> reading{row.peer == Peer::UsbFast};
        std::thread reader([&] {
            char buffer[65536];
            while (reading) {
                pollfd p{host.master(), POLLIN, 0};
                if (::poll(&p, 1, 20) > 0 && ::read(host.master(), buffer, sizeof buffer) <= 0)
                    break;
            }
        });

        bool cut = false;
        bool remoteThere = false;
        m_fake->atStopAcquisition = [&](NxCore& core) {
            cut = NxControlPanel::charactersClosed();
            remoteThere = core.findChild<QThread*>(QStringLiteral("nxControlPanelThread")) != nullptr;
        };
        if (row.powerKey)
            m_core->okShutdown();
        else
            m_core->terminationRequested();
        EXPECT_EQ(status(), STATUS_CORE_SHUTDOWN);
        QElapsedTimer timer;
        timer.start();
        m_core->shutdown();
        const qint64 took = timer.elapsed();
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
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
    }
}

TEST_F(NxCoreTest, PreWarningBatteryRefusesToStart)
{
    m_fake->battery = NxCtx::CHARGER_OFF_BAT_PRWT;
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
    m_core->initPowerSupply();
    setStatus(STATUS_CORE_STANDARD);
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
    m_core = std::make_unique<NxCore>(ERROR_FPGA, std::move(services));
    // The windows take their colours as the instrument's start-up provides them.
    Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
    // Not initialised: no context manager, so no main window to cover.
    EXPECT_EQ(m_core->buildUI(), nullptr);
    m_core->startThreadAcqAndCp();
    EXPECT_EQ(status(), STATUS_CORE_STANDARD);
    ASSERT_NE(m_core->startErrorWindow(), nullptr);
    EXPECT_TRUE(m_core->startErrorWindow()->isVisible());
    QTest::mouseClick(m_core->startErrorWindow(), Qt::RightButton);
    EXPECT_TRUE(m_core->startErrorWindow()->isVisible());
    QTest::mouseClick(m_core->startErrorWindow(), Qt::LeftButton);
    EXPECT_FALSE(m_core->startErrorWindow()->isVisible());
    m_core.reset();
    Nx::NxLocator<NxView::NxUiColors>::provide(nullptr);
}

} // namespace
