#include "Context/nxcontextlift.h"

namespace NxCtx {

NxContextLift::NxContextLift(NxContextMgr* manager) : NxContext(manager) {}

NxContextLift::~NxContextLift() = default;

} // namespace NxCtx
