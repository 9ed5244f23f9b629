/*
 * Sets up a screen that relies on NxDispNotAllowed and adds no steps in its constructor.
 */
#include "View/Display/nxdispmonitorrvc.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorRvc::NxDispMonitorRvc(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorRvc"))
{
}

} // namespace NxDisp
} // namespace NxView
