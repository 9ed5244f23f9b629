/*
 * Starts and stops a monitoring session together with the alarm, transient and trend recordings
 * inside it. A start goes through the shared recording control; the later report that the session
 * is ready starts the three recordings. A stop goes either straight to the measurement side or to
 * the recordings still running, and the report that the session has ended gives the profile back
 * and returns to idle. The monitor status in the shared state machines decides at each step what
 * is accepted.
 */
#include "Context/Recording/nxcontextmonitorrecording.h"

#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextalarmrecording.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttransientrecording.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Recording/nxcontexttrendrecording.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"

namespace NxCtx {

const char* const Nx_MONITOR_REC_REQUEST_JSON[3] = {"0: No pending request ", "1: Asked monitor recording start",
                                                    "2: Asked monitor recording stop"};
const char* const Nx_MONITOR_REC_STATUS_JSON[5] = {"0: Initializing", "1: Idle", "2: Waiting", "3: Recording",
                                                   "4: Ending"};

namespace {
// Values of the event's first field, meaningful only with the status sub-mode; other reports go to
// the common handling.
constexpr int STATUS_SESSION_READY = 0;
constexpr int STATUS_SESSION_ENDED = 2;

// The fields are set by position, so their order must follow the declaration of NxRecordingKind.
const NxRecordingKind tc_c_monitorKind = {
    &NxContextStateMachines::monitorState,
    [](NxConf::NxConfiguration& c, bool changed) -> NxConf::NxConfProgRec* { return c.progMonitor(changed); },
    REQUEST_MONITOR_START,
    REQUEST_MONITOR_STOP,
    true,
    false};
} // namespace

// The control receives the logger, so m_logger has to stay declared before m_control.
NxContextMonitorRecording::NxContextMonitorRecording(NxContextMgr* manager)
    : NxContext(manager), m_logger(NX_LOGGER("NxContextMonitorRecording")),
      m_control(manager, tc_c_monitorKind, m_logger)
{
}

NxContextMonitorRecording::~NxContextMonitorRecording() = default;

void NxContextMonitorRecording::activate()
{
    m_control.activate();
}

int NxContextMonitorRecording::startMonitor()
{
    // The screen change is handed over as a callback, which leaves the moment of running it to the
    // control. A screen that does not exist is skipped.
    NxContextMgr* manager = contextMgr();
    // The screens of the three kinds stop offering their own schedules during a session.
    return m_control.start([manager] {
        for (NxContextRecording* screen : std::initializer_list<NxContextRecording*>{
                 manager->contextAlarm(), manager->contextTransient(), manager->contextTrend()})
            if (screen != nullptr)
                screen->setScheduleDisplayStatus(false);
    });
}

int NxContextMonitorRecording::stopMonitor(NxConf::NxStopType type)
{
    {
        // The block ends the hold on the state machines before the three recording controllers are
        // called, as they work with the same machines.
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        NxRecordingState* monitor = machines->monitorState();
        if (monitor->status() != RECORDING_STANDBY && monitor->status() != RECORDING_IN_PROGRESS) {
            NX_DEBUG(m_logger, "stop refused: status {}", int(monitor->status()));
            return NxRecordingControl::REFUSED;
        }
        // Set before anything is asked: a second stop is then refused, and a ready report arriving
        // late starts no recordings.
        monitor->setStatus(RECORDING_STOPPING);
        // With all three idle, no recording's end could bring the session to its own end, so the
        // stop is requested directly. This covers a session stopped before it was set up.
        if (machines->alarmState()->status() == RECORDING_IDLE &&
            machines->transientState()->status() == RECORDING_IDLE &&
            machines->trendState()->status() == RECORDING_IDLE) {
            contextMgr()->sendNewAcquisitionRequest(REQUEST_MONITOR_STOP, type);
            NX_INFO(m_logger, "stop asked, stop type {}", int(type.value()));
            return NxRecordingControl::ACCEPTED;
        }
    }
    // The session ends on the measurement side once its three recordings have stopped; the
    // ones not running refuse, which changes nothing.
    NX_INFO(m_logger, "stopping the session's recordings, stop type {}", int(type.value()));
    NxContextMgr* manager = contextMgr();
    manager->contextAlarmRecording()->stopAlarm(type);
    manager->contextTransientRecording()->stopTransient(type);
    manager->contextTrendRecording()->stopTrend(type);
    return NxRecordingControl::ACCEPTED;
}

void NxContextMonitorRecording::updateProgWithTimeSource()
{
    m_control.updateProgWithTimeSource();
}

void NxContextMonitorRecording::receiveNewAcquisitionStatus(Nx::NxEvent* event)
{
    if (event->subMode() == Nx::SUBMODE_STATUS && event->first() == STATUS_SESSION_READY) {
        startSubRecordings();
        return;
    }
    if (event->subMode() == Nx::SUBMODE_STATUS && event->first() == STATUS_SESSION_ENDED) {
        endSession();
        return;
    }
    // Common handling gets stopMonitor as its way to stop, so a stop decided there also reaches
    // the three recordings.
    m_control.receiveCommon(event, [this](NxConf::NxStopType t) { return stopMonitor(t); });
}

void NxContextMonitorRecording::startSubRecordings()
{
    {
        // A session stopped before it was set up: the measurement side ends it on the stop
        // request that followed, and its recordings must not start on their own.
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        // The status is copied and the machines let go at the end of the block, before the
        // recordings are started.
        const NxRecordingStatus monitor = machines->monitorState()->status();
        if (monitor != RECORDING_STANDBY && monitor != RECORDING_IN_PROGRESS) {
            NX_WARN(m_logger, "session set up while its status is {}: its recordings are not started", int(monitor));
            return;
        }
    }
    NxContextMgr* manager = contextMgr();
    // All three are asked whatever each answers.
    const int alarm = manager->contextAlarmRecording()->startAlarm();
    const int transient = manager->contextTransientRecording()->startTransient();
    const int trend = manager->contextTrendRecording()->startTrend();
    // One refusal is enough. With answers 0, 5 and 0, the alarm and trend recordings just accepted
    // are stopped again through stopMonitor, with the error stop type.
    if (alarm != NxRecordingControl::ACCEPTED || transient != NxRecordingControl::ACCEPTED ||
        trend != NxRecordingControl::ACCEPTED) {
        NX_WARN(m_logger, "session recordings refused (alarm {}, transient {}, trend {}): session stopped", alarm,
                transient, trend);
        stopMonitor(NxConf::NxStopType(NxConf::STOP_TYPE_ERROR));
    }
}

void NxContextMonitorRecording::endSession()
{
    // The status stays at stopping while the profile is exchanged; a start needs idle, so none is
    // accepted in between.
    m_control.setStatus(RECORDING_STOPPING);
    // The profile context takes the state-machines lock for its profile status.
    NxContextProfile* profile = contextMgr()->contextProfile();
    // A missing profile context counts as a failure, -1. Failures are only logged, and the status
    // still becomes idle so that another session can start.
    const int unloaded = profile != nullptr ? profile->unloadMonitorConfiguration() : -1;
    if (unloaded != 0)
        NX_ERROR(m_logger, "user profile not given back after the session: {}", unloaded);
    m_control.setStatus(RECORDING_IDLE);
}

} // namespace NxCtx
