/*
 * Builds a plain NxDispNotAllowed under its own class name, keeping the identifier the caller
 * supplied.
 */
#include "View/Display/nxdispmonitorharmthd.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorHarmThd::NxDispMonitorHarmThd(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorHarmThd"))
{
}

} // namespace NxDisp
} // namespace NxView
