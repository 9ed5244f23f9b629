/*
 * Creates a screen on top of NxDispNotAllowed, giving it the class name and no header.
 */
#include "View/Display/nxdispmonitorvrms.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorVRms::NxDispMonitorVRms(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorVRms"))
{
}

} // namespace NxDisp
} // namespace NxView
