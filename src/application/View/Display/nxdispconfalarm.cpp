#include "View/Display/nxdispconfalarm.h"

namespace NxView {
namespace NxDisp {

NxDispConfAlarm::NxDispConfAlarm(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfAlarm"))
{
}

} // namespace NxDisp
} // namespace NxView
