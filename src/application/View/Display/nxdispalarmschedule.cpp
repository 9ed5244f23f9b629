#include "View/Display/nxdispalarmschedule.h"

namespace NxView {
namespace NxDisp {

NxDispAlarmSchedule::NxDispAlarmSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispAlarmSchedule"))
{
}

} // namespace NxDisp
} // namespace NxView
