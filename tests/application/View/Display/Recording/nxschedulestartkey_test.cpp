// The start key of every schedule page, drawn as a press on it acts: a key drawn as a start
// starts, one drawn as a pause stops, one drawn refused starts nothing; and the page draws it
// again on every change it depends on (a recording's end, a remote set-up change, a card
// event, the clock nearing the programmed start) with no screen change. The header's slot
// follows the recording on the same screen. Pictures of the 800 x 480 display are kept under
// NX_VIEW_SHOTS.
#include "../../../Configuration/nxtestprofile.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "Monitor/nxmonitor.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Recording/Alarm/nxdispalarmschedule.h"
#include "View/Display/Recording/Inrush/nxdispinrushschedule.h"
#include "View/Display/Recording/Monitor/nxdispmonitorschedule.h"
#include "View/Display/Recording/Transient/nxdisptransientschedule.h"
#include "View/Display/Recording/Trend/nxdisptrendschedule.h"
#include "View/Header/nxheader.h"
#include "View/Header/nxheaderfreqpb.h"
#include "View/Header/nxprogressbar.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxfakeboardmanager.h"
#include "nxsimboard.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace NxScheduleStartKeyTest {

using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;
using Root = NxConf::NxConfigurationWithoutMonitorMgnt;
using K = NxKeyboard::NxKeyboardMgr;
using State = NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*)();

constexpr NxView::NxIconId ICON_PAUSE = 162;
constexpr NxView::NxIconId ICON_START = 207;
constexpr NxView::NxIconId ICON_START_DISABLED = 209;

QDateTime keyUtc(int h, int mi, int s = 0)
{
    return QDateTime(QDate(2026, 3, 2), QTime(h, mi, s), Qt::UTC);
}

// What tells the kinds apart to the test.
struct Kind {
    const char* name;
    NxView::NxDisp::NxDisplayId display;
    State state;
    NxConf::NxConfProgRec* (*programme)(Root&);
    NxCtx::NxAcquisitionRequest start;
    NxCtx::NxAcquisitionRequest stop;
};

const Kind tc_c_kinds[] = {
    {"alarm", NxView::NxDisp::DISPLAY_ALARM_SCHEDULE, &NxCtx::NxContextStateMachines::alarmState,
     [](Root& c) -> NxConf::NxConfProgRec* { return c.progAlarm(false); }, NxCtx::REQUEST_ALARM_START,
     NxCtx::REQUEST_ALARM_STOP},
    {"inrush", NxView::NxDisp::DISPLAY_INRUSH_SCHEDULE, &NxCtx::NxContextStateMachines::inrushState,
     [](Root& c) -> NxConf::NxConfProgRec* { return c.progInrush(false); }, NxCtx::REQUEST_INRUSH_START,
     NxCtx::REQUEST_INRUSH_STOP},
    {"monitoring", NxView::NxDisp::DISPLAY_MONITOR_SCHEDULE, &NxCtx::NxContextStateMachines::monitorState,
     [](Root& c) -> NxConf::NxConfProgRec* { return c.progMonitor(false); }, NxCtx::REQUEST_MONITOR_START,
     NxCtx::REQUEST_MONITOR_STOP},
    {"transient", NxView::NxDisp::DISPLAY_TRANSIENT_SCHEDULE, &NxCtx::NxContextStateMachines::transientState,
     [](Root& c) -> NxConf::NxConfProgRec* { return c.progTransient(false); }, NxCtx::REQUEST_TRANSIENT_START,
     NxCtx::REQUEST_TRANSIENT_STOP},
    {"trend", NxView::NxDisp::DISPLAY_TREND_SCHEDULE, &NxCtx::NxContextStateMachines::trendState,
     [](Root& c) -> NxConf::NxConfProgRec* { return c.progTrend(false); }, NxCtx::REQUEST_TREND_START,
     NxCtx::REQUEST_TREND_STOP},
};

