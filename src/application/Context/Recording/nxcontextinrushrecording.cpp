/*
 * Exposes activation, start, stop and time-source updates of the inrush recording, each handed to
 * one shared control object, m_control, which is built with a description of the inrush kind.
 * Acquisition statuses take the same path, and a stop they lead to comes back through stopInrush.
 */
#include "Context/Recording/nxcontextinrushrecording.h"

#include "Common/nxevent.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "StateMachines/nxcontextstatemachines.h"

namespace NxCtx {

const char* const Nx_INRUSH_REC_REQUEST_JSON[3] = {"0: No pending request ", "1: Asked inrush recording start",
                                                   "2: Asked inrush recording stop"};
const char* const Nx_INRUSH_REC_STATUS_JSON[5] = {"0: Initializing", "1: Idle", "2: Waiting", "3: Recording",
                                                  "4: Ending"};

namespace {
// Tells the generic control which state machine, programme and request codes belong to the inrush
// kind. The accessor lambda passes its changed flag straight on to progInrush.
const NxRecordingKind tc_c_inrushKind = {
    &NxContextStateMachines::inrushState,
    [](NxConf::NxConfiguration& c, bool changed) -> NxConf::NxConfProgRec* { return c.progInrush(changed); },
    REQUEST_INRUSH_START,
    REQUEST_INRUSH_STOP,
    false,
    false};
} // namespace

NxContextInrushRecording::NxContextInrushRecording(NxContextMgr* manager)
    : NxContext(manager), m_logger(NX_LOGGER("NxContextInrushRecording")), m_control(manager, tc_c_inrushKind, m_logger)
{
}

NxContextInrushRecording::~NxContextInrushRecording() = default;

void NxContextInrushRecording::activate()
{
    m_control.activate();
}

int NxContextInrushRecording::startInrush()
{
    return m_control.start();
}

int NxContextInrushRecording::stopInrush(NxConf::NxStopType type)
{
    return m_control.stop(type);
}

void NxContextInrushRecording::updateProgWithTimeSource()
{
    m_control.updateProgWithTimeSource();
}

void NxContextInrushRecording::receiveNewAcquisitionStatus(Nx::NxEvent* event)
{
    // The lambda lets the common handler stop by way of stopInrush, with a stop type of its
    // choice.
    m_control.receiveCommon(event, [this](NxConf::NxStopType t) { return stopInrush(t); });
}

} // namespace NxCtx
