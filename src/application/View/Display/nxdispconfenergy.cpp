#include "View/Display/nxdispconfenergy.h"

namespace NxView {
namespace NxDisp {

NxDispConfEnergy::NxDispConfEnergy(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfEnergy"))
{
}

} // namespace NxDisp
} // namespace NxView
