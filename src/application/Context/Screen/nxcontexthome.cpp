#include "nxcontexthome.h"

namespace NxCtx {

NxContextHome::NxContextHome(NxContextMgr* manager) : NxContext(manager) {}

NxContextHome::~NxContextHome() = default;

} // namespace NxCtx
