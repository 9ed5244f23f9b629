#include "View/Display/nxdispconfnetworkwap.h"

namespace NxView {
namespace NxDisp {

NxDispConfNetworkWap::NxDispConfNetworkWap(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfNetworkWap"))
{
}

} // namespace NxDisp
} // namespace NxView
