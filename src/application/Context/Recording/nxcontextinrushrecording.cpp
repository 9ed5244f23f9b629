#include "Context/Recording/nxcontextinrushrecording.h"

#include "Common/nxlocator.h"
#include "Context/StateMachine/nxcontextstatemachines.h"

namespace NxCtx {

NxContextInrushRecording::NxContextInrushRecording(NxContextMgr* manager) : NxContext(manager) {}

NxContextInrushRecording::~NxContextInrushRecording() = default;

void NxContextInrushRecording::activate()
{
    Nx::NxLocatorMt<NxContextStateMachines>::get()->inrushState()->setStatus(RECORDING_IDLE);
}

} // namespace NxCtx
