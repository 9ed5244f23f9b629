#include "View/Display/nxdispconfsystem.h"

namespace NxView {
namespace NxDisp {

NxDispConfSystem::NxDispConfSystem(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfSystem"))
{
}

} // namespace NxDisp
} // namespace NxView
