#include "View/Display/nxdispconfmonitoralarm.h"

namespace NxView {
namespace NxDisp {

NxDispConfMonitorAlarm::NxDispConfMonitorAlarm(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfMonitorAlarm"))
{
}

} // namespace NxDisp
} // namespace NxView
