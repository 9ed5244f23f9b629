/*
 * Moves one recording kind between idle, standby, in progress and stopping, and posts the matching
 * start or stop request through the context manager. start() and stop() test and change the status
 * in a single hold of the state-machines lock, then receiveCommon() carries the status on from the
 * reports that come back. Errors raise a global warning first and then go through a stop function
 * supplied by the caller. m_kind supplies the accessors and request codes, so the same code serves
 * every kind, and only the alarm, transient and trend kinds are singled out.
 */
#include "Context/Recording/nxrecordingcontrol.h"

#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontextmonitorrecording.h"
#include "Context/Services/nxglobalwarnings.h"
#include "Context/nxcontextmgr.h"
#include "DateTime/nxdatetimemgr.h"
#include "StateMachines/nxcontextstatemachines.h"

namespace NxCtx {

namespace {
// Codes found in the first value of a status event. An error event carries its error code in the
// same place, so receiveCommon looks at the sub-mode before it compares.
constexpr int STATUS_STARTED = 1;
constexpr int STATUS_ENDED = 2;
// A recording file found no room on the card.
constexpr int ERROR_CARD_FULL = -13;
} // namespace

NxRecordingControl::NxRecordingControl(NxContextMgr* manager, NxRecordingKind const& kind,
                                       log4cplus::Logger const& logger)
    : m_manager(manager), m_kind(kind), m_logger(logger)
{
}

void NxRecordingControl::activate()
{
    setStatus(RECORDING_IDLE);
}

// Takes the state-machines lock for this one change. start() and stop() already hold it, so they
// set the status on the state object directly.
void NxRecordingControl::setStatus(NxRecordingStatus status)
{
    auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
    ((*machines).*m_kind.state)()->setStatus(status);
}

bool NxRecordingControl::ofWaitingSession() const
{
    // The stop request doubles as the identity of the kind, since NxRecordingKind has no other
    // tag.
    if (m_kind.stop != REQUEST_ALARM_STOP && m_kind.stop != REQUEST_TRANSIENT_STOP && m_kind.stop != REQUEST_TREND_STOP)
        return false;
    // The lock is a temporary freed at the end of this statement, so start() can ask this before
    // it takes the lock itself.
    const NxRecordingStatus session = Nx::NxLocatorMt<NxContextStateMachines>::get()->monitorState()->status();
    // A session that is already stopping does not count: the card is then judged as for a
    // recording of its own.
    return session == RECORDING_STANDBY || session == RECORDING_IN_PROGRESS;
}

int NxRecordingControl::start(std::function<void()> const& whileHeld)
{
    // The card's room is judged before the start is answered: one filled by other files is
    // full, one found full may have room again. The warning takes the lock, not held yet. A
    // session's recording starts in the room its session's estimate counted for it, which
    // the session's own documents may already take.
    if (m_manager != nullptr && !ofWaitingSession() && !m_manager->cardHoldsStart()) {
        NX_WARN(m_logger, "start refused: the card is full");
        return REFUSED;
    }
    {
        // The status test, the time stamp and the move to standby share one hold of the lock. A
        // second start therefore finds standby instead of idle and is refused.
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        NxRecordingState* state = ((*machines).*m_kind.state)();
        if (state->status() != RECORDING_IDLE || !machines->recordAllowed()) {
            NX_WARN(m_logger, "start refused: status {}, recording allowed {}", int(state->status()),
                    machines->recordAllowed());
            return REFUSED;
        }
        // Takes the configuration lock inside the state-machines lock. Code that took the two in
        // the opposite order could deadlock with this.
        updateProgWithTimeSource();
        // Standby is set before the request goes out; set afterwards, it could overwrite the
        // in-progress status that an early report brings.
        state->setStatus(RECORDING_STANDBY);
        if (whileHeld)
            whileHeld();
        // For the other kinds, leaving this block is what frees the lock: machines is destroyed at
        // the closing brace, and the same request is sent below without it.
        if (!m_kind.startAfterRelease) {
            m_manager->sendNewAcquisitionRequest(m_kind.start, NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
            NX_INFO(m_logger, "start asked");
            return ACCEPTED;
        }
    }
    m_manager->sendNewAcquisitionRequest(m_kind.start, NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
    NX_INFO(m_logger, "start asked");
    return ACCEPTED;
}

// Standby can be stopped too, which cancels a campaign still waiting for its start. A second stop
// finds the kind stopping and gets REFUSED; the ended report later brings it back to idle.
int NxRecordingControl::stop(NxConf::NxStopType type)
{
    {
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        NxRecordingState* state = ((*machines).*m_kind.state)();
        if (state->status() != RECORDING_STANDBY && state->status() != RECORDING_IN_PROGRESS) {
            NX_DEBUG(m_logger, "stop refused: status {}", int(state->status()));
            return REFUSED;
        }
        // Marked before the request is sent: the other way round, an early ended report could be
        // overwritten and the kind left stopping.
        state->setStatus(RECORDING_STOPPING);
        if (!m_kind.stopAfterRelease) {
            m_manager->sendNewAcquisitionRequest(m_kind.stop, type);
            NX_INFO(m_logger, "stop asked, stop type {}", int(type.value()));
            return ACCEPTED;
        }
    }
    m_manager->sendNewAcquisitionRequest(m_kind.stop, type);
    NX_INFO(m_logger, "stop asked, stop type {}", int(type.value()));
    return ACCEPTED;
}

void NxRecordingControl::updateProgWithTimeSource()
{
    // Without a manager there is no clock to ask, and the programme is stamped as unsynchronised.
    NxTimeApp::NxDateTimeMgr const* clock = m_manager != nullptr ? m_manager->dateTime() : nullptr;
    const bool synchronised = clock != nullptr && (clock->isSynchronized() || clock->isSynchronizedBeforRecording());
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfProgRec* programme = m_kind.programme(*configuration, true);
    programme->setTimeSynchroSrc(configuration->dateTime(false)->timeSource());
    programme->setSynchroState(NxConf::NxTimeSynchroState(synchronised ? NxConf::TIME_SYNCHRO_STATE_SYNCHRONIZED
                                                                       : NxConf::TIME_SYNCHRO_STATE_UNSYNCHRONIZED));
}

// The list has gaps: -10 and -8 fall to the default, so receiveCommon returns false for them and
// leaves them to its caller. -13 is absent because it is handled apart, as a full card.
bool NxRecordingControl::isAcquisitionError(int code)
{
    switch (code) {
    case -12:
    case -11:
    case -9:
    case -7:
    case -6:
    case -5:
    case -4:
    case -3:
    case -2:
        return true;
    default:
        return false;
    }
}

bool NxRecordingControl::receiveCommon(Nx::NxEvent const* event, std::function<int(NxConf::NxStopType)> const& ownStop)
{
    const int code = event->first();
    if (event->subMode() == Nx::SUBMODE_STATUS) {
        if (code == STATUS_STARTED) {
            setStatus(RECORDING_IN_PROGRESS);
            return true;
        }
        if (code == STATUS_ENDED) {
            setStatus(RECORDING_IDLE);
            return true;
        }
        // An unknown status code leaves here, so it can't be taken for an error code by the tests
        // below.
        return false;
    }
    if (event->subMode() == Nx::SUBMODE_ERROR && code == ERROR_CARD_FULL) {
        NX_ERROR(m_logger, "no room on the card for {}", event->name());
        stopOnFullCard(ownStop);
        return true;
    }
    if (event->subMode() == Nx::SUBMODE_ERROR && isAcquisitionError(code)) {
        NX_ERROR(m_logger, "acquisition error {} on {}", code, event->name());
        stopOnError(ownStop);
        return true;
    }
    return false;
}

void NxRecordingControl::stopOnError(std::function<int(NxConf::NxStopType)> const& ownStop)
{
    // The warning takes the state-machines lock to forbid recording: none is held here.
    m_manager->addGlobalWarning(WARNING_SD_CARD_ERROR);
    // The result is not looked at: receiveCommon counts the report as handled even when this stop
    // is refused.
    ownStop(NxConf::NxStopType(NxConf::STOP_TYPE_ERROR));
}

void NxRecordingControl::stopOnFullCard(std::function<int(NxConf::NxStopType)> const& ownStop)
{
    m_manager->addGlobalWarning(WARNING_SD_CARD_FULL);
    const NxConf::NxStopType full(NxConf::STOP_TYPE_MEMORY_FULL);
    // A full card ends the whole monitoring session a recording belongs to, not only the
    // recording that met it first; without a session running the session's stop is refused.
    const bool ofSession = m_kind.stop == REQUEST_ALARM_STOP || m_kind.stop == REQUEST_TRANSIENT_STOP ||
                           m_kind.stop == REQUEST_TREND_STOP;
    NxContextMonitorRecording* session = m_manager->contextMonitorRecording();
    if (ofSession && session != nullptr && session->stopMonitor(full) == ACCEPTED)
        return;
    // Reached by kinds outside a session, and by session kinds when there is no session context or
    // stopMonitor was refused. When the session's stop is accepted, ownStop is not called from
    // here.
    ownStop(full);
}

} // namespace NxCtx
