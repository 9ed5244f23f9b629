#include "nxcontextmonitorrecording.h"

#include "nxcontextstatemachines.h"
#include "nxlocator.h"

namespace NxCtx {

NxContextMonitorRecording::NxContextMonitorRecording(NxContextMgr* manager) : NxContext(manager) {}

NxContextMonitorRecording::~NxContextMonitorRecording() = default;

void NxContextMonitorRecording::activate()
{
    Nx::NxLocatorMt<NxContextStateMachines>::get()->monitorState()->setStatus(RECORDING_IDLE);
}

} // namespace NxCtx
