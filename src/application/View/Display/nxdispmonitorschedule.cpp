/*
 * Forwards manager, menu and display id to NxDispNotAllowed, which does all the construction work
 * for this screen.
 */
#include "View/Display/nxdispmonitorschedule.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorSchedule::NxDispMonitorSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorSchedule"))
{
}

} // namespace NxDisp
} // namespace NxView
