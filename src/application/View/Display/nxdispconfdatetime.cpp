#include "View/Display/nxdispconfdatetime.h"

namespace NxView {
namespace NxDisp {

NxDispConfDateTime::NxDispConfDateTime(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfDateTime"))
{
}

} // namespace NxDisp
} // namespace NxView
