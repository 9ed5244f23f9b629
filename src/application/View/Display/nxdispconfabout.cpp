#include "View/Display/nxdispconfabout.h"

namespace NxView {
namespace NxDisp {

NxDispConfAbout::NxDispConfAbout(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfAbout"))
{
}

} // namespace NxDisp
} // namespace NxView
