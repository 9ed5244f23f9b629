#include "View/Display/nxdispconfmonitoroverview.h"

namespace NxView {
namespace NxDisp {

NxDispConfMonitorOverview::NxDispConfMonitorOverview(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfMonitorOverview"))
{
}

} // namespace NxDisp
} // namespace NxView
