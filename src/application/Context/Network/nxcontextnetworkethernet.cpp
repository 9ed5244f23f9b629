#include "nxcontextnetworkethernet.h"

namespace NxCtx {

NxContextNetworkEthernet::NxContextNetworkEthernet(NxContextMgr* manager) : NxContext(manager) {}

NxContextNetworkEthernet::~NxContextNetworkEthernet() = default;

} // namespace NxCtx
