#include "nxdispinrushcurves.h"

namespace NxView {
namespace NxDisp {

NxDispInrushCurves::NxDispInrushCurves(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispInrushCurves"))
{
}

} // namespace NxDisp
} // namespace NxView
