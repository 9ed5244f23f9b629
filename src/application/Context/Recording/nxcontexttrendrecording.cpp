/*
 * Forwards start, stop and programme-update requests for the trend to one NxRecordingControl, set
 * up by the tc_c_trendKind table. Reports from the trend processor go first to that shared
 * control, and only those it does not take are examined here, where a failed move of the
 * programmed stop ends the recording.
 */
#include "Context/Recording/nxcontexttrendrecording.h"

#include "Common/nxevent.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "StateMachines/nxcontextstatemachines.h"

namespace NxCtx {

// Indexed by the request number, which each text repeats: entry 2 reads "2: Asked trend recording
// stop". Keep the order and the size in step with those numbers.
const char* const Nx_TREND_REC_REQUEST_JSON[3] = {"0: No pending request ", "1: Asked trend recording start",
                                                  "2: Asked trend recording stop"};
const char* const Nx_TREND_REC_STATUS_JSON[5] = {"0: Initializing", "1: Idle", "2: Waiting", "3: Recording",
                                                 "4: Ending"};

namespace {
// The trend processor could not move the recording to its programmed stop.
constexpr int ERROR_STOP_NOT_MOVED = -1;

const NxRecordingKind tc_c_trendKind = {
    &NxContextStateMachines::trendState,
    [](NxConf::NxConfiguration& c, bool changed) -> NxConf::NxConfProgRec* { return c.progTrend(changed); },
    REQUEST_TREND_START,
    REQUEST_TREND_STOP,
    true,
    true};
} // namespace

// m_control is handed m_logger, so m_logger must stay declared before it in the class: members are
// built in declaration order.
NxContextTrendRecording::NxContextTrendRecording(NxContextMgr* manager)
    : NxContext(manager), m_logger(NX_LOGGER("NxContextTrendRecording")), m_control(manager, tc_c_trendKind, m_logger)
{
}

NxContextTrendRecording::~NxContextTrendRecording() = default;

void NxContextTrendRecording::activate()
{
    m_control.activate();
}

int NxContextTrendRecording::startTrend()
{
    return m_control.start();
}

int NxContextTrendRecording::stopTrend(NxConf::NxStopType type)
{
    return m_control.stop(type);
}

void NxContextTrendRecording::updateProgWithTimeSource()
{
    m_control.updateProgWithTimeSource();
}

// A true result from receiveCommon means the report is dealt with. The lambda makes its stops pass
// through stopTrend.
void NxContextTrendRecording::receiveNewAcquisitionStatus(Nx::NxEvent* event)
{
    if (m_control.receiveCommon(event, [this](NxConf::NxStopType t) { return stopTrend(t); }))
        return;
    if (event->subMode() == Nx::SUBMODE_ERROR && event->first() == ERROR_STOP_NOT_MOVED) {
        NX_WARN(m_logger, "trend {} not moved to its programmed stop: stopped", event->name());
        stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_ERROR));
    }
}

} // namespace NxCtx
