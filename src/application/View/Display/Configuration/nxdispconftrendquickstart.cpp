/*
 * Selects the trend variant of the shared quick-start page by passing QUICK_TREND to its base.
 */
#include "View/Display/Configuration/nxdispconftrendquickstart.h"

namespace NxView {
namespace NxDisp {

NxDispConfTrendQuickstart::NxDispConfTrendQuickstart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConfQuickstartPage(manager, menu, id, QUICK_TREND)
{
}

} // namespace NxDisp
} // namespace NxView
