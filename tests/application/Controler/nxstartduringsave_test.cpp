// A start asked while the user's profile is saved on a slow medium (a switch of user, a
// session's profile load, the card taking its time): the core on its real contexts and state
// machines. The save holds no lock across the medium's sync, and what it says meanwhile (a
// profile operation, no start allowed) must be over for every kind once it has ended: a start
// that waited for it, from a key or the remote control, starts.
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "Context/nxcontextmgr.h"
#include "Controler/nxcore.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/nxmainwindow.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"
#include "nxheldsync.h"
#include "nxquietcoreservices.h"
#include "nxsimboard.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

inline void nxStartDuringSaveImages()
{
    Q_INIT_RESOURCE(nxuiimages);
}

namespace NxStartDuringSaveTest {

using namespace NxControler;
using namespace NxCtx;
using Machines = Nx::NxLocatorMt<NxContextStateMachines>;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using State = NxRecordingState* (NxContextStateMachines::*)();

struct Kind {
    const char* name;
    NxControlPanelCommand command;
    State state;
    Nx::NxMode mode;
};

const Kind tc_c_kinds[] = {
    {"alarm", CP_ALARM, &NxContextStateMachines::alarmState, Nx::MODE_ALARM},
    {"inrush", CP_INRUSH, &NxContextStateMachines::inrushState, Nx::MODE_INRUSH},
    {"monitoring", CP_MONITOR, &NxContextStateMachines::monitorState, Nx::MODE_MONITOR},
    {"transient", CP_TRANSIENT, &NxContextStateMachines::transientState, Nx::MODE_TRANSIENT_SURGE},
    {"trend", CP_TREND, &NxContextStateMachines::trendState, Nx::MODE_TREND},
};

class StartDuringSaveTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        nxStartDuringSaveImages();
        Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
        Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
        NxTest::provideRecordingRoot(m_root);
        NxSim::board().setInt("media_sd", "mounted", 1);
        NxTest::provideRecordingSettings();
        m_core = std::make_unique<NxCore>(ERROR_NONE, std::make_unique<NxTest::QuietCoreNoAcquisition>());
        ASSERT_TRUE(m_core->initialize(QCoreApplication::instance()));
        ASSERT_NE(m_core->buildUI(), nullptr);
        NxTest::setRecordingClocks(*manager(), [] { return NxTest::tc_c_recordingNoon; });
        m_core->startThreadAcqAndCp();
        {
            auto c = Live::get();
            for (NxConf::NxConfProgRec* p : std::initializer_list<NxConf::NxConfProgRec*>{
                     c->progAlarm(false), c->progInrush(false), c->progMonitor(false), c->progTransient(false),
                     c->progTrend(false)})
                NxTest::programmeRecording(*p);
        }
        NxContextDevice* device = manager()->contextDevice();
        device->slotSdcard(true);
        device->EndOfSdcardTimerSlot();
        settle();
    }
    void TearDown() override { NxTest::endRecordingRun(m_core); }

    static void settle()
    {
        for (int i = 0; i < 6; ++i)
            QCoreApplication::processEvents();
    }
    NxContextMgr* manager() const { return m_core->contextManager(); }
    static NxRecordingStatus status(Kind const& k) { return ((*Machines::get()).*k.state)()->status(); }
    // A remote request as the interpreter hands it over: posted to the manager from its thread.
    void post(Kind const& k, int value)
    {
        QCoreApplication::postEvent(manager(), new Nx::NxEvent(QStringLiteral("CONTROL_PANEL"), Nx::MODE_CONTROL_PANEL,
                                                               Nx::NxSubMode(1), int(k.command), value, nullptr,
                                                               Nx::NxTimeSpec()));
    }

    NxTest::PrivateSystemBus m_bus;
    std::unique_ptr<NxCore> m_core;
};

TEST_F(StartDuringSaveTest, AStartAskedWhileTheProfileIsSavedOnASlowMediumStartsOnceTheSaveEnds)
{
    for (Kind const& k : tc_c_kinds) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(status(k), RECORDING_IDLE);
        {
            NxTest::HeldSync medium({QStringLiteral("user1_profile/Profile.up")}, 1);
            std::thread remote([&] {
                if (medium.waitHeld())
                    post(k, 1);
                medium.release();
            });
            EXPECT_EQ(manager()->contextProfile()->saveCurrentConfigToProfile(NxConf::PROFILE_USER1), 0);
            remote.join();
        }
        settle();
        EXPECT_EQ(status(k), RECORDING_STANDBY) << "waiting for its programmed start";
        // Stopped and ended again for the next kind.
        post(k, 0);
        settle();
        Nx::NxEvent ended(QString(), k.mode, Nx::SUBMODE_STATUS, 2, 0, nullptr, Nx::NxTimeSpec());
        QCoreApplication::sendEvent(manager(), &ended);
        settle();
        ASSERT_EQ(status(k), RECORDING_IDLE);
    }
}

} // namespace NxStartDuringSaveTest
