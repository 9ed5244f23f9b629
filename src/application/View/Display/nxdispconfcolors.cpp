#include "View/Display/nxdispconfcolors.h"

namespace NxView {
namespace NxDisp {

NxDispConfColors::NxDispConfColors(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfColors"))
{
}

} // namespace NxDisp
} // namespace NxView
