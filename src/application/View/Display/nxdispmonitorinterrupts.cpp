/*
 * Has an empty constructor body, since NxDispNotAllowed does the whole setup from the forwarded
 * arguments.
 */
#include "View/Display/nxdispmonitorinterrupts.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorInterrupts::NxDispMonitorInterrupts(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorInterrupts"))
{
}

} // namespace NxDisp
} // namespace NxView