const State tc_c_allStates[] = {&NxCtx::NxContextStateMachines::alarmState,
                                &NxCtx::NxContextStateMachines::inrushState,
                                &NxCtx::NxContextStateMachines::monitorState,
                                &NxCtx::NxContextStateMachines::transientState,
                                &NxCtx::NxContextStateMachines::trendState};

class NxScheduleStartKeyTest : public NxViewTest::NxThemeFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        m_root.makeDir(QStringLiteral("/tmp/User_part/user1_profile"));
        m_root.makeDir(QStringLiteral("/tmp/Monitor_part"));
        m_root.writeFile("/tmp/User_part/monitor_profiles/Mine.mup", NxTest::monitorProfile());
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host(QStringLiteral("/tmp/User_part")));
        Machines::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Machines::get()->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(std::make_unique<NxMonit::NxMonitor>());
        {
            auto c = Live::get();
            c->scanMonitorConfigFiles(false);
            c->progMonitor(false)->setConfigFilename(QStringLiteral("Mine"));
        }
        m_keyboard = std::make_unique<K>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        QObject::connect(m_mgr.get(), &NxCtx::NxContextMgr::newAcquisitionRequest,
                         [this](NxCtx::NxAcquisitionRequest r, NxConf::NxStopType) { m_requests.push_back(r); });
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_menu->resize(800, 41);
        m_header = std::make_unique<NxView::NxHead::NxHeader>(m_mgr.get(), nullptr, [this] { return m_now; });
        m_header->resize(800, 34);
        m_keyboard->grab();
        const auto clock = [this] { return m_now; };
        m_mgr->contextAlarm()->setClock(clock);
        m_mgr->contextInrush()->setClock(clock);
        m_mgr->contextMonitor()->setClock(clock);
        m_mgr->contextTransient()->setClock(clock);
        m_mgr->contextTrend()->setClock(clock);
        m_mgr->contextDevice()->slotSdcard(true);
        // Current sensors on the three phases: the inrush's hook-up allows its start.
        for (uint8_t channel = 0; channel < 3; ++channel)
            m_mgr->contextInrush()->updateCurrentFilterStatus(channel, NxConf::NxSensorStatus(3));
        for (State s : tc_c_allStates)
            setStatus(s, NxCtx::RECORDING_IDLE);
        enableAlarm(true);
        NxSim::board().setInt("media_sd", "capacity", 16000000000LL);
        NxSim::Media::setFreeLimit(STORAGE_SD, 12000000000LL);
        program(keyUtc(12, 10), keyUtc(13, 10));
    }
    void TearDown() override
    {
        m_screen.reset();
        m_header.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        NxSim::Media::setFreeLimit(STORAGE_SD, -1);
        Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(nullptr);
        Live::provide(nullptr);
        Machines::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, QString());
        m_fake.reset();
        NxThemeFixture::TearDown();
    }

    Kind const& kind() const { return tc_c_kinds[GetParam()]; }
    // The kind's programme, set as a remote set-up command sets it: under the settings' lock.
    void program(QDateTime start, QDateTime stop)
    {
        {
            auto configuration = Live::get();
            NxConf::NxConfProgRec* p = kind().programme(*configuration);
            p->setStart(Nx::NxAdvancedTimeSpec(start, 0));
            p->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
        }
        QCoreApplication::processEvents();
    }
    // Alarm slot 1 switched as the remote alarm command does.
    static void enableAlarm(bool on)
    {
        {
            auto configuration = Live::get();
            NxConf::NxAlarmParameters p = configuration->alarm(false)->getAlarmParameters(0);
            p.setEnable(on);
            ASSERT_EQ(configuration->alarm(false)->setAlarmParameters(0, p), 0);
        }
        QCoreApplication::processEvents();
    }
    // As the start/stop controllers move a status: under the state machines' lock.
    static void setStatus(State state, NxCtx::NxRecordingStatus s)
    {
        {
            auto machines = Machines::get();
            ((*machines).*state)()->setStatus(s);
        }
        QCoreApplication::processEvents();
    }
    // The page of the display the manager announces, built as the main window builds it:
    // the schedule page of the kind, or none for its other pages.
    void followDisplays()
    {
        QObject::connect(m_mgr.get(), &NxCtx::NxContextMgr::newDisplay, m_mgr.get(),
                         [this](NxView::NxDisp::NxDisplayId id) {
                             m_screen.reset();
                             if (id == kind().display)
                                 build();
                         });
    }
    // The kind's function on its schedule page, as its keys bring it, and the page built.
    void open()
    {
        switch (GetParam()) {
        case 0:
            m_mgr->contextAlarm()->init();
            m_mgr->switchDisplayContext(m_mgr->contextAlarm(), QVariant::fromValue(NxCtx::ALARM_SUBMODE_SCHEDULE), 0,
                                        false);
            break;
        case 1:
            m_mgr->contextInrush()->init();
            m_mgr->switchDisplayContext(m_mgr->contextInrush(), QVariant::fromValue(NxCtx::NxInrushSubMode::Schedule),
                                        0, false);
            break;
        case 2:
            m_mgr->contextMonitor()->init();
            m_mgr->switchDisplayContext(m_mgr->contextMonitor(), QVariant::fromValue(NxCtx::MONITOR_SUBMODE_SCHEDULE),
                                        0, false);
            break;
        case 3:
            m_mgr->contextTransient()->init();
            m_mgr->switchDisplayContext(m_mgr->contextTransient(), QVariant::fromValue(NxCtx::TRANSIENT_SCHEDULE), 0,
                                        false);
            break;
        default:
            m_mgr->contextTrend()->init();
            m_mgr->switchDisplayContext(m_mgr->contextTrend(), QVariant::fromValue(NxCtx::NxTrendSubMode::Schedule), 0,
                                        false);
            break;
        }
        QCoreApplication::processEvents();
        m_screen.reset();
        build();
    }
    void build()
    {
        const auto clock = [this] { return m_now; };
        NxView::NxMTab::NxMenu* menu = m_menu.get();
        switch (GetParam()) {
        case 0:
            m_screen = std::make_unique<NxView::NxDisp::NxDispAlarmSchedule>(m_mgr.get(), menu, kind().display, clock);
            break;
        case 1:
            m_screen = std::make_unique<NxView::NxDisp::NxDispInrushSchedule>(m_mgr.get(), menu, kind().display, clock);
            break;
        case 2:
            m_screen = std::make_unique<NxView::NxDisp::NxDispMonitorSchedule>(m_mgr.get(), menu, kind().display, clock);
            break;
        case 3:
            m_screen =
                std::make_unique<NxView::NxDisp::NxDispTransientSchedule>(m_mgr.get(), menu, kind().display, clock);
            break;
        default:
            m_screen = std::make_unique<NxView::NxDisp::NxDispTrendSchedule>(m_mgr.get(), menu, kind().display, clock);
            break;
        }
        m_screen->resize(800, 405);
        QCoreApplication::processEvents();
    }

    QImage keyShot(int i) { return grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    static QImage referenceKey(int i, NxView::NxIconId icon)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    // The start key as the display shows it: start, pause, refused, or 0 for none of them.
    NxView::NxIconId drawnStartKey()
    {
        const QImage shot = keyShot(7);
        for (NxView::NxIconId icon : {ICON_START, ICON_PAUSE, ICON_START_DISABLED})
            if (shot == referenceKey(7, icon))
                return icon;
        return 0;
    }
    // What a press on the start key asked of the measurement side.
    std::vector<NxCtx::NxAcquisitionRequest> press()
    {
        m_requests.clear();
        emit m_keyboard->menu8KeyPressed();
        emit m_keyboard->menu8KeyReleased();
        QCoreApplication::processEvents();
        return m_requests;
    }
    // The key drawn, then pressed: what it does is what it shows.
    void drawnAsItActs(const char* when)
    {
        SCOPED_TRACE(when);
        const NxView::NxIconId drawn = drawnStartKey();
        ASSERT_NE(drawn, 0) << "no start key drawn";
        const std::vector<NxCtx::NxAcquisitionRequest> sent = press();
        if (drawn == ICON_START) {
            EXPECT_EQ(sent, std::vector<NxCtx::NxAcquisitionRequest>{kind().start}) << "drawn as a start";
        } else if (drawn == ICON_PAUSE) {
            EXPECT_EQ(sent, std::vector<NxCtx::NxAcquisitionRequest>{kind().stop}) << "drawn as a stop";
        } else {
            EXPECT_TRUE(sent.empty()) << "drawn refused, yet it asked for " << int(sent.front());
        }
    }
    // How far the header's slot is filled, read off its pixels in quarters of the bar.
    int slotQuarters()
    {
        QMetaObject::invokeMethod(m_header.get(), "updateBlinkingIcons");
        auto* gauge = m_header->findChild<NxView::NxHead::NxHeaderFreqPb*>();
        const QImage shot = grab(*m_header);
        const QPoint at = gauge->mapTo(m_header.get(), QPoint(0, 10));
        int q = 0;
        for (int x : {30, 60, 100})
            q += shot.pixelColor(at.x() + x, at.y()) == NxView::BLACK ? 1 : 0;
        return gauge->currentWidget() == m_header->findChild<NxView::NxHead::NxProgressBar*>() ? q : 0;
    }
    // The display as the instrument shows it: header, screen, soft keys.
    QImage display()
    {
        QImage shot(800, 480, QImage::Format_RGB32);
        shot.fill(Qt::white);
        QPainter painter(&shot);
        painter.drawImage(0, 0, grab(*m_header));
        painter.drawImage(0, 34, grab(*m_screen));
        painter.drawImage(0, 439, grab(*m_menu));
        painter.end();
        return shot;
    }
    void keepShot(QString const& name)
    {
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            display().save(QString::fromLocal8Bit(dir) + QStringLiteral("/nx_startkey_") +
                           QLatin1String(kind().name) + QLatin1Char('_') + name + QStringLiteral(".png"));
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
    std::unique_ptr<K> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    std::unique_ptr<NxView::NxHead::NxHeader> m_header;
    std::unique_ptr<NxView::NxDisp::NxDispSchedule> m_screen;
    std::vector<NxCtx::NxAcquisitionRequest> m_requests;
    QDateTime m_now = keyUtc(12, 0);
};

// A recording of the kind runs by its programme and ends (its programmed start now behind):
// the key is drawn as it acts at once, and again after the first press.
TEST_P(NxScheduleStartKeyTest, AfterARecordingEnds)
{
    open();
    EXPECT_EQ(drawnStartKey(), ICON_START);
    setStatus(kind().state, NxCtx::RECORDING_STANDBY);
    setStatus(kind().state, NxCtx::RECORDING_IN_PROGRESS);
    m_now = keyUtc(12, 40);
    EXPECT_EQ(drawnStartKey(), ICON_PAUSE);
    EXPECT_EQ(slotQuarters(), 2) << "half the programme";
    keepShot(QStringLiteral("running"));
    m_now = keyUtc(13, 10, 1);
    setStatus(kind().state, NxCtx::RECORDING_IDLE);
    EXPECT_EQ(slotQuarters(), 1) << "the card's gauge once it ended";
    keepShot(QStringLiteral("ended"));
    drawnAsItActs("just ended");
    setStatus(kind().state, NxCtx::RECORDING_IDLE);
    drawnAsItActs("pressed once");
}

// The recording ends while the user looks at the list of campaigns, then he comes back to
// the schedule page (soft key 6): the page he finds draws the key as it acts.
TEST_P(NxScheduleStartKeyTest, AfterARecordingEndsOffThePage)
{
    followDisplays();
    open();
    setStatus(kind().state, NxCtx::RECORDING_STANDBY);
    setStatus(kind().state, NxCtx::RECORDING_IN_PROGRESS);
    emit m_keyboard->menu5KeyPressed();
    emit m_keyboard->menu5KeyReleased();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_screen, nullptr) << "on the list of campaigns";
    m_now = keyUtc(13, 10, 1);
    setStatus(kind().state, NxCtx::RECORDING_IDLE);
    emit m_keyboard->menu6KeyPressed();
    emit m_keyboard->menu6KeyReleased();
    QCoreApplication::processEvents();
    ASSERT_NE(m_screen, nullptr) << "back on the schedule";
    keepShot(QStringLiteral("ended_off_the_page"));
    drawnAsItActs("back on the page");
    setStatus(kind().state, NxCtx::RECORDING_IDLE);
    drawnAsItActs("pressed once");
}

