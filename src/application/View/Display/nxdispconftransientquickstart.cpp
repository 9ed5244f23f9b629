#include "View/Display/nxdispconftransientquickstart.h"

namespace NxView {
namespace NxDisp {

NxDispConfTransientQuickStart::NxDispConfTransientQuickStart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                             NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfTransientQuickStart"))
{
}

} // namespace NxDisp
} // namespace NxView
