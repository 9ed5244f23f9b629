#include "View/Display/nxdispconfrtvalues.h"

namespace NxView {
namespace NxDisp {

NxDispConfRtValues::NxDispConfRtValues(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfRtValues"))
{
}

} // namespace NxDisp
} // namespace NxView
