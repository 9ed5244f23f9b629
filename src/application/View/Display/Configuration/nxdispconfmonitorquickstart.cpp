/*
 * Selects the monitoring variant of the shared quick-start page by passing QUICK_MONITOR to its
 * constructor, adding nothing else.
 */
#include "View/Display/Configuration/nxdispconfmonitorquickstart.h"

namespace NxView {
namespace NxDisp {

NxDispConfMonitorQuickstart::NxDispConfMonitorQuickstart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                         NxDisplayId id)
    : NxDispConfQuickstartPage(manager, menu, id, QUICK_MONITOR)
{
}

} // namespace NxDisp
} // namespace NxView
