/*
 * Hands the whole setup of this screen to NxDispNotAllowed; the constructor body itself has
 * nothing to do.
 */
#include "View/Display/nxdispmonitorunbalance.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorUnbalance::NxDispMonitorUnbalance(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorUnbalance"))
{
}

} // namespace NxDisp
} // namespace NxView
