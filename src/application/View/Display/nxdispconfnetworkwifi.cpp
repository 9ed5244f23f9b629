#include "View/Display/nxdispconfnetworkwifi.h"

namespace NxView {
namespace NxDisp {

NxDispConfNetworkWifi::NxDispConfNetworkWifi(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfNetworkWifi"))
{
}

} // namespace NxDisp
} // namespace NxView
