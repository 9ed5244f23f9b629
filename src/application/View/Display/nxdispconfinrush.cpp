#include "View/Display/nxdispconfinrush.h"

namespace NxView {
namespace NxDisp {

NxDispConfInrush::NxDispConfInrush(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfInrush"))
{
}

} // namespace NxDisp
} // namespace NxView
