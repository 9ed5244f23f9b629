#include "View/Display/nxdispconfmonitorselection.h"

namespace NxView {
namespace NxDisp {

NxDispConfMonitorSelection::NxDispConfMonitorSelection(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                       NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfMonitorSelection"))
{
}

} // namespace NxDisp
} // namespace NxView
