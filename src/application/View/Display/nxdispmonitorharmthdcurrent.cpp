/*
 * Differs from the other harmonic screen only in type and name text; both leave their behaviour to
 * NxDispNotAllowed.
 */
#include "View/Display/nxdispmonitorharmthdcurrent.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorHarmThdCurrent::NxDispMonitorHarmThdCurrent(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                         NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorHarmThdCurrent"))
{
}

} // namespace NxDisp
} // namespace NxView
