/*
 * Leaves all behaviour to NxDispNotAllowed, which receives the identifier and this class's name.
 */
#include "View/Display/nxdispmonitordips.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorDips::NxDispMonitorDips(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorDips"))
{
}

} // namespace NxDisp
} // namespace NxView
