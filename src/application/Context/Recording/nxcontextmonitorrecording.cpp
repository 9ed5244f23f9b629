#include "Context/Recording/nxcontextmonitorrecording.h"

#include "Common/nxlocator.h"
#include "Context/StateMachine/nxcontextstatemachines.h"

namespace NxCtx {

NxContextMonitorRecording::NxContextMonitorRecording(NxContextMgr* manager) : NxContext(manager) {}

NxContextMonitorRecording::~NxContextMonitorRecording() = default;

void NxContextMonitorRecording::activate()
{
    Nx::NxLocatorMt<NxContextStateMachines>::get()->monitorState()->setStatus(RECORDING_IDLE);
}

} // namespace NxCtx
