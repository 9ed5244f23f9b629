#include "View/Display/nxdispconfmonitortransientmeas.h"

namespace NxView {
namespace NxDisp {

NxDispConfMonitorTransientMeas::NxDispConfMonitorTransientMeas(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                               NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfMonitorTransientMeas"))
{
}

} // namespace NxDisp
} // namespace NxView
