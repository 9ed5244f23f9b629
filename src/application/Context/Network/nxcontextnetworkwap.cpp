#include "nxcontextnetworkwap.h"

namespace NxCtx {

NxContextNetworkWap::NxContextNetworkWap(NxContextMgr* manager) : NxContext(manager) {}

NxContextNetworkWap::~NxContextNetworkWap() = default;

} // namespace NxCtx
