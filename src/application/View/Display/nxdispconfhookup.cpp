#include "View/Display/nxdispconfhookup.h"

namespace NxView {
namespace NxDisp {

NxDispConfHookUp::NxDispConfHookUp(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfHookUp"))
{
}

} // namespace NxDisp
} // namespace NxView
