// A kind that waits on a card found full (warning 703) whose room has come back, stopped or
// changed while a schedule page is shown: the core on its real contexts, state machines and
// main window. Every way a status changes (the page's start key, the remote stop, the
// programme's end, another kind's status) passes through the page's start key and the card's
// room, which take the state machines' lock: after each the page and the remote state answer
// and the instrument powers off. A lock taken again under itself ends the program.
#include "../Configuration/nxtestprofile.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "Context/Services/nxglobalwarnings.h"
#include "Context/nxcontextmgr.h"
#include "Controler/nxcore.h"
#include "Controler/nxcoreservices.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "Monitor/nxmonitor.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Recording/nxdispschedule.h"
#include "View/nxmainwindow.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"
#include "nxquietcoreservices.h"
#include "nxsimboard.h"
#include "nxsimfpga.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

inline void nxCardRoomImages()
{
    Q_INIT_RESOURCE(nxuiimages);
}

namespace NxCardRoomStopsTest {

using namespace NxControler;
using namespace NxCtx;
using Machines = Nx::NxLocatorMt<NxContextStateMachines>;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using State = NxRecordingState* (NxContextStateMachines::*)();

// Free on the card when it is announced full, then once room came back.
constexpr long long FULL_CARD_FREE = 9000000;
constexpr long long ROOM_BACK_FREE = 40000000;

struct Kind {
    const char* name;
    NxControlPanelCommand command;
    State state;
    Nx::NxMode mode;
    NxView::NxDisp::NxDisplayId schedule;
    const char* title;
    NxContextRecording* (*screen)(NxContextMgr&);
    QVariant (*scheduleMode)();
    // Its pages' selection and paging as its function key leaves them.
    void (*init)(NxContextMgr&);
};

const Kind tc_c_roomKinds[] = {
    {"alarm", CP_ALARM, &NxContextStateMachines::alarmState, Nx::MODE_ALARM, NxView::NxDisp::DISPLAY_ALARM_SCHEDULE,
     "ALARM", [](NxContextMgr& m) -> NxContextRecording* { return m.contextAlarm(); },
     [] { return QVariant::fromValue(ALARM_SUBMODE_SCHEDULE); },
     [](NxContextMgr& m) { m.contextAlarm()->init(); }},
    {"inrush", CP_INRUSH, &NxContextStateMachines::inrushState, Nx::MODE_INRUSH,
     NxView::NxDisp::DISPLAY_INRUSH_SCHEDULE, "INRUSH",
     [](NxContextMgr& m) -> NxContextRecording* { return m.contextInrush(); },
     [] { return QVariant::fromValue(NxInrushSubMode::Schedule); },
     [](NxContextMgr& m) { m.contextInrush()->init(); }},
    {"monitoring", CP_MONITOR, &NxContextStateMachines::monitorState, Nx::MODE_MONITOR,
     NxView::NxDisp::DISPLAY_MONITOR_SCHEDULE, "MONITOR",
     [](NxContextMgr& m) -> NxContextRecording* { return m.contextMonitor(); },
     [] { return QVariant::fromValue(MONITOR_SUBMODE_SCHEDULE); },
     [](NxContextMgr& m) { m.contextMonitor()->init(); }},
    {"transient", CP_TRANSIENT, &NxContextStateMachines::transientState, Nx::MODE_TRANSIENT_SURGE,
     NxView::NxDisp::DISPLAY_TRANSIENT_SCHEDULE, "TRANSIENT",
     [](NxContextMgr& m) -> NxContextRecording* { return m.contextTransient(); },
     [] { return QVariant::fromValue(TRANSIENT_SCHEDULE); },
     [](NxContextMgr& m) { m.contextTransient()->init(); }},
    {"trend", CP_TREND, &NxContextStateMachines::trendState, Nx::MODE_TREND, NxView::NxDisp::DISPLAY_TREND_SCHEDULE,
     "TREND", [](NxContextMgr& m) -> NxContextRecording* { return m.contextTrend(); },
     [] { return QVariant::fromValue(NxTrendSubMode::Schedule); },
     [](NxContextMgr& m) { m.contextTrend()->init(); }},
};

// What changes the status.
enum class Trigger {
    StartKey,     // soft key 8 of the kind's schedule page, shown as the stop
    RemoteStop,   // CONT:<kind>:STATE STOP, then the measurement side's end
    ProgrammeEnd, // the measurement side reports the recording ended
    OtherKind     // another kind, waiting, stopped remotely and ended
};

struct Row {
    Kind const* kind;
    Trigger trigger;
    bool pageShown; // the kind's schedule page, else its list of campaigns
};

std::string rowName(Row const& r)
{
    static const char* const triggers[] = {"its start key", "a remote stop", "the programme's end",
                                           "another kind's status"};
    return std::string(r.kind->name) + ", " + triggers[int(r.trigger)] +
           (r.pageShown ? ", its schedule page shown" : ", its list of campaigns shown");
}

class CardRoomStopsTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        nxCardRoomImages();
        Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
        Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
        NxTest::provideRecordingRoot(m_root);
        NxSim::board().setInt("media_sd", "mounted", 1);
        NxSim::board().setInt("media_sd", "free_limit", ROOM_BACK_FREE);
    }
    void TearDown() override
    {
        NxTest::endRecordingRun(m_core);
        NxSim::board().setInt("media_sd", "free_limit", -1);
    }

    void powerOn()
    {
        NxTest::provideRecordingSettings();
        m_core = std::make_unique<NxCore>(ERROR_NONE, std::make_unique<NxTest::QuietCoreNoAcquisition>());
        ASSERT_TRUE(m_core->initialize(QCoreApplication::instance()));
        m_window = m_core->buildUI();
        ASSERT_NE(m_window, nullptr);
        NxTest::setRecordingClocks(*manager(), [this] { return m_now; });
        m_core->startThreadAcqAndCp();
        auto c = Live::get();
        for (NxConf::NxConfProgRec* p : std::initializer_list<NxConf::NxConfProgRec*>{
                 c->progAlarm(false), c->progInrush(false), c->progMonitor(false), c->progTransient(false),
                 c->progTrend(false)})
            NxTest::programmeRecording(*p);
    }
    void settle()
    {
        for (int i = 0; i < 6; ++i)
            QCoreApplication::processEvents();
    }
    // The card announced, as at its insertion once it settled.
    void announceCard()
    {
        NxContextDevice* device = manager()->contextDevice();
        device->slotSdcard(true);
        device->EndOfSdcardTimerSlot();
        settle();
    }
    NxContextMgr* manager() const { return m_core->contextManager(); }
    bool fullCardListed() const { return manager()->getGlobalWarnings().contains(WARNING_SD_CARD_FULL); }
    static NxRecordingStatus status(Kind const& k) { return ((*Machines::get()).*k.state)()->status(); }
    // The remote control's read of a status, from its own thread: none when it waits for ever.
    static bool remoteAnswers(Kind const& k, NxRecordingStatus& out)
    {
        auto answer = std::async(std::launch::async, [&k] { return status(k); });
        if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            return false;
        out = answer.get();
        return true;
    }
    void remote(Kind const& k, int value)
    {
        QCoreApplication::postEvent(manager(), new Nx::NxEvent(QStringLiteral("CONTROL_PANEL"), Nx::MODE_CONTROL_PANEL,
                                                               Nx::NxSubMode(1), int(k.command), value, nullptr,
                                                               Nx::NxTimeSpec()));
        settle();
    }
    // What the measurement side reports once the recording it was asked to stop has ended.
    void ended(Kind const& k)
    {
        Nx::NxEvent report(QString(), k.mode, Nx::SUBMODE_STATUS, 2, 0, nullptr, Nx::NxTimeSpec());
        QCoreApplication::sendEvent(manager(), &report);
        settle();
    }
    void openSchedule(Kind const& k)
    {
        NxContextRecording* screen = k.screen(*manager());
        k.init(*manager());
        manager()->switchDisplayContext(screen, k.scheduleMode(), 0, false);
        manager()->sendNewDisplay();
        settle();
    }
    NxView::NxDisp::NxDispSchedule* shownSchedule() const
    {
        return dynamic_cast<NxView::NxDisp::NxDispSchedule*>(m_window->display());
    }
    void key8()
    {
        NxKeyboard::NxKeyboardMgr* keyboard = manager()->keyboard();
        emit keyboard->menu8KeyPressed();
        emit keyboard->menu8KeyReleased();
        settle();
    }
    void key5()
    {
        NxKeyboard::NxKeyboardMgr* keyboard = manager()->keyboard();
        emit keyboard->menu5KeyPressed();
        emit keyboard->menu5KeyReleased();
        settle();
    }

    NxTest::PrivateSystemBus m_bus;
    std::unique_ptr<NxCore> m_core;
    NxView::NxMainWindow* m_window = nullptr;
    QDateTime m_now = NxTest::tc_c_recordingNoon;
};

