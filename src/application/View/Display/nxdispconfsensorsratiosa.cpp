#include "View/Display/nxdispconfsensorsratiosa.h"

namespace NxView {
namespace NxDisp {

NxDispConfSensorsRatiosA::NxDispConfSensorsRatiosA(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfSensorsRatiosA"))
{
}

} // namespace NxDisp
} // namespace NxView
