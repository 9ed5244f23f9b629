#include "Context/Recording/nxcontexttrendrecording.h"

#include "Common/nxlocator.h"
#include "Context/StateMachine/nxcontextstatemachines.h"

namespace NxCtx {

NxContextTrendRecording::NxContextTrendRecording(NxContextMgr* manager) : NxContext(manager) {}

NxContextTrendRecording::~NxContextTrendRecording() = default;

void NxContextTrendRecording::activate()
{
    Nx::NxLocatorMt<NxContextStateMachines>::get()->trendState()->setStatus(RECORDING_IDLE);
}

} // namespace NxCtx
