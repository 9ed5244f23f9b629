#include "nxcontexttransientrecording.h"

#include "nxcontextstatemachines.h"
#include "nxlocator.h"

namespace NxCtx {

NxContextTransientRecording::NxContextTransientRecording(NxContextMgr* manager) : NxContext(manager) {}

NxContextTransientRecording::~NxContextTransientRecording() = default;

void NxContextTransientRecording::activate()
{
    Nx::NxLocatorMt<NxContextStateMachines>::get()->transientState()->setStatus(RECORDING_IDLE);
}

} // namespace NxCtx
