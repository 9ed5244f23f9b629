#include "View/Display/nxdispconfalarmquickstart.h"

namespace NxView {
namespace NxDisp {

NxDispConfAlarmQuickstart::NxDispConfAlarmQuickstart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfAlarmQuickstart"))
{
}

} // namespace NxDisp
} // namespace NxView
