#include "View/Display/nxdispconfmemoryinternal.h"

namespace NxView {
namespace NxDisp {

NxDispConfMemoryInternal::NxDispConfMemoryInternal(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfMemoryInternal"))
{
}

} // namespace NxDisp
} // namespace NxView
