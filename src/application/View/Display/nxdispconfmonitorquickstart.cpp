#include "View/Display/nxdispconfmonitorquickstart.h"

namespace NxView {
namespace NxDisp {

NxDispConfMonitorQuickstart::NxDispConfMonitorQuickstart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                         NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfMonitorQuickstart"))
{
}

} // namespace NxDisp
} // namespace NxView
