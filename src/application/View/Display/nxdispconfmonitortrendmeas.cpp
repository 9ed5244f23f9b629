#include "View/Display/nxdispconfmonitortrendmeas.h"

namespace NxView {
namespace NxDisp {

NxDispConfMonitorTrendMeas::NxDispConfMonitorTrendMeas(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                       NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfMonitorTrendMeas"))
{
}

} // namespace NxDisp
} // namespace NxView
