#include "View/Display/nxdispconfmemorycampaign.h"

namespace NxView {
namespace NxDisp {

NxDispConfMemoryCampaign::NxDispConfMemoryCampaign(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfMemoryCampaign"))
{
}

} // namespace NxDisp
} // namespace NxView