// The programme's start set again remotely, for one the page found in the past: the key
// follows it without a screen change.
TEST_P(NxScheduleStartKeyTest, AfterARemoteProgrammeChange)
{
    open();
    m_now = keyUtc(12, 30);
    program(keyUtc(12, 10), keyUtc(13, 10));
    drawnAsItActs("start set in the past");
    program(keyUtc(14, 0), keyUtc(15, 0));
    drawnAsItActs("start set ahead");
    keepShot(QStringLiteral("remote_programme"));
}

// The clock nears the programmed start: within a minute of it a start would be moved, and
// the key says so before it is pressed.
TEST_P(NxScheduleStartKeyTest, AsTheClockNearsTheStart)
{
    open();
    EXPECT_EQ(drawnStartKey(), ICON_START);
    // The page waits for the first instant the start would be moved: a minute before it, and
    // a millisecond (the trend's period is under a minute here: a minute too).
    QTimer* timer = m_screen->startKeyTimer();
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 9 * 60000 + 1);
    m_now = keyUtc(12, 9, 0);
    drawnAsItActs("a minute before the start");
    setStatus(kind().state, NxCtx::RECORDING_IDLE);
    open();
    m_now = keyUtc(12, 9, 0).addMSecs(1);
    ASSERT_TRUE(QMetaObject::invokeMethod(m_screen->startKeyTimer(), "timeout", Qt::DirectConnection));
    QCoreApplication::processEvents();
    EXPECT_EQ(drawnStartKey(), ICON_START_DISABLED);
    drawnAsItActs("less than a minute before the start");
    // The five-second check redraws it too, should a wait have been missed.
    setStatus(kind().state, NxCtx::RECORDING_IDLE);
    program(keyUtc(12, 10), keyUtc(13, 10));
    m_now = keyUtc(12, 0);
    open();
    m_now = keyUtc(12, 9, 30);
    ASSERT_TRUE(QMetaObject::invokeMethod(m_screen->memoryCheckTimer(), "timeout", Qt::DirectConnection));
    QCoreApplication::processEvents();
    drawnAsItActs("thirty seconds before the start");
}

