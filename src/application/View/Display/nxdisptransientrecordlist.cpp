#include "View/Display/nxdisptransientrecordlist.h"

namespace NxView {
namespace NxDisp {

NxDispTransientRecordList::NxDispTransientRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispTransientRecordList"))
{
}

} // namespace NxDisp
} // namespace NxView
