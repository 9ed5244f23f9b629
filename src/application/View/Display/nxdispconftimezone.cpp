#include "View/Display/nxdispconftimezone.h"

namespace NxView {
namespace NxDisp {

NxDispConfTimeZone::NxDispConfTimeZone(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfTimeZone"))
{
}

} // namespace NxDisp
} // namespace NxView
