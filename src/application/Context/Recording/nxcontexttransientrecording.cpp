/*
 * Carries out the start and stop of a transient or surge recording by passing each request to one
 * recording control. The control is set up with a small table that holds what is particular to
 * transients: the state to follow, the programme to fetch and the two requests to send.
 * Acquisition reports go through the control's common handling first, and what it leaves is looked
 * at here, where a reached capture count ends the campaign.
 */
#include "Context/Recording/nxcontexttransientrecording.h"

#include "Common/nxevent.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"

namespace NxCtx {

namespace {
// The programmed number of transient and surge captures has been recorded.
constexpr int STATUS_COUNT_REACHED = 4;

const NxRecordingKind tc_c_transientKind = {
    &NxContextStateMachines::transientState,
    [](NxConf::NxConfiguration& c, bool changed) -> NxConf::NxConfProgRec* { return c.progTransient(changed); },
    REQUEST_TRANSIENT_START,
    REQUEST_TRANSIENT_STOP,
    true,
    false};
} // namespace

NxContextTransientRecording::NxContextTransientRecording(NxContextMgr* manager)
    : NxContext(manager), m_logger(NX_LOGGER("NxContextTransientRecording")),
      m_control(manager, tc_c_transientKind, m_logger)
{
}

NxContextTransientRecording::~NxContextTransientRecording() = default;

void NxContextTransientRecording::activate()
{
    m_control.activate();
}

int NxContextTransientRecording::startTransient()
{
    return m_control.start();
}

int NxContextTransientRecording::stopTransient(NxConf::NxStopType type)
{
    return m_control.stop(type);
}

void NxContextTransientRecording::updateProgWithTimeSource()
{
    m_control.updateProgWithTimeSource();
}

void NxContextTransientRecording::receiveNewAcquisitionStatus(Nx::NxEvent* event)
{
    // The stop goes in as a callback, so a stop decided by the common handling takes the same path
    // as one asked for here.
    if (m_control.receiveCommon(event, [this](NxConf::NxStopType t) { return stopTransient(t); }))
        return;
    if (event->subMode() == Nx::SUBMODE_STATUS && event->first() == STATUS_COUNT_REACHED)
        stopTransient(NxConf::NxStopType(NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN));
}

} // namespace NxCtx
