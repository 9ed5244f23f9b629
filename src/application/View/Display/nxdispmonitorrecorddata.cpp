/*
 * Takes no header and passes null for both optional-looking pointers, leaving the rest to
 * NxDispNotAllowed.
 */
#include "View/Display/nxdispmonitorrecorddata.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorRecordData::NxDispMonitorRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorRecordData"))
{
}

} // namespace NxDisp
} // namespace NxView