TEST_F(CardRoomStopsTest, EveryStatusChangeOnAFullCardWithRoomBackLeavesTheInstrumentAnswering)
{
    std::vector<Row> rows;
    for (Kind const& k : tc_c_roomKinds) {
        rows.push_back({&k, Trigger::StartKey, true});
        for (Trigger t : {Trigger::RemoteStop, Trigger::ProgrammeEnd, Trigger::OtherKind})
            for (bool shown : {true, false})
                rows.push_back({&k, t, shown});
    }
    for (Row const& row : rows) {
        SCOPED_TRACE(rowName(row));
        TearDown();
        SetUp();
        Kind const& kind = *row.kind;
        // The inrush excludes the others: it is the other kind for them, the trend for it.
        Kind const& other = row.trigger != Trigger::OtherKind ? kind
                            : &kind == &tc_c_roomKinds[1] ? tc_c_roomKinds[4]
                                                          : tc_c_roomKinds[1];
        ASSERT_NO_FATAL_FAILURE(powerOn());
        announceCard();
        ASSERT_EQ(other.screen(*manager())->execControlPanelRequest(other.command, 1, nullptr), 0);
        settle();
        ASSERT_EQ(status(other), RECORDING_STANDBY) << "waiting for 12:10";

        // Announced again with less room than a start needs: 703, recording refused.
        NxSim::board().setInt("media_sd", "free_limit", FULL_CARD_FREE);
        announceCard();
        ASSERT_TRUE(fullCardListed());
        ASSERT_EQ(status(other), RECORDING_STANDBY) << "still waiting on the card";
        openSchedule(kind);
        ASSERT_NE(shownSchedule(), nullptr);
        if (!row.pageShown) {
            key5();
            ASSERT_EQ(shownSchedule(), nullptr) << "on the list of campaigns";
        }
        // Room again, which the next start judgement finds.
        NxSim::board().setInt("media_sd", "free_limit", ROOM_BACK_FREE);

        switch (row.trigger) {
        case Trigger::StartKey:
            key8();
            ended(kind);
            break;
        case Trigger::RemoteStop:
        case Trigger::OtherKind:
            remote(other, 0);
            ended(other);
            break;
        case Trigger::ProgrammeEnd:
            ended(kind);
            break;
        }

        EXPECT_EQ(status(other), RECORDING_IDLE);
        NxRecordingStatus answered = RECORDING_NOT_READY;
        ASSERT_TRUE(remoteAnswers(other, answered)) << "the remote state is never answered";
        EXPECT_EQ(answered, RECORDING_IDLE);
        if (row.pageShown) {
            NxView::NxDisp::NxDispSchedule* page = shownSchedule();
            ASSERT_NE(page, nullptr) << "the schedule page is still shown";
            EXPECT_EQ(m_window->shownDisplayId(), kind.schedule);
            EXPECT_EQ(page->titleText(), QString::fromLatin1(kind.title) + QStringLiteral(" SCHEDULE"));
            // The page's start key judged the card's room again.
            EXPECT_FALSE(fullCardListed());
        } else {
            EXPECT_EQ(shownSchedule(), nullptr);
        }
        // The power key and YES: the ordered power-off runs to its end.
        QFile::remove(m_root.host("/tmp/User_part/shutdownStatus.json"));
        m_core->okShutdown();
        EXPECT_TRUE(QFile::exists(m_root.host("/tmp/User_part/shutdownStatus.json"))) << "powered off";
        m_core.reset();
        m_window = nullptr;
        if (HasFatalFailure())
            return;
    }
}

} // namespace NxCardRoomStopsTest
