#include "nxcontexthelp.h"

namespace NxCtx {

NxContextHelp::NxContextHelp(NxContextMgr* manager) : NxContext(manager) {}

NxContextHelp::~NxContextHelp() = default;

} // namespace NxCtx
