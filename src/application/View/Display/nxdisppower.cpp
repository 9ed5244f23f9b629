/*
 * Leaves the construction of this screen to NxDispNotAllowed, supplying only the class name.
 */
#include "nxdisppower.h"

namespace NxView {
namespace NxDisp {

NxDispPower::NxDispPower(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispPower"))
{
}

} // namespace NxDisp
} // namespace NxView
