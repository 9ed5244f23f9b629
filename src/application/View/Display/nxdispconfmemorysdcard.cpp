#include "View/Display/nxdispconfmemorysdcard.h"

namespace NxView {
namespace NxDisp {

NxDispConfMemorySdcard::NxDispConfMemorySdcard(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfMemorySdcard"))
{
}

} // namespace NxDisp
} // namespace NxView
