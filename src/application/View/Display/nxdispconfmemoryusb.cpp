#include "View/Display/nxdispconfmemoryusb.h"

namespace NxView {
namespace NxDisp {

NxDispConfMemoryUsb::NxDispConfMemoryUsb(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfMemoryUsb"))
{
}

} // namespace NxDisp
} // namespace NxView
