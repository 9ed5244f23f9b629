#pragma once

#include "../Configuration/nxtestprofile.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogrec.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxbatterystatus.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontextmgr.h"
#include "Controler/nxcore.h"
#include "Controler/nxcoreservices.h"
#include "FileSystem/nxfilesystem.h"
#include "Monitor/nxmonitor.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxsimfpga.h"
#include "nxtestroot.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace NxTest {

// The board's side answered at once: a battery under 80 % off the charger, the model, no back
// light, no power-off, no event loop to leave, no profile saved.
class QuietCoreServices : public NxControler::NxCoreServices {
public:
    NxCtx::BatteryStatus battery = NxCtx::CHARGER_OFF_BAT_INF_80;
    bool batteryStatus(NxCtx::BatteryStatus& status, bool& charging) override
    {
        status = battery;
        charging = NxCtx::batteryCharging(battery);
        return true;
    }
    uint16_t model() override { return 0x6103; }
    void enableBackLight(bool) override {}
    void blinkLedsForShutdown() override {}
    void saveCurrentConfigToProfile(NxConf::NxProfileId) override {}
    int startupType() override { return 1; }
    bool notifyToShutdown() override { return true; }
    void powerOff(bool) override {}
    void quitEventLoop() override {}
};

// No acquisition runs either: a start is the request the measurement side would get.
class QuietCoreNoAcquisition : public QuietCoreServices {
public:
    int startAcquisition(NxControler::NxCore&, NxContainer::NxLiveDisplayWrite*,
                         NxContainer::NxLiveDisplayWrite*) override
    {
        return 0;
    }
    void stopAcqAcquisition(NxControler::NxCore&, NxControler::NxShutdownType) override {}
};

// ---- a run of the core with its recordings, on the simulated board ------------------------

// 2026-03-02 12:00:20 UTC: the programmes start at 12:10 and end at 14:00.
const QDateTime tc_c_recordingNoon(QDate(2026, 3, 2), QTime(12, 0, 20), Qt::UTC);
const QDateTime tc_c_recordingStart(tc_c_recordingNoon.date(), QTime(12, 10), Qt::UTC);
const QDateTime tc_c_recordingStop(tc_c_recordingNoon.date(), QTime(14, 0), Qt::UTC);

// A kind's programme over that window.
inline void programmeRecording(NxConf::NxConfProgRec& p)
{
    QDateTime start = tc_c_recordingStart;
    QDateTime stop = tc_c_recordingStop;
    p.setStart(Nx::NxAdvancedTimeSpec(start, 0));
    p.setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
}

// The user part and the card mounted, a monitoring profile of the pool, a current clamp on A1
// for the inrush trigger, and the monitoring model.
inline void provideRecordingRoot(InstrumentRoot& root)
{
    for (const char* folder : {"/tmp/User_part/user1_profile", "/tmp/SD"})
        root.makeDir(folder);
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, root.host("/tmp/User_part"));
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, root.host("/tmp/SD"));
    root.writeFile("/tmp/User_part/monitor_profiles/Mine.mup", monitorProfile());
    NxSim::Fpga::current()->setSensorWord(0, 0x00B003F0);
    Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(std::make_unique<NxMonit::NxMonitor>());
}

// The settings and state machines of a power-on, each kind able to start: the monitoring
// profile chosen, alarm 1 on, the clamp's filter for the inrush, transient detection.
inline void provideRecordingSettings()
{
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
    auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    c->scanMonitorConfigFiles(false);
    c->progMonitor(false)->setConfigFilename(QStringLiteral("Mine"));
    (*c->alarm(false))[0].setEnable(true);
    c->inrush(false)->setCurrentFilter(NxConf::CURRENT_FILTER_A1);
    c->progTransient(false)->setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_TRANSIENT));
}

// Every recording reads the test's time.
inline void setRecordingClocks(NxCtx::NxContextMgr& m, std::function<QDateTime()> const& clock)
{
    m.contextAlarm()->setClock(clock);
    m.contextInrush()->setClock(clock);
    m.contextTransient()->setClock(clock);
    m.contextTrend()->setClock(clock);
    m.contextMonitor()->setClock(clock);
}

// The core gone first, then what it read.
inline void endRecordingRun(std::unique_ptr<NxControler::NxCore>& core)
{
    core.reset();
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(nullptr);
}

} // namespace NxTest
