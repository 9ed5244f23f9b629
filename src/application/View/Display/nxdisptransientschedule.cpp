#include "View/Display/nxdisptransientschedule.h"

namespace NxView {
namespace NxDisp {

NxDispTransientSchedule::NxDispTransientSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispTransientSchedule"))
{
}

} // namespace NxDisp
} // namespace NxView
