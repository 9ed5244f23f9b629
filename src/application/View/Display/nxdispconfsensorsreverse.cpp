#include "View/Display/nxdispconfsensorsreverse.h"

namespace NxView {
namespace NxDisp {

NxDispConfSensorsReverse::NxDispConfSensorsReverse(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfSensorsReverse"))
{
}

} // namespace NxDisp
} // namespace NxView
