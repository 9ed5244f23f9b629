#include "View/Display/nxdispconftimewindows.h"

namespace NxView {
namespace NxDisp {

NxDispConfTimeWindows::NxDispConfTimeWindows(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfTimeWindows"))
{
}

} // namespace NxDisp
} // namespace NxView
