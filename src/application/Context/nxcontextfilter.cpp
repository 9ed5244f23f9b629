#include "nxcontextfilter.h"

namespace NxCtx {

NxContextFilter::NxContextFilter(NxContextMgr* manager) : NxContext(manager) {}

NxContextFilter::~NxContextFilter() = default;

} // namespace NxCtx
