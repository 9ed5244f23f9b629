/*
 * Forwards manager, menu and identifier to NxDispNotAllowed, with null in the two remaining
 * pointer positions.
 */
#include "View/Display/nxdispmonitorflicker.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorFlicker::NxDispMonitorFlicker(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorFlicker"))
{
}

} // namespace NxDisp
} // namespace NxView
