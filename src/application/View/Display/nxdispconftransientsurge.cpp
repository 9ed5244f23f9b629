#include "View/Display/nxdispconftransientsurge.h"

namespace NxView {
namespace NxDisp {

NxDispConfTransientSurge::NxDispConfTransientSurge(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfTransientSurge"))
{
}

} // namespace NxDisp
} // namespace NxView
