#include "View/Display/nxdispconfprofile.h"

namespace NxView {
namespace NxDisp {

NxDispConfProfile::NxDispConfProfile(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfProfile"))
{
}

} // namespace NxDisp
} // namespace NxView
