#include "View/Display/nxdispconfupdate.h"

namespace NxView {
namespace NxDisp {

NxDispConfUpdate::NxDispConfUpdate(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfUpdate"))
{
}

} // namespace NxDisp
} // namespace NxView