// The card taken out and put back: the key follows both events.
TEST_P(NxScheduleStartKeyTest, AcrossCardEvents)
{
    open();
    m_mgr->contextDevice()->slotSdcard(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(drawnStartKey(), ICON_START_DISABLED);
    drawnAsItActs("no card");
    m_mgr->contextDevice()->slotSdcard(true);
    QCoreApplication::processEvents();
    drawnAsItActs("card back");
}

// Every status of another kind's recording and its own stopping, the card full: the key is
// drawn as a press acts, whichever recording excludes it.
TEST_P(NxScheduleStartKeyTest, InEveryOtherRecordingState)
{
    const NxCtx::NxRecordingStatus tc_c_states[] = {NxCtx::RECORDING_STANDBY, NxCtx::RECORDING_IN_PROGRESS,
                                                    NxCtx::RECORDING_STOPPING};
    for (State s : tc_c_allStates) {
        for (NxCtx::NxRecordingStatus status : tc_c_states) {
            // Its own start and running are the other tests'.
            if (s == kind().state && status != NxCtx::RECORDING_STOPPING)
                continue;
            for (State each : tc_c_allStates)
                setStatus(each, NxCtx::RECORDING_IDLE);
            open();
            setStatus(s, status);
            const std::string when = std::string(s == kind().state ? "its own" : "another") +
                                     " recording in status " + std::to_string(status);
            drawnAsItActs(when.c_str());
        }
    }
    for (State each : tc_c_allStates)
        setStatus(each, NxCtx::RECORDING_IDLE);
    open();
    // Filled by something else: the five-second check finds it.
    NxSim::Media::setFreeLimit(STORAGE_SD, 1000);
    ASSERT_TRUE(QMetaObject::invokeMethod(m_screen->memoryCheckTimer(), "timeout", Qt::DirectConnection));
    QCoreApplication::processEvents();
    drawnAsItActs("card full");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, NxScheduleStartKeyTest, testing::Range(0, 5),
                         [](testing::TestParamInfo<int> const& info) { return std::string(tc_c_kinds[info.param].name); });

// The programmed profile's file removed, then put back, while the monitoring page is shown:
// the five-second check draws the key as its press acts.
class NxMonitorProfileStartKeyTest : public NxScheduleStartKeyTest {
protected:
    void check()
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(m_screen->memoryCheckTimer(), "timeout", Qt::DirectConnection));
        QCoreApplication::processEvents();
    }
};

