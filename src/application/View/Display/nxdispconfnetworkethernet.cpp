#include "View/Display/nxdispconfnetworkethernet.h"

namespace NxView {
namespace NxDisp {

NxDispConfNetworkEthernet::NxDispConfNetworkEthernet(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfNetworkEthernet"))
{
}

} // namespace NxDisp
} // namespace NxView
