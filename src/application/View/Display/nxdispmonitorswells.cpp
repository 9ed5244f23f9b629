/*
 * Constructs a placeholder screen through NxDispNotAllowed, without a header and under its own
 * class name.
 */
#include "View/Display/nxdispmonitorswells.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorSwells::NxDispMonitorSwells(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorSwells"))
{
}

} // namespace NxDisp
} // namespace NxView
