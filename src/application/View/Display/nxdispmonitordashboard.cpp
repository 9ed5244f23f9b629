/*
 * Relies wholly on NxDispNotAllowed, passing null for the second and fifth constructor arguments.
 */
#include "View/Display/nxdispmonitordashboard.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorDashboard::NxDispMonitorDashboard(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorDashboard"))
{
}

} // namespace NxDisp
} // namespace NxView
