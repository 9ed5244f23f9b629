#include "Context/Recording/nxcontexttransientrecording.h"

#include "Common/nxlocator.h"
#include "Context/StateMachine/nxcontextstatemachines.h"

namespace NxCtx {

NxContextTransientRecording::NxContextTransientRecording(NxContextMgr* manager) : NxContext(manager) {}

NxContextTransientRecording::~NxContextTransientRecording() = default;

void NxContextTransientRecording::activate()
{
    Nx::NxLocatorMt<NxContextStateMachines>::get()->transientState()->setStatus(RECORDING_IDLE);
}

} // namespace NxCtx