TEST_P(NxMonitorProfileStartKeyTest, AfterItsProfileIsRemoved)
{
    open();
    EXPECT_EQ(drawnStartKey(), ICON_START);
    const QString file = m_root.host(QStringLiteral("/tmp/User_part/monitor_profiles/Mine.mup"));
    const QString aside = m_root.host(QStringLiteral("/tmp/User_part/Mine.aside"));
    ASSERT_TRUE(QFile::rename(file, aside));
    check();
    EXPECT_EQ(drawnStartKey(), ICON_START_DISABLED);
    drawnAsItActs("profile removed");
    ASSERT_TRUE(QFile::rename(aside, file));
    {
        auto c = Live::get();
        c->scanMonitorConfigFiles(false);
        c->progMonitor(false)->setConfigFilename(QStringLiteral("Mine"));
    }
    QCoreApplication::processEvents();
    check();
    EXPECT_EQ(drawnStartKey(), ICON_START);
    drawnAsItActs("profile back");
}

INSTANTIATE_TEST_SUITE_P(Monitoring, NxMonitorProfileStartKeyTest, testing::Values(2),
                         [](testing::TestParamInfo<int> const&) { return std::string("monitoring"); });

// The alarm slots switched remotely: with none enabled the alarm schedule refuses the start,
// with one it starts, and the key shows which at once.
class NxAlarmSlotStartKeyTest : public NxScheduleStartKeyTest {};

TEST_P(NxAlarmSlotStartKeyTest, AfterAnAlarmSlotIsSwitchedRemotely)
{
    enableAlarm(false);
    open();
    EXPECT_EQ(drawnStartKey(), ICON_START_DISABLED);
    enableAlarm(true);
    keepShot(QStringLiteral("slot_enabled"));
    drawnAsItActs("slot enabled");
    setStatus(kind().state, NxCtx::RECORDING_IDLE);
    enableAlarm(false);
    drawnAsItActs("slot disabled again");
}

INSTANTIATE_TEST_SUITE_P(Alarm, NxAlarmSlotStartKeyTest, testing::Values(0),
                         [](testing::TestParamInfo<int> const&) { return std::string("alarm"); });

} // namespace NxScheduleStartKeyTest
