/*
 * Selects the alarm variant of the shared quick-start page by passing QUICK_ALARM; the behaviour
 * is inherited.
 */
#include "View/Display/Configuration/nxdispconfalarmquickstart.h"

namespace NxView {
namespace NxDisp {

NxDispConfAlarmQuickstart::NxDispConfAlarmQuickstart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConfQuickstartPage(manager, menu, id, QUICK_ALARM)
{
}

} // namespace NxDisp
} // namespace NxView
