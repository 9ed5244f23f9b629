#include "View/Display/nxdispconfcalcul.h"

namespace NxView {
namespace NxDisp {

NxDispConfCalcul::NxDispConfCalcul(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfCalcul"))
{
}

} // namespace NxDisp
} // namespace NxView
