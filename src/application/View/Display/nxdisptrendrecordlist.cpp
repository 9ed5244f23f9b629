#include "View/Display/nxdisptrendrecordlist.h"

namespace NxView {
namespace NxDisp {

NxDispTrendRecordList::NxDispTrendRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispTrendRecordList"))
{
}

} // namespace NxDisp
} // namespace NxView
