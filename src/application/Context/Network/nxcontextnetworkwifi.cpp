#include "nxcontextnetworkwifi.h"

namespace NxCtx {

NxContextNetworkWifi::NxContextNetworkWifi(NxContextMgr* manager) : NxContext(manager) {}

NxContextNetworkWifi::~NxContextNetworkWifi() = default;

} // namespace NxCtx
