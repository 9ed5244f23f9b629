/*
 * Derives the counting, recording, profile and record-allowed flags from eight state objects and
 * announces their changes. Each state calls updateStatus when it changes, and enableRecord calls
 * it directly, so the flags are recomputed in one place. Signals go through m_announcer, shared
 * with the states, rather than being emitted here.
 */
#include "StateMachines/nxcontextstatemachines.h"

#include <initializer_list>

namespace NxCtx {

namespace {
// Narrower than the recording flag in updateStatus, which counts any status other than not ready
// and idle.
bool active(NxRecordingStatus s)
{
    return s == RECORDING_STANDBY || s == RECORDING_IN_PROGRESS;
}
} // namespace

NxContextStateMachines::NxContextStateMachines(QObject* parent) : QObject(parent), m_announcer(this)
{
    // The starting statuses are set before follow() is called, so they do not trigger updateStatus
    // one by one.
    for (NxRecordingState* s : {&m_trend, &m_alarm, &m_inrush, &m_transient, &m_monitor})
        s->setStatus(RECORDING_NOT_READY);
    m_energy.setStatus(COUNTING_NOT_READY);
    m_profile.setStatus(PROFILE_NO_OPERATION);
    m_core.setStatus(NxControler::STATUS_CORE_INITIALISATION);
    // Nobody listens yet: bring the flags in line with the states now, so that recording is
    // not reported allowed while the core is still initialising.
    updateStatus();

    // Followed at once, under the lock of whoever changes a state: the flags are up to date
    // when its setStatus returns, and their signals are told with the state's own, in order.
    for (NxStateFollower* s : std::initializer_list<NxStateFollower*>{&m_trend, &m_alarm, &m_inrush, &m_transient,
                                                                      &m_monitor, &m_energy, &m_profile, &m_core})
        s->follow([this] { updateStatus(); }, &m_announcer);
}

NxContextStateMachines::~NxContextStateMachines() = default;

// Monitoring returns 4 alone, even if other kinds are active. Otherwise the bits add up: alarm in
// standby and trend in progress give 1 + 16 = 17.
int NxContextStateMachines::getRecInProgress() const
{
    if (active(m_monitor.status()))
        return REC_MONITOR;
    int mask = 0;
    if (active(m_alarm.status()))
        mask |= REC_ALARM;
    if (active(m_inrush.status()))
        mask |= REC_INRUSH;
    if (active(m_transient.status()))
        mask |= REC_TRANSIENT;
    if (active(m_trend.status()))
        mask |= REC_TREND;
    return mask;
}

NxRecordingStatus NxContextStateMachines::status(QString const& text) const
{
    const std::pair<const char*, NxRecordingState const*> kinds[] = {
        {"Monitoring", &m_monitor}, {"Alarm", &m_alarm}, {"Trend", &m_trend},
        {"Inrush", &m_inrush},      {"Transient", &m_transient},
    };
    // The match is case-sensitive and the table order decides, not the position in the text:
    // "Trend Alarm" returns the alarm's status.
    for (auto const& kind : kinds) {
        if (text.contains(QLatin1String(kind.first)))
            return kind.second->status();
    }
    return RECORDING_IDLE;
}

// Enabling is only one of three conditions; recording stays disallowed while a profile operation
// runs or the core is not in its standard state.
void NxContextStateMachines::enableRecord(bool enabled)
{
    m_recordEnabled = enabled;
    updateStatus();
}

void NxContextStateMachines::updateStatus()
{
    // The old values are kept so that every flag can be updated before the first announcement, and
    // each one compared afterwards.
    const bool counting = m_counting;
    const bool recording = m_recording;
    const bool profile = m_profileInProgress;
    const bool allowed = m_recordAllowed;

    const NxCountingStatus c = m_energy.status();
    m_counting = c != COUNTING_NOT_READY && c != COUNTING_IDLE;
    m_recording = false;
    for (NxRecordingState const* s : {&m_alarm, &m_inrush, &m_monitor, &m_transient, &m_trend}) {
        if (s->status() != RECORDING_NOT_READY && s->status() != RECORDING_IDLE)
            m_recording = true;
    }
    m_profileInProgress = m_profile.status() != PROFILE_NO_OPERATION;
    // Uses the profile flag just computed, so it must come after it.
    m_recordAllowed = !m_profileInProgress && m_core.status().value() == NxControler::STATUS_CORE_STANDARD &&
                      m_recordEnabled;

    using Self = NxContextStateMachines;
    if (counting != m_counting)
        m_announcer.announce(this, &Self::newCountingInProgress, m_counting);
    if (recording != m_recording)
        m_announcer.announce(this, &Self::newRecordingInProgress, m_recording);
    if (profile != m_profileInProgress)
        m_announcer.announce(this, &Self::newProfileInProgress, m_profileInProgress);
    // Follows its parts rather than its own value: if counting is already on and recording starts,
    // true is announced again.
    if (counting != m_counting || recording != m_recording)
        m_announcer.announce(this, &Self::newCountingOrRecordingInProgress, m_counting || m_recording);
    if (counting != m_counting || recording != m_recording || profile != m_profileInProgress)
        m_announcer.announce(this, &Self::newCountingOrecordingOrProfileInProgress,
                             m_counting || m_recording || m_profileInProgress);
    if (allowed != m_recordAllowed)
        m_announcer.announce(this, &Self::newRecordAllowed, m_recordAllowed);
}

} // namespace NxCtx
