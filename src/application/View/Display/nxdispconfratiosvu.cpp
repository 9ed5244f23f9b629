#include "View/Display/nxdispconfratiosvu.h"

namespace NxView {
namespace NxDisp {

NxDispConfRatiosVU::NxDispConfRatiosVU(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfRatiosVU"))
{
}

} // namespace NxDisp
} // namespace NxView
