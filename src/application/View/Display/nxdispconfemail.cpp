#include "View/Display/nxdispconfemail.h"

namespace NxView {
namespace NxDisp {

NxDispConfEmail::NxDispConfEmail(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfEmail"))
{
}

} // namespace NxDisp
} // namespace NxView
