#include "View/Display/nxdispconftrendmeas.h"

namespace NxView {
namespace NxDisp {

NxDispConfTrendMeas::NxDispConfTrendMeas(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfTrendMeas"))
{
}

} // namespace NxDisp
} // namespace NxView
