/*
 * Adds no behaviour to NxDispNotAllowed; the constructor only forwards its arguments and class
 * name.
 */
#include "View/Display/nxdispmonitorarms.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorARms::NxDispMonitorARms(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorARms"))
{
}

} // namespace NxDisp
} // namespace NxView
