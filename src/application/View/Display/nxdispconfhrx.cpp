#include "View/Display/nxdispconfhrx.h"

namespace NxView {
namespace NxDisp {

NxDispConfHRX::NxDispConfHRX(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfHRX"))
{
}

} // namespace NxDisp
} // namespace NxView
