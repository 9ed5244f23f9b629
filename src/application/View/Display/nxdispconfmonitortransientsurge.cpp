#include "View/Display/nxdispconfmonitortransientsurge.h"

namespace NxView {
namespace NxDisp {

NxDispConfMonitorTransientSurge::NxDispConfMonitorTransientSurge(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                                 NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfMonitorTransientSurge"))
{
}

} // namespace NxDisp
} // namespace NxView
