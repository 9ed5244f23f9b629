#include "View/Display/nxdisptrendrecorddata.h"

namespace NxView {
namespace NxDisp {

NxDispTrendRecordData::NxDispTrendRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispTrendRecordData"))
{
}

} // namespace NxDisp
} // namespace NxView
