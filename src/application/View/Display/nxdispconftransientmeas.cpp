#include "View/Display/nxdispconftransientmeas.h"

namespace NxView {
namespace NxDisp {

NxDispConfTransientMeas::NxDispConfTransientMeas(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfTransientMeas"))
{
}

} // namespace NxDisp
} // namespace NxView
