#include "Context/Recording/nxcontextmonitoroutcome.h"

namespace NxCtx {

NxContextMonitorOutcome::NxContextMonitorOutcome(NxContextMgr* manager) : NxContext(manager) {}

NxContextMonitorOutcome::~NxContextMonitorOutcome() = default;

} // namespace NxCtx
