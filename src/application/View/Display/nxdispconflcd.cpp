#include "View/Display/nxdispconflcd.h"

namespace NxView {
namespace NxDisp {

NxDispConfLcd::NxDispConfLcd(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfLcd"))
{
}

} // namespace NxDisp
} // namespace NxView
