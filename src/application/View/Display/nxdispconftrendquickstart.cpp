#include "View/Display/nxdispconftrendquickstart.h"

namespace NxView {
namespace NxDisp {

NxDispConfTrendQuickstart::NxDispConfTrendQuickstart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfTrendQuickstart"))
{
}

} // namespace NxDisp
} // namespace NxView
