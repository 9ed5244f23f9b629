#include "nxcontexttrendrecording.h"

#include "nxcontextstatemachines.h"
#include "nxlocator.h"

namespace NxCtx {

NxContextTrendRecording::NxContextTrendRecording(NxContextMgr* manager) : NxContext(manager) {}

NxContextTrendRecording::~NxContextTrendRecording() = default;

void NxContextTrendRecording::activate()
{
    Nx::NxLocatorMt<NxContextStateMachines>::get()->trendState()->setStatus(RECORDING_IDLE);
}

} // namespace NxCtx
