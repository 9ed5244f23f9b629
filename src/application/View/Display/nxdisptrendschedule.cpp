#include "View/Display/nxdisptrendschedule.h"

namespace NxView {
namespace NxDisp {

NxDispTrendSchedule::NxDispTrendSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispTrendSchedule"))
{
}

} // namespace NxDisp
} // namespace NxView
