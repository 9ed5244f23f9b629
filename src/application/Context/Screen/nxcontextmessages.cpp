#include "nxcontextmessages.h"

namespace NxCtx {

NxContextMessages::NxContextMessages(NxContextMgr* manager) : NxContext(manager) {}

NxContextMessages::~NxContextMessages() = default;

} // namespace NxCtx
