/*
 * Forwards to NxDispNotAllowed without work of its own; the text argument repeats the class name.
 */
#include "View/Display/nxdispmonitorfreq.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorFreq::NxDispMonitorFreq(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorFreq"))
{
}

} // namespace NxDisp
} // namespace NxView
