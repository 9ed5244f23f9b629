#include "nxcontextenergycount.h"

#include "nxcontextstatemachines.h"
#include "nxlocator.h"

namespace NxCtx {

NxContextEnergyCount::NxContextEnergyCount(NxContextMgr* manager) : NxContext(manager) {}

NxContextEnergyCount::~NxContextEnergyCount() = default;

void NxContextEnergyCount::activate()
{
    Nx::NxLocatorMt<NxContextStateMachines>::get()->energyState()->setStatus(COUNTING_IDLE);
}

} // namespace NxCtx
